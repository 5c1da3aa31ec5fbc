/*
 * Turns image paths into the list form the provider takes: Listed gives that form for one path,
 * and Rescan hands a whole list to the provider and returns a newly constructed CAkaiDisk.
 */
#include "app/ProviderImageList.h"

#include "app/ImagePaths.h"
#include "disk/AkaiDisk.h"
#include "platform/ProviderImages.h"

std::string CProviderImageList::Listed(const std::string& path)
{
    std::vector<std::string> refused;
    return JoinImagePaths({path}, refused);
}

std::unique_ptr<CAkaiDisk> CProviderImageList::Rescan(const std::vector<std::string>& paths)
{
    std::vector<std::string> refused;
    HandImageListToProvider(JoinImagePaths(paths, refused));
    return std::make_unique<CAkaiDisk>();
}
