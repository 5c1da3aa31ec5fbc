/*
 * Creates a new folder under the system's temporary directory, named with the prefix and six
 * random letters or digits, and tries again with fresh letters whenever the name is taken.
 */
#include "tests/support/FreshFolder.h"

#include <filesystem>
#include <random>
#include <system_error>

std::string MakeFreshFolder(const std::string& prefix)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error)
        return {};
    std::random_device seed;
    std::mt19937 random(seed());
    // sizeof counts the array's terminating null, so the last index is 35 of the 36 characters and
    // the null is never picked.
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        for (int i = 0; i < 6; ++i)
            name += kLetters[pick(random)];
        const std::filesystem::path folder = temporary / name;
        // create_directory reports false for a folder that was there already.
        if (std::filesystem::create_directory(folder, error) && !error)
            return folder.generic_string();
    }
    // Empty once 100 attempts have all hit existing names or errors, and also when no temporary
    // directory is known.
    return {};
}
