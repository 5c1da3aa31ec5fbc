/*
 * Opens test images with the cursor on a chosen file, and runs the export tests against seven
 * generated images registered as one global test environment.
 */
#include "tests/export/ExportImages.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/ImageDevices.h"

namespace export_images {

std::unique_ptr<CAkaiDisk> OpenAt(const std::string& key, int index)
{
    auto disk = image_devices::OpenImage(key);
    EXPECT_EQ(disk->ReadPartitions(), 1);
    disk->m_partitions.Select(0);
    EXPECT_EQ(disk->ReadVolumes(), 1);
    // EXPECT checks do not stop the test, so a disk with too few files is still returned, and the
    // failed check is reported.
    EXPECT_GT(disk->ReadFiles(), index);
    EXPECT_EQ(disk->m_files.Select(index), 1);
    return disk;
}

}  // namespace export_images

int main(int argc, char** argv)
{
    using namespace export_images;
    ::testing::InitGoogleTest(&argc, argv);
    // Each entry gives a key, the disk's description and an optional byte length. Only the cut
    // disk has a length (kCutDiskBytes), so its image ends one block into its right half.
    std::vector<image_devices::ImageFile> images = {
        {kDisk512, ExportDisk(512), {}},         {kDisk2048, ExportDisk(2048), {}},
        {kCutDisk, CutDisk(), kCutDiskBytes},    {kLoopDisk, LoopDisk(), {}},
        {kLongHeaderDisk, LongHeaderDisk(), {}}, {kPieces512, PiecesDisk(512), {}},
        {kPieces2048, PiecesDisk(2048), {}},
    };
    ::testing::AddGlobalTestEnvironment(
        new image_devices::Environment(std::move(images), "export tests"));
    return RUN_ALL_TESTS();
}
