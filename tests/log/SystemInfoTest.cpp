/*
 * Tests the system description text. AppendSystemInfo appends to the caller's string a module
 * filename line, a FileVersion line only when a non-empty version is given, and the total physical
 * memory in whole KB, with no line end after it. The table covers rounding and sizes beyond 32
 * bits of KB. GetSystemInfoText is then compared with the kernel's own view of the running binary
 * and of memory.
 */
#include "log/SystemInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "log/Log.h"

namespace {

// One GiB in bytes, so 2 * kGiB is 2097152 KB.
constexpr uint64_t kGiB = uint64_t{1} << 30;

TEST(SystemInfoTest, LinesWithAndWithoutVersion)
{
    const struct {
        const char* version;
        uint64_t bytes;
        const char* expected;
    } cases[] = {
        {"1, 0, 0, 1", 2 * kGiB,
         "Module filename: /opt/q/quillaxon\nFileVersion: 1, 0, 0, 1\n"
         "Total physical memory: 2097152 KB"},
        {"", 2 * kGiB, "Module filename: /opt/q/quillaxon\nTotal physical memory: 2097152 KB"},
        {nullptr, 2 * kGiB, "Module filename: /opt/q/quillaxon\nTotal physical memory: 2097152 KB"},
        // Rounded down to whole KB.
        {"", 4 * kGiB + 1023,
         "Module filename: /opt/q/quillaxon\nTotal physical memory: 4194304 KB"},
        // Past 4 GiB and past what 32 bits of KB can count: no cap, no wrap.
        {"", 64 * kGiB, "Module filename: /opt/q/quillaxon\nTotal physical memory: 67108864 KB"},
        {"", 8192 * kGiB,
         "Module filename: /opt/q/quillaxon\nTotal physical memory: 8589934592 KB"},
        {"", 0, "Module filename: /opt/q/quillaxon\nTotal physical memory: 0 KB"},
    };
    // A null version and an empty one both leave out the FileVersion line; 4 GiB plus 1023 bytes
    // gives 4194304 KB because the remainder is under one KB; 8192 GiB gives 2^33 KB, beyond 32
    // bits.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        std::string text;
        AppendSystemInfo(text, "/opt/q/quillaxon", c.version, c.bytes);
        EXPECT_EQ(text, c.expected);
    }
}

TEST(SystemInfoTest, AppendsToTheCallersText)
{
    std::string text = "kept";
    // The text goes straight after "kept" with no separator, and 1024 bytes is exactly 1 KB.
    AppendSystemInfo(text, "/q", nullptr, 1024);
    EXPECT_EQ(text, "keptModule filename: /q\nTotal physical memory: 1 KB");
}

// The kernel's own figure for the machine's memory, in KB, as /proc/meminfo
// states it; 0 when it cannot be read.
uint64_t MemTotalKb()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    uint64_t kb = 0;
    // Each line is read as a key and a number; the rest, the unit, is skipped. A line whose second
    // word is not a number stops the loop, which then returns 0.
    while (meminfo >> key >> kb) {
        if (key == "MemTotal:")
            return kb;
        meminfo.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    return 0;
}

TEST(SystemInfoTest, DescribesTheRunningProgram)
{
    // The kernel's path of this binary, which GetSystemInfoText must report.
    const std::string path = std::filesystem::read_symlink("/proc/self/exe").string();
    ASSERT_TRUE(path.ends_with("/qx_log_tests")) << path;
    const uint64_t kb = MemTotalKb();
    ASSERT_GT(kb, 0u);

    std::string text;
    GetSystemInfoText(text);
    // The test expects this binary to carry the version "1, 0, 0, 1".
    EXPECT_EQ(text, "Module filename: " + path +
                        "\nFileVersion: 1, 0, 0, 1\nTotal physical memory: " + std::to_string(kb) +
                        " KB");
}

}  // namespace
