/*
 * Builds disk images from their descriptions into a fresh folder, hands their paths to the
 * provider as one list, and keeps each image's key at its place in that list, which is its device
 * index. The test environment does this once before the tests, makes the folder the working
 * directory while they run and removes it afterwards. The helpers open an image by key and read
 * the log file.
 */
#include "tests/support/ImageDevices.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "log/Log.h"
#include "platform/PathList.h"
#include "platform/ProviderImages.h"
#include "tests/support/FreshFolder.h"

namespace image_devices {

namespace {

// Keys in the order their paths were listed for the provider; SetUp refills it and DeviceIndex
// searches it.
std::vector<std::string>& Keys()
{
    static std::vector<std::string> keys;
    return keys;
}

}  // namespace

int DeviceIndex(const std::string& key)
{
    const auto& keys = Keys();
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key)
            return static_cast<int>(i);
    // The test is marked failed but goes on, and -1 goes to the caller, such as OpenDevice in
    // OpenImage.
    ADD_FAILURE() << "no image " << key;
    return -1;
}

std::unique_ptr<CAkaiDisk> OpenImage(const std::string& key)
{
    auto disk = std::make_unique<CAkaiDisk>([](unsigned) {});
    EXPECT_EQ(disk->OpenDevice(DeviceIndex(key)), 1) << key;
    return disk;
}

size_t LogSize()
{
    std::error_code error;
    const auto size = std::filesystem::file_size(g_logPath, error);
    // A missing log counts as size 0, so a later LogSince from that offset returns the whole log.
    return error ? 0 : static_cast<size_t>(size);
}

std::string LogSince(size_t offset)
{
    std::ifstream file(g_logPath, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // An offset at or past the end, such as one taken before the log was cut shorter, gives an
    // empty string rather than reaching substr.
    return offset < text.size() ? text.substr(offset) : std::string();
}

Environment::Environment(std::vector<ImageFile> images, std::string logTitle)
    : m_images(std::move(images)), m_logTitle(std::move(logTitle))
{
}

void Environment::SetUp()
{
    m_folder = MakeFreshFolder("qx-images-");
    ASSERT_FALSE(m_folder.empty());

    std::string list;
    // Cleared first, so a repeated SetUp cannot leave stale keys that would shift the indices.
    Keys().clear();
    for (const ImageFile& file : m_images) {
        imagewriter::DiskImage image;
        std::string error;
        ASSERT_TRUE(imagewriter::BuildImage(file.disk, image, &error)) << file.key << ": " << error;
        const std::string path =
            m_folder + "/" + file.key + imagewriter::ImageExtension(file.disk.blockLength);
        ASSERT_TRUE(image.WriteFile(path)) << path;
        // The image is cut only after it is written in full, so its directories still name the
        // blocks past the cut.
        if (file.cutTo) {
            std::error_code error;
            std::filesystem::resize_file(path, *file.cutTo, error);
            ASSERT_FALSE(error) << path << ": " << error.message();
        }
        if (!list.empty())
            list += kPathListSeparator;
        list += path;
        Keys().push_back(file.key);
    }
    // The list is handed over before any disk object exists here; the keeper below is the first.
    HandImageListToProvider(list);

    m_formerDirectory = std::filesystem::current_path().string();
    // The working directory becomes the image folder before LogInit, so the log starts there.
    std::filesystem::current_path(m_folder);
    LogInit("%s", m_logTitle.c_str());
    m_keeper = std::make_unique<CAkaiDisk>([](unsigned) {});
    // The provider must report at least one device per image for the key-to-index mapping to hold.
    ASSERT_GE(m_keeper->GetDeviceCount(), static_cast<int>(Keys().size()));
}

void Environment::TearDown()
{
    // The keeper is released before the folder with the images is removed.
    m_keeper.reset();
    // An ASSERT failing early in SetUp returns before these are set, so empty ones are skipped.
    if (!m_formerDirectory.empty())
        std::filesystem::current_path(m_formerDirectory);
    if (!m_folder.empty())
        std::filesystem::remove_all(m_folder);
}

}  // namespace image_devices
