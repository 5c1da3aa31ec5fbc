// Exported files put in place on Windows: below non-ASCII folders and paths
// past 260 characters, never replacing a file unless asked, and leftovers of
// a killed export told from the files of a running one.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "batch/FilePlacement.h"
#include "tests/support/FreshFolder.h"
#include "tests/support/OutcomeAssert.h"

namespace fs = std::filesystem;

namespace {

// Fixture that gives each test a fresh folder of its own and removes it afterwards. The helpers
// open and read files through the "\\?\" form so that folders past 260 characters still work.
class FilePlacementWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = MakeFreshFolder("qx-win-place-");
        ASSERT_FALSE(m_folder.empty());
    }
    void TearDown() override
    {
        std::error_code error;
        // The "\\?\" prefix with backslash separators lets remove_all reach the deep folders some
        // tests create; errors are ignored so a half-built tree does not fail teardown.
        fs::remove_all(fs::path(L"\\\\?\\" + fs::u8path(m_folder).make_preferred().wstring()),
                       error);
    }

    // Writes text into a new pending file in folder and publishes it.
    batch::Placement Place(const std::string& folder, const std::string& name,
                           const std::string& text, bool force, std::string& failure)
    {
        // The pending file is opened inside the folder handle from OpenFolder; an empty Path() is
        // how both calls report a failure, with the reason left in failure.
        batch::PendingFile pending(batch::OpenFolder(folder, failure), failure);
        if (pending.Path().empty())
            return batch::Placement::Failed;
        {
            // The text is written by a "\\?\" path so that pending files inside long folders can
            // be opened; the inner scope closes the stream before Publish moves the file into
            // place.
            std::ofstream out(
                fs::path(L"\\\\?\\" + fs::u8path(pending.Path()).make_preferred().wstring()),
                std::ios::binary);
            out << text;
        }
        uint64_t bytes = 0;
        // Publish reports the byte count it placed, which must match what was written.
        const batch::Placement placement = pending.Publish(name, force, bytes, failure);
        EXPECT_EQ(bytes, text.size());
        return placement;
    }

    static std::string Read(const std::string& path)
    {
        std::ifstream in(fs::path(L"\\\\?\\" + fs::u8path(path).make_preferred().wstring()),
                         std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::string m_folder;
};

TEST_F(FilePlacementWindowsTest, NonAsciiAndLongPathsHoldTheirFiles)
{
    // "Überspielung/Flöte" in UTF-8, then folders past 260 characters in all.
    std::string relative =
        "\xC3\x9C"
        "berspielung/Fl\xC3\xB6te";
    // Each round adds 41 characters, so the relative part ends between 300 and 340 characters and
    // the full folder certainly passes 260.
    while (relative.size() < 300)
        relative += "/" + std::string(40, 'd');
    std::string failure;
    ASSERT_TRUE(IsDone(batch::MakeOutputFolder(m_folder + "/out \xE2\x99\xAA")));
    const std::string root = m_folder + "/out \xE2\x99\xAA";
    ASSERT_TRUE(batch::MakeFoldersBelow(root, relative, failure)) << failure;
    const std::string folder = root + "/" + relative;
    ASSERT_GT(folder.size(), 260u);
    EXPECT_EQ(Place(folder, "T\xC3\xB6n.wav", "RIFF", false, failure), batch::Placement::Written)
        << failure;
    EXPECT_EQ(Read(folder + "/T\xC3\xB6n.wav"), "RIFF");
    // A file compared with itself must report the same contents even through a long, non-ASCII
    // path.
    EXPECT_TRUE(batch::SameContents(folder + "/T\xC3\xB6n.wav", folder + "/T\xC3\xB6n.wav"));
}

// A file where the output folder or one above it should be is named in the
// Linux words, not as a path that was not found.
TEST_F(FilePlacementWindowsTest, FileInPlaceOfTheOutputFolderIsNotADirectory)
{
    std::ofstream(fs::u8path(m_folder + "/taken")) << "a file";
    // The second target lies below the file, so both the folder itself and a folder above it meet
    // a file in the way.
    for (const std::string target : {m_folder + "/taken", m_folder + "/taken/out"}) {
        const akai::Outcome made = batch::MakeOutputFolder(target);
        EXPECT_FALSE(made.IsDone()) << target;
        EXPECT_EQ(made.Message(), "cannot create \"" + target + "\": Not a directory");
    }
}

TEST_F(FilePlacementWindowsTest, ExistingFileIsReplacedOnlyOnPurpose)
{
    struct Case {
        const char* text;
        bool force;
        batch::Placement placement;
        const char* left;
    };
    // Each case runs in turn on the same a.wav: a first write, the same text again (left as is),
    // different text without force (old file kept), then with force (replaced).
    const Case cases[] = {
        {"first", false, batch::Placement::Written, "first"},
        {"first", false, batch::Placement::Unchanged, "first"},
        {"second", false, batch::Placement::Kept, "first"},
        {"second", true, batch::Placement::Replaced, "second"},
    };
    for (const Case& c : cases) {
        std::string failure;
        EXPECT_EQ(Place(m_folder, "a.wav", c.text, c.force, failure), c.placement) << c.text;
        EXPECT_EQ(Read(m_folder + "/a.wav"), c.left) << c.text;
    }
    // Nothing but the one file is left: every pending file went away.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(fs::u8path(m_folder)))
        ++entries;
    // One entry means the file itself and no pending file left behind by any of the four outcomes.
    EXPECT_EQ(entries, 1);
}

TEST_F(FilePlacementWindowsTest, FolderInTheWayIsRefused)
{
    std::string failure;
    fs::create_directory(fs::u8path(m_folder + "/b.wav"));
    // Even with force a folder of the target name is not replaced, and the reason is given in
    // words.
    EXPECT_EQ(Place(m_folder, "b.wav", "x", true, failure), batch::Placement::Failed);
    EXPECT_EQ(failure, "a folder of that name is in the way");
    fs::create_directory(fs::u8path(m_folder + "/file"));
    std::ofstream(fs::u8path(m_folder + "/plain")) << "x";
    // plain is a file, so no folder can be made below it; "../up" leaves the base folder and is
    // refused too.
    EXPECT_FALSE(batch::MakeFoldersBelow(m_folder, "plain/sub", failure));
    EXPECT_FALSE(batch::MakeFoldersBelow(m_folder, "../up", failure));
}

TEST_F(FilePlacementWindowsTest, HeldFoldersCannotBeSwappedAndKeepTheirFiles)
{
    std::string failure;
    // MakeFoldersBelow here takes an open folder handle and returns the handle of the deepest
    // folder, null on failure.
    const batch::FolderHandle folder =
        batch::MakeFoldersBelow(batch::OpenFolder(m_folder, failure), "a/DRUMS", failure);
    ASSERT_NE(folder, nullptr) << failure;
    // Neither the folder nor one above it can be moved aside for a junction.
    for (const char* held : {"a/DRUMS", "a"}) {
        const std::wstring from = fs::u8path(m_folder + "/" + held).make_preferred().wstring();
        // While the handles are held, renaming the folder or its parent must fail, so neither can
        // be replaced by a junction between creating and publishing.
        EXPECT_FALSE(::MoveFileExW(from.c_str(), (from + L".moved").c_str(), 0)) << held;
    }
    batch::PendingFile pending(folder, failure);
    ASSERT_FALSE(pending.Path().empty()) << failure;
    const RiffFiles& files = pending.Files();
    // The pending file's stream writer sends its bytes into the pending file whatever name it is
    // given; publishing then places them as KICK.wav.
    RiffStream* stream = files.open(files.context, "ignored");
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->ops->write(*stream, "RIFF", 4));
    EXPECT_TRUE(stream->ops->close(*stream));
    uint64_t bytes = 0;
    EXPECT_EQ(pending.Publish("KICK.wav", false, bytes, failure), batch::Placement::Written);
    EXPECT_EQ(Read(m_folder + "/a/DRUMS/KICK.wav"), "RIFF");
}

TEST_F(FilePlacementWindowsTest, LeftoversAreRemovedButARunningExportsFileIsNot)
{
    std::string failure;
    // A pending file held open stands for an export still running; it must survive the sweep.
    const batch::PendingFile running(batch::OpenFolder(m_folder, failure), failure);
    ASSERT_FALSE(running.Path().empty()) << failure;
    std::ofstream(fs::u8path(m_folder + "/.quillaxon-abc123")) << "left by a killed export";
    std::ofstream(fs::u8path(m_folder + "/.quillaxon-kept.wav")) << "not of that naming";

    // Of the two planted files only the one without an extension counts as a leftover, so exactly
    // one is removed.
    EXPECT_EQ(batch::RemoveStaleTemporaries(m_folder), 1);
    EXPECT_TRUE(fs::exists(fs::u8path(running.Path())));
    EXPECT_FALSE(fs::exists(fs::u8path(m_folder + "/.quillaxon-abc123")));
    EXPECT_TRUE(fs::exists(fs::u8path(m_folder + "/.quillaxon-kept.wav")));
}

}  // namespace
