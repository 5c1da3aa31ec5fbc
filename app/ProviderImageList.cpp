#include "app/ProviderImageList.h"

#include <cstdlib>

#include "app/ImagePaths.h"
#include "disk/AkaiDisk.h"

std::string CProviderImageList::Listed(const std::string& path)
{
    std::vector<std::string> refused;
    return JoinImagePaths({path}, refused);
}

std::unique_ptr<CAkaiDisk> CProviderImageList::Rescan(const std::vector<std::string>& paths)
{
    std::vector<std::string> refused;
    setenv(kImageListVariable, JoinImagePaths(paths, refused).c_str(), 1);
    return std::make_unique<CAkaiDisk>();
}
