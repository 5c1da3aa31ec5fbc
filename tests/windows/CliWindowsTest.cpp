// The command line on Windows, end to end in this process: a disk image
// whose name is not ASCII, exported below a non-ASCII folder whose paths pass
// 260 characters.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/TextWindows.h"
#include "tests/support/FreshFolder.h"
#include "tools/cli/CliMain.h"
#include "tools/imagewriter/ImageBuilder.h"
#include "tools/make-demo/DemoDisk.h"

namespace fs = std::filesystem;

namespace {

fs::path LongPath(const std::string& utf8)
{
    return fs::path(SystemPath(utf8));
}

TEST(CliWindowsTest, ExportsFromAndToNonAsciiAndLongPaths)
{
    const std::string folder = MakeFreshFolder("qx-win-cli-");
    ASSERT_FALSE(folder.empty());
    imagewriter::DiskImage image;
    std::string error;
    ASSERT_TRUE(imagewriter::BuildImage(demo::DemoDisk(), image, &error)) << error;
    const std::string imagePath = folder + "/D\xC3\xA9mo \xE2\x99\xAA.img";
    ASSERT_TRUE(image.WriteFile(imagePath));

    std::string output = folder + "/Ausgabe \xC3\xBC";
    while (output.size() < 280)
        output += "/" + std::string(50, 'o');

    ASSERT_EQ(cli::RunCli({"export", imagePath, output}), 0);

    for (const char* name :
         {"a/DEMO S3000/BASS.wav", "a/DEMO S3000/KICK.wav", "a/DEMO S3000/PAD.wav",
          "a/DEMO S3000/TONE C3.wav", "b/DEMO S1000/HIHAT.wav", "b/DEMO S1000/SNARE.wav"}) {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        ASSERT_TRUE(::GetFileAttributesExW(SystemPath(output + "/" + name).c_str(),
                                           GetFileExInfoStandard, &data))
            << name;
        EXPECT_GT(data.nFileSizeLow, 44u) << name;  // more than a bare header
    }
    // Nothing else is left beside the two partitions' folders.
    WIN32_FIND_DATAW entry{};
    const HANDLE search = ::FindFirstFileW((SystemPath(output) + L"\\*").c_str(), &entry);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    std::set<std::wstring> names;
    do
        names.insert(entry.cFileName);
    while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    EXPECT_EQ(names, (std::set<std::wstring>{L".", L"..", L"a", L"b"}));

    std::error_code ignored;
    fs::remove_all(LongPath(folder), ignored);
}

}  // namespace
