// The disk images the browsing tests choose from, in device order: entry k
// of the Device drop-down (k from 1) is device k - 1.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

enum DeviceEntry {
    kSelectDevice = 0,
    kS1000Disk,     // two partitions; programs, samples and a stereo pair
    kS3000Disk,     // 2048-byte blocks; volume types 3 and 7
    kType2Disk,     // the second of three volumes has type 2
    kNoVolumeDisk,  // a partition without volumes
    kCutShortDisk,  // ends before the file directory of its one volume
    kMissingDisk,   // a path that names no file: no medium
    kDeviceEntries
};

// Writes the images into the folder; their paths in device order.
std::vector<std::string> WriteBrowsingImages(const std::filesystem::path& folder);

// The file names, as the drop-down shows them after the vendor "IMAGE".
std::string ImageFileName(DeviceEntry entry);
