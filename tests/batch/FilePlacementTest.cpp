// Exported files take their names only when complete, never replace a file
// unasked, and folders below the output folder never lead out of it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "batch/FilePlacement.h"
#include "tests/support/OutcomeAssert.h"
#include "tests/support/WaveReadBack.h"

namespace {

using batch::Placement;

void WriteText(const std::string& path, const std::string& text)
{
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // any later step reads or renames the file.
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadText(const std::string& path)
{
    const auto bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

// A row gives what the final name holds before publishing, whether replacement is forced, and the
// placement and content expected afterwards.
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

// Each row writes "new bytes" to a pending file and publishes it as KICK.wav over whatever the row
// put there first.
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
        // The block ends the pending file's lifetime before the folder is listed below.
        batch::PendingFile file(batch::OpenFolder(dir.Path(), failure), failure);
        ASSERT_FALSE(file.Path().empty()) << failure;
        WriteText(file.Path(), "new bytes");
        // The call is named "failure", but it is read only as the message that explains a
        // placement.
        EXPECT_EQ(file.Publish("KICK.wav", c.force, bytes, failure), c.placement) << failure;
    }
    EXPECT_EQ(ReadText(target), c.after);
    // "new bytes" is 9 bytes, and every row expects 9, so bytes reports the pending file's size
    // whether it was placed or not.
    EXPECT_EQ(bytes, 9u);
    // The temporary file is gone whatever happened.
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"KICK.wav"});
}

