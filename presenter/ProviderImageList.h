// The provider's image list as the programs hand it over: through the
// environment, before the provider is loaded again.
#pragma once

#include "presenter/ImageListPort.h"

class CProviderImageList : public ImageListPort {
public:
    std::string Listed(const std::string& path) override;
    std::unique_ptr<CAkaiDisk> Rescan(const std::vector<std::string>& paths) override;
};
