// Disk images that image-backed tests read through the real provider. They
// are written into a fresh folder when the test process starts and named in
// WNASPI32_IMAGES before the provider is first loaded, so image i is device i.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "disk/AkaiDisk.h"
#include "tools/imagewriter/ImageBuilder.h"

namespace image_devices {

struct ImageFile {
    std::string key;
    imagewriter::DiskDescription disk;
    // The file is cut to this many bytes once written: a disk that ends
    // before its directories say it does.
    std::optional<uint64_t> cutTo;
};

// Device index of the image with this key; fails the test when unknown.
int DeviceIndex(const std::string& key);

// A disk object with the image of this key opened.
std::unique_ptr<CAkaiDisk> OpenImage(const std::string& key);

// The size of the log file, and what was logged since a given size.
size_t LogSize();
std::string LogSince(size_t offset);

// Writes the images, names them for the provider and starts the log in the
// image folder, which is the working directory while the tests run; removes
// them all at the end.
class Environment : public ::testing::Environment {
public:
    Environment(std::vector<ImageFile> images, std::string logTitle);

    void SetUp() override;
    void TearDown() override;

private:
    std::vector<ImageFile> m_images;
    std::string m_logTitle;
    std::string m_folder;
    std::string m_formerDirectory;
    std::unique_ptr<CAkaiDisk> m_keeper;  // keeps the provider loaded
};

}  // namespace image_devices
