// Opening a file to write a new copy of it: whatever it held before is gone,
// whether it was absent, empty or full.
#include "platform/WriteFiles.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(WriteFilesTest, OpeningLeavesOnlyWhatIsWrittenThen)
{
    char pattern[] = "/tmp/qx-write-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    struct Case {
        const char* name;
        const char* before;  // null: no file there
    };
    const Case cases[] = {{"absent", nullptr}, {"empty", ""}, {"longer", "0123456789abcdef"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder + "/" + c.name;
        if (c.before != nullptr)
            std::ofstream(path, std::ios::binary) << c.before;
        const int descriptor = OpenForWriting(path);
        ASSERT_GE(descriptor, 0);
        EXPECT_EQ(WriteToDescriptor(descriptor, "new", 3), 3);
        EXPECT_TRUE(CloseDescriptor(descriptor));
        EXPECT_EQ(Contents(path), "new");
    }
    EXPECT_EQ(OpenForWriting(folder + "/missing/file"), -1);
    fs::remove_all(folder);
}

}  // namespace
