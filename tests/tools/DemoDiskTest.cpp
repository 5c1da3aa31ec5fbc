// The demo disk: the same bytes every time, two partitions with an S3000
// volume in the first and an S1000 volume in the second, and the image the
// build wrote is that one.
#include <gtest/gtest.h>

#include "tests/support/WaveReadBack.h"
#include "tests/tools/CliProcess.h"
#include "tools/imagewriter/ImageBuilder.h"
#include "tools/make-demo/DemoDisk.h"

namespace {

std::vector<uint8_t> DemoBytes()
{
    imagewriter::DiskImage image;
    std::string error;
    EXPECT_TRUE(imagewriter::BuildImage(demo::DemoDisk(), image, &error)) << error;
    return image.ToBytes();
}

TEST(DemoDisk, IsTheSameEveryTimeAndIsWhatTheBuildWrote)
{
    const std::vector<uint8_t> bytes = DemoBytes();
    EXPECT_EQ(bytes, DemoBytes());
    EXPECT_EQ(bytes.size() % 2048, 0u);
    EXPECT_EQ(ReadFileBytes(cli_test::DemoImagePath()), bytes);
}

TEST(DemoDisk, HoldsAnS3000AndAnS1000Volume)
{
    const imagewriter::DiskDescription disk = demo::DemoDisk();
    ASSERT_EQ(disk.partitions.size(), 2u);
    ASSERT_EQ(disk.partitions[0].volumes.size(), 1u);
    ASSERT_EQ(disk.partitions[1].volumes.size(), 1u);
    EXPECT_EQ(disk.partitions[0].volumes[0].type, 3);
    EXPECT_EQ(disk.partitions[1].volumes[0].type, 1);
}

}  // namespace
