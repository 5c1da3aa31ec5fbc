// What the user is told about a CD image that cannot be read as given: one
// line on standard error that names the cause, and a device without medium.
// A sheet the reader once failed on only because of its line ends is read.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "ProviderHarness.h"
#include "TempFolder.h"
#include "tests/support/CdContainers.h"

namespace {

using namespace cd_containers;

constexpr uint32_t kBlocks = 4;

std::vector<uint8_t> Text(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::string Sheet(const std::string& file)
{
    return "FILE \"" + file + "\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n";
}

struct MessageCase {
    const char* what;
    std::string given;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    // What follows the image's path on standard error; empty: it is read.
    std::string said;
};

std::vector<MessageCase> Cases(const std::vector<uint8_t>& blocks)
{
    const std::vector<uint8_t> raw = RawSectors(blocks, 1);
    std::vector<uint8_t> nrg = NrgImage({{blocks, kBlock, 0x00}}, true);
    // The chunk behind the sectors gets an id of no letters and a length
    // that runs off the end.
    PutBigEndian(nrg, blocks.size(), 0x0A00FF21, 4);
    PutBigEndian(nrg, blocks.size() + 4, 0x7FFFFFF0, 4);
    return {
        {"data file shorter than one sector",
         "short.cue",
         {{"short.cue", Text(Sheet("short.bin"))}, {"short.bin", std::vector<uint8_t>(1000, 7)}},
         "cannot read image: data file \"short.bin\" is 1000 bytes long, shorter than one sector"},
        {"empty data file",
         "empty.cue",
         {{"empty.cue", Text(Sheet("empty.bin"))}, {"empty.bin", {}}},
         "cannot read image: data file \"empty.bin\" is empty"},
        {"sheet naming itself",
         "self.cue",
         {{"self.cue", Text(Sheet("self.cue"))}},
         "cannot read image: the cue sheet names itself (\"self.cue\") as its data file"},
        {"sheet naming another sheet",
         "other.cue",
         {{"other.cue", Text(Sheet("disc.cue"))},
          {"disc.cue", Text(Sheet("disc.bin"))},
          {"disc.bin", raw}},
         "cannot read image: the cue sheet names \"disc.cue\", another cue sheet, as its data "
         "file"},
        // Cut at the NUL, the name is the sheet's own folder.
        {"NUL byte in a FILE name",
         "nul.cue",
         {{"nul.cue", Text(Sheet(std::string("\0disc.bin", 9)))}, {"disc.bin", raw}},
         "cannot read image: cue sheet line 1: the FILE name holds a NUL byte"},
        {"Nero chunk id of no letters",
         "ids.nrg",
         {{"ids.nrg", nrg}},
         "cannot read image: chunk 0x0A00FF21 at byte " + std::to_string(blocks.size()) +
             " runs off the end of the file"},
        // Which of the two the sheet meant cannot be known: both are named.
        {"two files for a name but for case",
         "twice.cue",
         {{"twice.cue", Text(Sheet("TWICE.BIN"))}, {"twice.bin", raw}, {"Twice.bin", raw}},
         "cannot open image: data file \"TWICE.BIN\": not found as written, and \"Twice.bin\" "
         "and \"twice.bin\" both fit it regardless of case"},
        {"sheet with CR line ends",
         "cr.cue",
         {{"cr.cue", Text("FILE cr.bin BINARY\r  TRACK 01 MODE1/2352\r    INDEX 01 00:00:00\r")},
          {"cr.bin", raw}},
         ""},
    };
}

TEST(ContainerMessages, EachCauseIsNamedOnce)
{
    const std::vector<uint8_t> blocks = PatternBytes(kBlocks * kBlock, 9);
    for (const MessageCase& c : Cases(blocks)) {
        SCOPED_TRACE(c.what);
        // A folder of its own, so that no case sees another's files.
        TempFolder folder;
        ASSERT_EQ(mkdir((folder / "sysfs").c_str(), 0755), 0);
        for (const auto& [name, bytes] : c.files)
            WriteFile(folder / name, bytes);
        const std::string given = folder / c.given;
        testing::internal::CaptureStderr();
        ProviderHarness harness({given}, folder / "sysfs");
        const std::string said = testing::internal::GetCapturedStderr();
        const CommandResult capacity = harness.ReadCapacity(0, 0);
        if (c.said.empty()) {
            EXPECT_EQ(said, "");
            ASSERT_EQ(capacity.returned, SS_COMP);
            EXPECT_EQ(harness.Read(0, 0, 0, kBlocks, kBlocks * kBlock).data, blocks);
            continue;
        }
        const size_t colon = c.said.find(':');
        EXPECT_EQ(said, "wnaspi32: " + c.said.substr(0, colon) + " \"" + given + "\"" +
                            c.said.substr(colon) + "\n");
        EXPECT_EQ(capacity.returned, SS_ERR);
        EXPECT_EQ(capacity.SenseKey(), 2);
        EXPECT_EQ(capacity.AscAscq(), 0x3A00);  // Medium not present
    }
}

}  // namespace
