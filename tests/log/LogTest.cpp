/*
 * Tests the logging module through its globals and files. LogInit fixes the log's path in
 * g_logPath from the working directory, empties the file and writes the first entry; Log appends
 * one formatted entry and a line end; LogAlert shows its text through the presenter, or on
 * standard error when none is set, and then appends it. The fixture runs each test in a fresh
 * temporary directory with g_logPath and the presenter cleared, since both outlive a test. The
 * later tests show that a log that cannot be written costs only the entries, never the program.
 */
#include "log/Log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Paths.h"

namespace fs = std::filesystem;

namespace {

// Reads the file as raw bytes, so line ends are compared exactly as the log module wrote them.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The log takes the program's name, so in this binary it is "qx_log_tests.log", as the first test
// checks.
std::string LogName()
{
    return GetApplicationName() + ".log";
}

// What the alert presenter was shown, and what the log held at that moment.
struct ShownAlert {
    std::string caption;
    std::string text;
    std::string logAtPresentation;
};
std::vector<ShownAlert> g_shown;

void RecordAlert(const std::string& caption, const std::string& text)
{
    // Takes a copy of the log at the moment of presentation, so a test can tell whether the alert
    // was shown before or after it was appended; with no path yet it records empty text instead of
    // reading.
    g_shown.push_back({caption, text, g_logPath.empty() ? "" : ReadFile(g_logPath)});
}

// Each test runs in a fresh directory, with no log and no presenter, and
// leaves the working directory as it found it.
class LogTest : public ::testing::Test {
protected:
    // Sets the working directory into a new temporary directory, so each LogInit puts its log
    // there.
    void SetUp() override
    {
        original = fs::current_path();
        // mkdtemp fills in the XXXXXX in place, which is why the pattern is a mutable string.
        std::string pattern = (fs::temp_directory_path() / "qx-log-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Symlinks in the temporary directory are resolved so that dir matches the path LogInit
        // builds from the working directory.
        dir = fs::canonical(pattern);
        fs::current_path(dir);
        // The path and the presenter are process globals; an earlier test's values would otherwise
        // leak into this one.
        g_logPath.clear();
        g_shown.clear();
        SetAlertPresenter(nullptr);
    }
    void TearDown() override
    {
        SetAlertPresenter(nullptr);
        g_logPath.clear();
        // The working directory is left before the directory under it is removed.
        fs::current_path(original);
        // Write permission is given back first, because the read-only test would otherwise stop
        // remove_all from deleting entries.
        fs::permissions(dir, fs::perms::owner_all);
        fs::remove_all(dir);
    }
    fs::path LogFile() const { return dir / LogName(); }

    fs::path original;
    fs::path dir;
};

TEST_F(LogTest, LogInitNamesTheLogAndWritesTheFirstEntry)
{
    LogInit("%s, last build on %s", "quillaxon", "Fri Jan  3 14:09:24 2003");
    EXPECT_EQ(LogName(), "qx_log_tests.log");
    EXPECT_EQ(g_logPath, dir.string() + "/" + LogName());
    EXPECT_EQ(ReadFile(LogFile()), "quillaxon, last build on Fri Jan  3 14:09:24 2003\n");
}

TEST_F(LogTest, LogInitTruncatesTheLogOfAnEarlierRun)
{
    LogInit("first run");
    Log("an entry of the first run");
    // The second LogInit empties the file, so the first run's entries are gone.
    LogInit("second run");
    EXPECT_EQ(ReadFile(LogFile()), "second run\n");
}

TEST_F(LogTest, EntriesAreTheFormattedTextAndOneLineEnd)
{
    LogInit("start");
    // %-12.12s both cuts and pads to 12: "ABCDEFGHIJKLMNOP" becomes "ABCDEFGHIJKL", and "SHORT"
    // gets seven spaces.
    Log("Volume name %-12.12s ,Type %d, Block %x", "ABCDEFGHIJKLMNOP", 3, 0x1ab);
    Log("Volume name %-12.12s ,Type %d, Block %x", "SHORT", 1, 0);
    // Newlines inside the text are kept as given; only one line end is added after it.
    Log("\nAspi error: %d\nSense key: %d, Ext sense key %x, extended message: %s", 4, 2, 0x3a00,
        "Medium not present");
    Log("%s", "100% verbatim");
    EXPECT_EQ(ReadFile(LogFile()),
              "start\n"
              "Volume name ABCDEFGHIJKL ,Type 3, Block 1ab\n"
              "Volume name SHORT        ,Type 1, Block 0\n"
              "\nAspi error: 4\nSense key: 2, Ext sense key 3a00, extended message: "
              "Medium not present\n"
              "100% verbatim\n");
}

TEST_F(LogTest, AlertIsShownFirstThenAppendedVerbatim)
{
    SetAlertPresenter(RecordAlert);
    LogInit("start");
    // The formatted text is appended verbatim: the % signs inside it are not expanded a second
    // time.
    LogAlert("%s", "Level 100% reached, %d %s left as they are");
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].caption, GetApplicationName());
    EXPECT_EQ(g_shown[0].text, "Level 100% reached, %d %s left as they are");
    // At presentation the log held only the first entry, so the alert is shown before it is
    // written.
    EXPECT_EQ(g_shown[0].logAtPresentation, "start\n");
    EXPECT_EQ(ReadFile(LogFile()), "start\nLevel 100% reached, %d %s left as they are\n");
}

