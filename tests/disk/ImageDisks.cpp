/*
 * Runs the image-backed tests: every catalogue entry is turned into an image file under its key
 * and handed to one global test environment, registered before RUN_ALL_TESTS starts.
 */
#include "tests/disk/ImageDisks.h"

#include "tests/disk/ImageCatalogue.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::vector<image_devices::ImageFile> images;
    for (const image_disks::CatalogueEntry& entry : image_disks::Catalogue())
        images.push_back({entry.key, entry.disk, {}});
    ::testing::AddGlobalTestEnvironment(
        new image_devices::Environment(std::move(images), "disk image tests"));
    return RUN_ALL_TESTS();
}
