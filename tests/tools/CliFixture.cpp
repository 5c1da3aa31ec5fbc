/*
 * Gives each command-line test its disk images in the scratch folder, a sorted list of the files
 * an export left, a decoded WAV file and a substring check whose failure prints the whole text.
 */
#include "tests/tools/CliFixture.h"

#include <algorithm>
#include <filesystem>

namespace cli_test {

namespace fs = std::filesystem;

std::string CliTest::Disk(const std::string& name, const imagewriter::DiskDescription& disk,
                          std::optional<uint64_t> cutTo)
{
    const std::string path = m_dir.File(name);
    // A zero from WriteDisk marks the test failed, yet the path is still returned.
    EXPECT_NE(WriteDisk(disk, path, cutTo), 0u) << path;
    return path;
}

std::vector<std::string> CliTest::FilesBelow(const std::string& folder) const
{
    std::vector<std::string> files;
    std::error_code error;
    // An error opening or stepping ends the walk with what was gathered so far, so a missing
    // folder gives an empty list.
    for (auto it = fs::recursive_directory_iterator(folder, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_directory() || it->is_symlink())
            files.push_back(it->path().lexically_relative(folder).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

DecodedWave CliTest::Wave(const std::string& path) const
{
    return DecodeWave(ReadFileBytes(path));
}

::testing::AssertionResult Contains(const std::string& text, const std::string& part)
{
    if (text.find(part) != std::string::npos)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "\"" << part << "\" is not in:\n" << text;
}

}  // namespace cli_test
