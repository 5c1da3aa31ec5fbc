/*
 * Tests the path helpers: the running program's absolute path and the application name derived
 * from it, how a name is cut from any path, and the working directory as text.
 * ApplicationNameFromPath keeps the last path component and drops only its last extension. The
 * working directory tests run in a fresh temporary directory and cover a path longer than 800
 * characters and a directory removed while current, which gives empty text.
 */
#include "platform/Paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

TEST(PathsTest, ExecutablePathIsTheRunningProgram)
{
    const std::string path = GetExecutablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    EXPECT_TRUE(fs::is_regular_file(path));
    EXPECT_EQ(fs::path(path).filename(), "qx_platform_tests");
    // The application name is the executable's file name, here without any extension.
    EXPECT_EQ(GetApplicationName(), "qx_platform_tests");
}

TEST(PathsTest, ApplicationNameIsTheBaseNameWithoutLastExtension)
{
    struct Case {
        const char* path;
        const char* name;
    };
    // Only the last dot of the file name counts: "a.b.c" gives "a.b", a dot in a folder is
    // ignored, and an empty path gives an empty name.
    const Case cases[] = {
        {"/usr/bin/quillaxon", "quillaxon"},
        {"/opt/tools/Tool.exe", "Tool"},
        {"/opt/a.b.c", "a.b"},
        {"/opt/v1.2/quillaxon", "quillaxon"},  // a dot in a folder is no extension
        {"quillaxon.bin", "quillaxon"},        // no folder at all
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ApplicationNameFromPath(c.path), c.name) << "path \"" << c.path << '"';
}

// Each test gets its own fresh directory and leaves the working directory as
// it found it.
class WorkingDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        original = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "qx-paths-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Symlinks in the temporary directory are resolved so that root matches the path the
        // working directory reports.
        root = fs::canonical(pattern);
    }
    void TearDown() override
    {
        // The working directory is restored before the tree under it is removed.
        fs::current_path(original);
        fs::remove_all(root);
    }
    fs::path original;
    fs::path root;
};

TEST_F(WorkingDirectoryTest, ReportsTheCurrentDirectory)
{
    fs::current_path(root);
    EXPECT_EQ(GetWorkingDirectory(), root.string());
}

TEST_F(WorkingDirectoryTest, ReportsALongPathWhole)
{
    fs::path deep = root;
    // Eight levels of 100 characters plus separators take the path past 800 characters, which must
    // come back whole.
    for (int level = 0; level < 8; ++level)
        deep /= std::string(100, static_cast<char>('a' + level));
    fs::create_directories(deep);
    fs::current_path(deep);
    EXPECT_EQ(GetWorkingDirectory(), deep.string());
    EXPECT_GT(GetWorkingDirectory().size(), 800u);
}

TEST_F(WorkingDirectoryTest, RemovedDirectoryGivesEmptyText)
{
    const fs::path doomed = root / "doomed";
    fs::create_directory(doomed);
    fs::current_path(doomed);
    // With its current directory removed, the working directory is reported as empty text.
    fs::remove(doomed);
    EXPECT_EQ(GetWorkingDirectory(), "");
}

}  // namespace
