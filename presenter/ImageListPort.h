// The provider's list of disk images, which it reads when it is loaded. The
// program implements it over the system's way of handing the list over.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CAkaiDisk;

class ImageListPort {
public:
    virtual ~ImageListPort() = default;
    // The path as the list carries it (made absolute), or empty when the
    // list cannot carry it.
    virtual std::string Listed(const std::string& path) = 0;
    // Hands these paths to the provider, then binds it and scans every
    // device: the new disk object. The old one is gone by then, so the
    // provider is loaded afresh and reads the new list.
    virtual std::unique_ptr<CAkaiDisk> Rescan(const std::vector<std::string>& paths) = 0;
};
