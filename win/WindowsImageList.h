// The provider's image list on Windows: paths in UTF-8, made absolute and
// joined by the system's list separator, handed over through the environment
// before the provider is loaded again.
#pragma once

#include <string>
#include <vector>

#include "presenter/ImageListPort.h"

class CWindowsImageList : public ImageListPort {
public:
    std::string Listed(const std::string& path) override;
    std::unique_ptr<CAkaiDisk> Rescan(const std::vector<std::string>& paths) override;
};

// The list for these paths; a path the list cannot carry (empty, or holding
// the separator) is left out.
std::string JoinImageList(const std::vector<std::string>& paths);
// The paths of a list as the provider reads it, empty entries left out.
std::vector<std::string> SplitImageList(const std::string& list);