TEST_F(LogTest, AlertTextIsCutAt511Characters)
{
    SetAlertPresenter(RecordAlert);
    const struct {
        size_t length;
        // Up to 511 characters are kept whole; 512 and 2000 are both cut to 511, in what is shown
        // and in what is logged.
        size_t kept;
    } cases[] = {{0, 0}, {510, 510}, {511, 511}, {512, 511}, {2000, 511}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        g_shown.clear();
        LogInit("start");
        const std::string message(c.length, 'x');
        LogAlert("%s", message.c_str());
        ASSERT_EQ(g_shown.size(), 1u);
        EXPECT_EQ(g_shown[0].text, std::string(c.kept, 'x'));
        EXPECT_EQ(ReadFile(LogFile()), "start\n" + std::string(c.kept, 'x') + "\n");
    }
}

TEST_F(LogTest, AlertWithoutPresenterGoesToStandardError)
{
    LogInit("start");
    ::testing::internal::CaptureStderr();
    // Only the presence of the text on standard error is required, not that it is all that is
    // written there.
    LogAlert("\nCannot initialize sound system:\nMixrate: %d\nChannels :%d\nFlags: %d", 44100, 32,
             2);
    const std::string shown = ::testing::internal::GetCapturedStderr();
    const std::string text =
        "\nCannot initialize sound system:\nMixrate: 44100\nChannels :32\nFlags: 2";
    EXPECT_NE(shown.find(text), std::string::npos) << shown;
    EXPECT_EQ(ReadFile(LogFile()), "start\n" + text + "\n");
}

TEST_F(LogTest, BeforeLogInitNothingIsWrittenButTheAlertIsShown)
{
    SetAlertPresenter(RecordAlert);
    // g_logPath is still empty here, so Log writes nothing and no file appears, yet the alert
    // still reaches the presenter.
    Log("lost entry");
    LogAlert("Cannot play sample");
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].text, "Cannot play sample");
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(LogTest, PathStaysWhereLogInitPutItAfterChdir)
{
    LogInit("first");
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directory(elsewhere);
    // The path was fixed at LogInit, so changing directory afterwards does not move the log.
    fs::current_path(elsewhere);
    Log("second");
    EXPECT_EQ(g_logPath, LogFile().string());
    EXPECT_EQ(ReadFile(LogFile()), "first\nsecond\n");
    EXPECT_FALSE(fs::exists(elsewhere / LogName()));
}

