/*
 * The image list lives in the process environment, overwritten on each hand-over and read back
 * through getenv.
 */
#include <cstdlib>

#include "platform/ProviderImages.h"

void HandImageListToProvider(const std::string& list)
{
    setenv(kImageListVariable, list.c_str(), 1);
}

std::string ImageListForProvider()
{
    const char* list = std::getenv(kImageListVariable);
    return list != nullptr ? list : std::string();
}
