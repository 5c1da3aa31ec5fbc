// The disk images the image-backed tests read through the real provider.
// They are written into a fresh folder when the test process starts and named
// in WNASPI32_IMAGES before the provider is first loaded, so image i is
// device i.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "disk/AkaiDisk.h"

namespace image_disks {

// Device index of the image with this key; fails the test when unknown.
int DeviceIndex(const std::string& key);

// A disk object with the image of this key opened.
std::unique_ptr<CAkaiDisk> OpenImage(const std::string& key);

// The log written since the given byte offset of the log file.
size_t LogSize();
std::string LogSince(size_t offset);

// Creates the images, names them for the provider and starts the log in the
// image folder; removes them all at the end.
class Environment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

private:
    std::string m_folder;
    std::string m_formerDirectory;
    std::unique_ptr<CAkaiDisk> m_keeper;  // keeps the provider loaded
};

}  // namespace image_disks