TEST_F(LogTest, LongPathIsHeldWhole)
{
    fs::path deep = dir;
    // Four levels of 90 characters plus separators take the path well past 259 characters.
    for (int level = 0; level < 4; ++level)
        deep /= std::string(90, static_cast<char>('a' + level));
    fs::create_directories(deep);
    fs::current_path(deep);
    LogInit("deep");
    EXPECT_EQ(g_logPath, (deep / LogName()).string());
    EXPECT_GT(g_logPath.size(), 259u);
    EXPECT_EQ(ReadFile(deep / LogName()), "deep\n");
}

TEST_F(LogTest, UnreadableWorkingDirectoryMeansNoLog)
{
    LogInit("earlier log");
    const fs::path doomed = dir / "doomed";
    fs::create_directory(doomed);
    fs::current_path(doomed);
    // Removing the current directory makes it unreadable; the next LogInit then empties g_logPath
    // and leaves the earlier log untouched.
    fs::remove(doomed);

    LogInit("never written");
    Log("never written either");
    EXPECT_EQ(g_logPath, "");
    EXPECT_EQ(ReadFile(LogFile()), "earlier log\n");
}

TEST_F(LogTest, LogThatCannotBeOpenedCostsOnlyTheEntry)
{
    // A directory in the log's place refuses the file even to root.
    fs::create_directory(LogFile());
    SetAlertPresenter(RecordAlert);
    LogInit("lost first entry");
    Log("lost entry");
    LogAlert("lost alert");
    EXPECT_EQ(g_shown.size(), 1u) << "the alert is shown even when it cannot be logged";
    // The path is kept although the file could not be opened, so once the obstacle is gone the
    // next entry lands, alone, in a new file.
    EXPECT_EQ(g_logPath, LogFile().string());

    fs::remove(LogFile());
    Log("next entry");
    EXPECT_EQ(ReadFile(LogFile()), "next entry\n");
}

TEST_F(LogTest, ReadOnlyDirectoryCostsOnlyTheEntry)
{
    // Write permission is taken away; a user who may still write is skipped instead.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
    if (access(dir.c_str(), W_OK) == 0)
        GTEST_SKIP() << "this user may write into a read-only directory (root); "
                        "LogThatCannotBeOpenedCostsOnlyTheEntry covers the refusal";
    LogInit("lost first entry");
    Log("lost entry");
    EXPECT_FALSE(fs::exists(LogFile()));

    fs::permissions(dir, fs::perms::owner_all);
    // The next entry creates the file, holding only that entry.
    Log("next entry");
    EXPECT_EQ(ReadFile(LogFile()), "next entry\n");
}

TEST_F(LogTest, DirectoryRemovedAfterLogInitCostsOnlyTheEntries)
{
    const fs::path gone = dir / "gone";
    fs::create_directory(gone);
    fs::current_path(gone);
    LogInit("first");
    fs::current_path(dir);
    fs::remove_all(gone);

    // Logging into a vanished directory does not recreate it, and g_logPath still names it.
    Log("lost entry");
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_EQ(g_logPath, (gone / LogName()).string());
}

TEST_F(LogTest, RootWorkingDirectoryGivesDoubledSeparator)
{
    const fs::path rootLog = "/" + LogName();
    // The case needs a writable / and no log already there, so it is skipped otherwise.
    if (access("/", W_OK) != 0)
        GTEST_SKIP() << "/ is not writable for this user; the case needs root";
    if (fs::exists(rootLog))
        GTEST_SKIP() << rootLog << " exists already and is left alone";

    fs::current_path("/");
    LogInit("first");
    Log("second");
    const std::string content = ReadFile(rootLog);
    const std::string path = g_logPath;
    // Content and path are taken before the file is removed, so cleanup happens even when an
    // expectation fails.
    fs::remove(rootLog);

    // The path is the working directory, a separator and the name, so at / the separator doubles.
    EXPECT_EQ(path, "//" + LogName());
    EXPECT_EQ(content, "first\nsecond\n");
}

}  // namespace
