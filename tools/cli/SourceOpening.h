// Turning the SOURCE and IMAGE arguments into an opened device. The provider
// takes its image list from WNASPI32_IMAGES once, when it is loaded, so the
// list is set here before the disk object (which loads it) is made.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CAkaiDisk;

namespace cli {

struct Source {
    // A device number from "quillaxon-cli devices", or an image path.
    bool isDevice = false;
    int device = 0;
    std::string path;
    // How messages name it: the argument as given.
    std::string shown;
};

// Decides what a SOURCE argument names: an existing path is an image file or
// block device; otherwise digits are a device number. False with a message
// for a path that is missing, unreadable, a folder, empty, or cannot be
// carried in the provider's list.
bool ResolveSource(const std::string& argument, Source& source, std::string& message);

// Checks an image path as ResolveSource does.
bool CheckImagePath(const std::string& path, std::string& message);

// Names these images (made absolute) in WNASPI32_IMAGES, replacing the list
// from the environment; with none, the environment is left as it is. Must run
// before the provider is loaded.
void OfferImages(const std::vector<std::string>& paths);

// The disk object over the provider; null with a message when the provider
// cannot be loaded.
std::unique_ptr<CAkaiDisk> MakeDisk(std::string& message);

// The disk object with the source opened (an image is offered as device 0).
// Null with a message when it cannot be.
std::unique_ptr<CAkaiDisk> OpenSource(const Source& source, std::string& message);

// The disk object for several sources: the images are offered as devices 0,
// 1, ... in their order, and devices receives each source's device index (a
// device number counts after them). Null with a message when the provider
// cannot be loaded.
std::unique_ptr<CAkaiDisk> MakeDiskFor(const std::vector<Source>& sources,
                                       std::vector<int>& devices, std::string& message);

// Opens the source's device (index from MakeDiskFor). False with a message.
bool OpenDevice(CAkaiDisk& disk, const Source& source, int index, std::string& message);

// How an exported file names its disk: an image's or block device's file
// name, "device N" for a device number.
std::string SourceDiskName(const Source& source);

// The folder name a source's export goes into: an image's or block device's
// file name without its extension, "device N" for a device number.
std::string SourceFolderName(const Source& source);

}  // namespace cli