// No file gives Written. Identical content gives Unchanged whether forced or not. Different
// content is Kept unless forced, and then Replaced.
INSTANTIATE_TEST_SUITE_P(
    Table, Publish,
    ::testing::Values(PublishCase{"New", nullptr, false, Placement::Written, "new bytes"},
                      PublishCase{"Same", "new bytes", false, Placement::Unchanged, "new bytes"},
                      PublishCase{"Differs", "old bytes", false, Placement::Kept, "old bytes"},
                      PublishCase{"Forced", "old bytes", true, Placement::Replaced, "new bytes"},
                      PublishCase{"ForcedSame", "new bytes", true, Placement::Unchanged,
                                  "new bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

// KICK.wav is a link into another folder. Unforced, its target's content differs, so it is kept;
// forced, the name itself becomes a regular file, which lstat checks without following links, and
// the linked file still reads "precious".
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
    const batch::FolderHandle folder = batch::OpenFolder(dir.Path(), failure);
    batch::PendingFile kept(folder, failure);
    WriteText(kept.Path(), "new bytes");
    EXPECT_EQ(kept.Publish("KICK.wav", false, bytes, failure), Placement::Kept);

    batch::PendingFile forced(folder, failure);
    WriteText(forced.Path(), "new bytes");
    EXPECT_EQ(forced.Publish("KICK.wav", true, bytes, failure), Placement::Replaced);
    EXPECT_EQ(ReadText(outside), "precious");
    struct stat status {};
    ASSERT_EQ(lstat(target.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
}

// Runs check in a child process as an ordinary user, since root reads and
// writes whatever the permissions say. The check's exit status 0 passes; what
// it prints on standard error must match pattern.
#define EXPECT_AS_ORDINARY_USER(check, pattern)                               \
    EXPECT_EXIT(                                                              \
        {                                                                     \
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) \
                std::_Exit(2);                                                \
            check;                                                            \
        },                                                                    \
        ::testing::ExitedWithCode(0), pattern)

// A scratch folder that the ordinary user of EXPECT_AS_ORDINARY_USER may
// write in.
void OpenToAll(const ScratchDir& dir)
{
    // The user the child switches to (uid 65534) owns neither folder, so it needs write permission
    // for all to create files in it.
    ASSERT_EQ(chmod(dir.Path().c_str(), 0777), 0);
}

// Ends the child of EXPECT_AS_ORDINARY_USER: says what it found, and passes
// when that was expected.
[[noreturn]] void Report(bool expected, const std::string& found)
{
    // EXPECT_EXIT matches its pattern against the child's standard error, so the finding goes
    // there. std::_Exit ends the child at once with 0 only when the outcome was the expected one.
    std::fprintf(stderr, "%s\n", found.c_str());
    std::_Exit(expected ? 0 : 1);
}

// The existing file matches byte for byte but has mode 0, so an ordinary user cannot read it to
// compare. Publish keeps it and gives the read error as its reason.
TEST(Publish, AnIdenticalFileThatCannotBeReadIsNamedSoAndKept)
{
    ScratchDir dir;
    OpenToAll(dir);
    EXPECT_AS_ORDINARY_USER(
        {
            WriteText(dir.File("KICK.wav"), "new bytes");
            chmod(dir.File("KICK.wav").c_str(), 0);
            std::string failure;
            batch::PendingFile file(batch::OpenFolder(dir.Path(), failure), failure);
            WriteText(file.Path(), "new bytes");
            uint64_t bytes = 0;
            const Placement placement = file.Publish("KICK.wav", false, bytes, failure);
            Report(placement == Placement::Kept, failure);
        },
        "^a file of that name exists and cannot be read: Permission denied; kept\n$");
}

// Once folder a is 0555, neither renaming to the final name nor unlinking works in it. The file's
// own write permission still allows truncation, so Discard reports failure yet leaves the file at
// size 0.
TEST(PendingFile, OneThatCannotBeRemovedIsEmptiedAndSaysWhy)
{
    ScratchDir dir;
    OpenToAll(dir);
    EXPECT_AS_ORDINARY_USER(
        {
            std::string failure;
            const batch::FolderHandle folder =
                batch::MakeFoldersBelow(batch::OpenFolder(dir.Path(), failure), "a", failure);
            batch::PendingFile file(folder, failure);
            WriteText(file.Path(), std::string(100000, 'x'));
            // The folder becomes read-only while the file is written.
            chmod(dir.File("a").c_str(), 0555);
            uint64_t bytes = 0;
            const Placement placement = file.Publish("KICK.wav", false, bytes, failure);
            std::string why;
            const bool removed = file.Discard(why);
            struct stat status {};
            const bool emptied = stat(file.Path().c_str(), &status) == 0 && status.st_size == 0;
            Report(placement == Placement::Failed && !removed && emptied, failure + " / " + why);
        },
        "^cannot name the file: Permission denied / cannot be removed: Permission denied; "
        "emptied\n$");
}

// The pending file exists from construction on as the folder's only entry. A second Discard after
// removal still returns true.
TEST(PendingFile, IsRemovedByDiscardOnce)
{
    ScratchDir dir;
    std::string failure;
    batch::PendingFile file(batch::OpenFolder(dir.Path(), failure), failure);
    ASSERT_FALSE(file.Path().empty()) << failure;
    ASSERT_EQ(dir.Entries(), std::vector<std::string>{file.Name()});
    EXPECT_TRUE(file.Discard(failure)) << failure;
    EXPECT_TRUE(dir.Entries().empty());
    EXPECT_TRUE(file.Discard(failure)) << failure;
}

// Writes text as the WAV writer does, through the files the pending file
// hands it (the path it is given leads nowhere).
void WriteThroughItsFiles(const batch::PendingFile& file, const std::string& text)
{
    // The writer passes a path that leads nowhere, yet the write succeeds and the bytes are
    // published, so the stream the table opens is the pending file, whatever path it is given.
    const RiffFiles& files = file.Files();
    RiffStream* stream = files.open(files.context, "/nowhere/at/all");
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->ops->write(*stream, text.data(), text.size()));
    EXPECT_TRUE(stream->ops->close(*stream));
}

struct SwapCase {
    const char* name;
    const char* swapped;  // the folder below OUTDIR moved aside and replaced by a link
    const char* landed;   // where the file written afterwards is found
};

void PrintTo(const SwapCase& c, std::ostream* os)
{
    *os << c.name;
}

class FolderSwap : public ::testing::TestWithParam<SwapCase> {};

// A folder held open keeps its files, however its path is made to lead
// elsewhere: nothing is written through the link.
TEST_P(FolderSwap, SendsNothingThroughTheLink)
{
    // Folder handles are taken for out and out/a/DRUMS, and then the swapped folder is renamed
    // aside and a link to the outside folder is put in its place.
    const SwapCase& c = GetParam();
    ScratchDir dir;
    ScratchDir outside;
    const std::string out = dir.File("out");
    ASSERT_EQ(mkdir(out.c_str(), 0777), 0);
    std::string failure;
    const batch::FolderHandle root = batch::OpenFolder(out, failure);
    const batch::FolderHandle folder = batch::MakeFoldersBelow(root, "a/DRUMS", failure);
    ASSERT_NE(folder, nullptr) << failure;

    const std::string swapped = out + "/" + c.swapped;
    // Renaming moves the folder without closing handles to it, so the held DRUMS handle now lies
    // under the .moved name.
    ASSERT_EQ(rename(swapped.c_str(), (swapped + ".moved").c_str()), 0);
    ASSERT_EQ(symlink(outside.Path().c_str(), swapped.c_str()), 0);
    {
        batch::PendingFile file(folder, failure);
        ASSERT_FALSE(file.Path().empty()) << failure;
        WriteThroughItsFiles(file, "new bytes");
        uint64_t bytes = 0;
        EXPECT_EQ(file.Publish("KICK.wav", false, bytes, failure), Placement::Written) << failure;
    }
    // The file lands in the renamed folder that the handle still holds, and never behind the link.
    EXPECT_EQ(ReadText(out + "/" + c.landed), "new bytes");
    // A folder opened afterwards through the link is refused.
    EXPECT_EQ(batch::MakeFoldersBelow(root, std::string(c.swapped) + "/SNARES", failure), nullptr);
    // Creating folders through the link afterwards fails with "not a folder of its own", and the
    // outside folder stays empty.
    EXPECT_NE(failure.find("not a folder of its own"), std::string::npos) << failure;
    EXPECT_TRUE(outside.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, FolderSwap,
                         ::testing::Values(SwapCase{"TheFileFolder", "a/DRUMS",
                                                    "a/DRUMS.moved/KICK.wav"},
                                           SwapCase{"AFolderAbove", "a", "a.moved/DRUMS/KICK.wav"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ".quillaxon-" with a six-character suffix is removed. A seven-character suffix and a folder of
// that name are left. The running export's temporary stays, and the return value counts the single
// removal.
TEST(RemoveStaleTemporaries, RemovesWhatNoRunningExportHolds)
{
    ScratchDir dir;
    WriteText(dir.File(".quillaxon-x1Y2z3"), "left by a killed run");
    WriteText(dir.File(".quillaxon-toolong"), "not of our naming");
    WriteText(dir.File("KICK.wav"), "a file");
    ASSERT_EQ(mkdir(dir.File(".quillaxon-folder").c_str(), 0777), 0);
    std::string failure;
    batch::PendingFile running(batch::OpenFolder(dir.Path(), failure), failure);
    ASSERT_FALSE(running.Path().empty()) << failure;

    EXPECT_EQ(batch::RemoveStaleTemporaries(dir.Path()), 1);
    // Cutting the folder path and its slash from the running temporary's path leaves its entry
    // name. Both lists are sorted because the listing order is not fixed.
    std::vector<std::string> expected{".quillaxon-folder", ".quillaxon-toolong", "KICK.wav",
                                      running.Path().substr(dir.Path().size() + 1)};
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> entries = dir.Entries();
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, expected);
}

// The second call finds the folders already there and succeeds.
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

// Each component must be a real folder, so a link or a regular file in the way is refused without
// anything created through it. A ".." component is refused by name, quoted in the message.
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

// Every missing parent is made, and an existing folder is accepted. A regular file at the target,
// or on the way to it, fails with the system's "Not a directory".
TEST(MakeOutputFolder, MakesEveryMissingParent)
{
    ScratchDir dir;
    EXPECT_TRUE(IsDone(batch::MakeOutputFolder(dir.File("x/y/z"))));
    EXPECT_TRUE(IsDone(batch::MakeOutputFolder(dir.File("x/y/z"))));
    WriteText(dir.File("file"), "");
    for (const std::string target : {dir.File("file"), dir.File("file/below")}) {
        const akai::Outcome made = batch::MakeOutputFolder(target);
        EXPECT_FALSE(made.IsDone()) << target;
        EXPECT_EQ(made.Message(), "cannot create \"" + target + "\": Not a directory");
    }
}

}  // namespace
