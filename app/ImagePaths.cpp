#include "app/ImagePaths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Paths.h"
#include "platform/ProviderImages.h"

std::string JoinImagePaths(const std::vector<std::string>& paths, std::vector<std::string>& refused)
{
    std::string list;
    for (const std::string& path : paths) {
        if (path.empty() || path.find(':') != std::string::npos) {
            refused.push_back(path);
            continue;
        }
        std::error_code error;
        std::filesystem::path absolute = std::filesystem::absolute(path, error);
        const std::string full = error ? path : absolute.lexically_normal().string();
        if (!list.empty())
            list += ':';
        list += full;
    }
    return list;
}

void PassImagePathsToProvider(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return;
    std::vector<std::string> refused;
    const std::string list = JoinImagePaths(paths, refused);
    for (const std::string& path : refused) {
        std::fprintf(stderr,
                     "%s: cannot offer \"%s\" as a disk image: "
                     "the image list separates paths with \":\"\n",
                     GetApplicationName().c_str(), path.c_str());
    }
    HandImageListToProvider(list);
}

std::vector<std::string> SplitImagePaths(const char* list)
{
    std::vector<std::string> paths;
    if (list == nullptr)
        return paths;
    const std::string text = list;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(':', start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            paths.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return paths;
}
