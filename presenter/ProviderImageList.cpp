/*
 * Implements the image list port with the platform's provider-image calls. Rescan hands the list
 * over first, then builds a new disk object.
 */
#include "presenter/ProviderImageList.h"

#include "disk/AkaiDisk.h"
#include "platform/ProviderImages.h"

std::string CProviderImageList::Listed(const std::string& path)
{
    return ListedImagePath(path);
}

std::unique_ptr<CAkaiDisk> CProviderImageList::Rescan(const std::vector<std::string>& paths)
{
    HandImageListToProvider(ImageListOf(paths));
    return std::make_unique<CAkaiDisk>();
}
