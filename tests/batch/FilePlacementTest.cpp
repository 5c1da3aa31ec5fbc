// Exported files take their names only when complete, never replace a file
// unasked, and folders below the output folder never lead out of it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "batch/FilePlacement.h"
#include "tests/support/WaveReadBack.h"

namespace {

using batch::Placement;

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path)
{
    const auto bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

struct PublishCase {
    const char* name;
    const char* existing;  // null: no file there
    bool force;
    Placement placement;
    const char* after;  // what the final name holds afterwards
};

void PrintTo(const PublishCase& c, std::ostream* os)
{
    *os << c.name;
}

class Publish : public ::testing::TestWithParam<PublishCase> {};

TEST_P(Publish, KeepsOrReplacesAsAsked)
{
    const PublishCase& c = GetParam();
    ScratchDir dir;
    const std::string target = dir.File("KICK.wav");
    if (c.existing != nullptr)
        WriteText(target, c.existing);

    std::string failure;
    uint64_t bytes = 0;
    {
        batch::PendingFile file(dir.Path(), failure);
        ASSERT_FALSE(file.Path().empty()) << failure;
        WriteText(file.Path(), "new bytes");
        EXPECT_EQ(file.Publish(target, c.force, bytes, failure), c.placement) << failure;
    }
    EXPECT_EQ(ReadText(target), c.after);
    EXPECT_EQ(bytes, 9u);
    // The temporary file is gone whatever happened.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"KICK.wav"});
}

INSTANTIATE_TEST_SUITE_P(
    Table, Publish,
    ::testing::Values(PublishCase{"New", nullptr, false, Placement::Written, "new bytes"},
                      PublishCase{"Same", "new bytes", false, Placement::Unchanged, "new bytes"},
                      PublishCase{"Differs", "old bytes", false, Placement::Kept, "old bytes"},
                      PublishCase{"Forced", "old bytes", true, Placement::Replaced, "new bytes"},
                      PublishCase{"ForcedSame", "new bytes", true, Placement::Unchanged,
                                  "new bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Publish, AForcedReplaceReplacesALinkNotWhatItPointsTo)
{
    ScratchDir dir;
    ScratchDir elsewhere;
    const std::string outside = elsewhere.File("precious");
    WriteText(outside, "precious");
    const std::string target = dir.File("KICK.wav");
    ASSERT_EQ(symlink(outside.c_str(), target.c_str()), 0);

    std::string failure;
    uint64_t bytes = 0;
    batch::PendingFile kept(dir.Path(), failure);
    WriteText(kept.Path(), "new bytes");
    EXPECT_EQ(kept.Publish(target, false, bytes, failure), Placement::Kept);

    batch::PendingFile forced(dir.Path(), failure);
    WriteText(forced.Path(), "new bytes");
    EXPECT_EQ(forced.Publish(target, true, bytes, failure), Placement::Replaced);
    EXPECT_EQ(ReadText(outside), "precious");
    struct stat status {};
    ASSERT_EQ(lstat(target.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
}

TEST(RemoveStaleTemporaries, RemovesWhatNoRunningExportHolds)
{
    ScratchDir dir;
    WriteText(dir.File(".quillaxon-x1Y2z3"), "left by a killed run");
    WriteText(dir.File(".quillaxon-toolong"), "not of our naming");
    WriteText(dir.File("KICK.wav"), "a file");
    ASSERT_EQ(mkdir(dir.File(".quillaxon-folder").c_str(), 0777), 0);
    std::string failure;
    batch::PendingFile running(dir.Path(), failure);
    ASSERT_FALSE(running.Path().empty()) << failure;

    EXPECT_EQ(batch::RemoveStaleTemporaries(dir.Path()), 1);
    std::vector<std::string> expected{".quillaxon-folder", ".quillaxon-toolong", "KICK.wav",
                                      running.Path().substr(dir.Path().size() + 1)};
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> entries = dir.Entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, expected);
}

TEST(MakeFoldersBelow, CreatesTheFoldersItNeeds)
{
    ScratchDir dir;
    std::string failure;
    ASSERT_TRUE(batch::MakeFoldersBelow(dir.Path(), "a/DEMO S3000", failure)) << failure;
    ASSERT_TRUE(batch::MakeFoldersBelow(dir.Path(), "a/DEMO S3000", failure)) << failure;
    struct stat status {};
    EXPECT_EQ(stat((dir.Path() + "/a/DEMO S3000").c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
}

TEST(MakeFoldersBelow, RefusesALinkOrAFileInTheWay)
{
    ScratchDir dir;
    ScratchDir elsewhere;
    ASSERT_EQ(symlink(elsewhere.Path().c_str(), dir.File("a").c_str()), 0);
    WriteText(dir.File("b"), "a file");

    std::string failure;
    EXPECT_FALSE(batch::MakeFoldersBelow(dir.Path(), "a/DEMO", failure));
    EXPECT_NE(failure.find("not a folder of its own"), std::string::npos) << failure;
    EXPECT_TRUE(elsewhere.Entries().empty());
    EXPECT_FALSE(batch::MakeFoldersBelow(dir.Path(), "b/DEMO", failure));
    EXPECT_FALSE(batch::MakeFoldersBelow(dir.Path(), "c/../../x", failure));
    EXPECT_EQ(failure, "refused folder name \"..\"");
}

TEST(MakeOutputFolder, MakesEveryMissingParent)
{
    ScratchDir dir;
    std::string failure;
    EXPECT_TRUE(batch::MakeOutputFolder(dir.File("x/y/z"), failure)) << failure;
    EXPECT_TRUE(batch::MakeOutputFolder(dir.File("x/y/z"), failure)) << failure;
    WriteText(dir.File("file"), "");
    EXPECT_FALSE(batch::MakeOutputFolder(dir.File("file"), failure));
    EXPECT_FALSE(batch::MakeOutputFolder(dir.File("file/below"), failure));
}

}  // namespace
