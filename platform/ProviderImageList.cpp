#include <filesystem>
#include <system_error>

#include "platform/ProviderImages.h"

std::string ListedImagePath(const std::string& path)
{
    if (path.empty() || path.find(kPathListSeparator) != std::string::npos)
        return {};
    // Paths are UTF-8 text here on every system, while the narrow strings of
    // std::filesystem are in the system's code page on Windows.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(
        std::filesystem::path(std::u8string(path.begin(), path.end())), error);
    if (error)
        return path;
    const std::u8string text = absolute.lexically_normal().u8string();
    return std::string(text.begin(), text.end());
}

std::string ImageListOf(const std::vector<std::string>& paths, std::vector<std::string>* refused)
{
    std::string list;
    for (const std::string& path : paths) {
        const std::string listed = ListedImagePath(path);
        if (listed.empty()) {
            if (refused != nullptr)
                refused->push_back(path);
            continue;
        }
        if (!list.empty())
            list += kPathListSeparator;
        list += listed;
    }
    return list;
}
