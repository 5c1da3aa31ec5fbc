// The disk images the image-backed tests read through the real provider
// (tests/support/ImageDevices.h), written from the catalogue of
// ImageCatalogue.h.
#pragma once

#include "tests/support/ImageDevices.h"

namespace image_disks {

using image_devices::DeviceIndex;
using image_devices::LogSince;
using image_devices::LogSize;
using image_devices::OpenImage;

}  // namespace image_disks
