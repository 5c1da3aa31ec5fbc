/*
 * Builds the image list from the given paths, reports each path ImageListOf refused on standard
 * error with the program's name, and hands the list on; an empty path list changes nothing.
 */
#include "app/ImagePaths.h"

#include <cstdio>

#include "platform/Paths.h"
#include "platform/ProviderImages.h"

void PassImagePathsToProvider(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return;
    std::vector<std::string> refused;
    const std::string list = ImageListOf(paths, &refused);
    for (const std::string& path : refused) {
        std::fprintf(stderr,
                     "%s: cannot offer \"%s\" as a disk image: "
                     "the image list separates paths with \"%c\"\n",
                     GetApplicationName().c_str(), path.c_str(), kPathListSeparator);
    }
    HandImageListToProvider(list);
}
