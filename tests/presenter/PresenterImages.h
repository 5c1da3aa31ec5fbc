// The disks the presenter's tests browse, read through the real provider from
// image files written when the test program starts (device i is image i).
#pragma once

#include <string>
#include <vector>

#include "tests/support/ImageDevices.h"

// Image keys.
inline constexpr char kBrowseDisk[] = "browse";  // two partitions, a pair and a program
inline constexpr char kType2Disk[] = "type2";    // the second of three volumes has type 2
inline constexpr char kNoVolumeDisk[] = "novolume";
inline constexpr char kCutShortDisk[] = "cutshort";      // ends before its file directory
inline constexpr char kUnreadableDisk[] = "unreadable";  // "FAR -L" lies past the end
inline constexpr char kSampleDisk[] = "samples";         // tests/support/SampleImages.h
inline constexpr char kForeignDisk[] = "foreign";        // no volume of a type the samplers write

std::vector<image_devices::ImageFile> PresenterImages();
