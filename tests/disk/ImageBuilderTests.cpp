// The image writer lays its description out byte for byte in the sampler's
// format; checked here at the documented offsets, independently of the
// reader.
#include <gtest/gtest.h>

#include <string>

#include "tools/imagewriter/ImageBuilder.h"

namespace {

using namespace imagewriter;

// Reads `width` bytes at `offset` as a little-endian number. It walks from the highest byte down,
// shifting left each time, so bytes 44 AC give 0xAC44.
uint32_t Le(const std::vector<uint8_t>& b, size_t offset, int width)
{
    uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | b[offset + i];
    return value;
}

// Units are 8192 bytes. Volume entries start at byte 202 of the partition header, 16 bytes each: a
// twelve-byte name in sampler codes, the type at +12 and the directory unit at +14. File entries
// are 24 bytes apart, with the type at +16, a three-byte size at +17 and the unit at +20. Sample
// words begin at header byte 150, so three words make a size of 150 + 6. The word -2 is stored as
// 0xFFFE. Sampler codes used here: 'K' is 21, 'D' is 14, '-' is 39, '1' is 1.
TEST(ImageBuilder, LaysOutPartitionVolumeFileAndSample)
{
    SampleDescription sample;
    sample.name = "Kick-1";
    sample.pitch = 61;
    sample.loopCount = 2;
    sample.sampleRate = 22050;
    sample.words = {1, -2, 0x1234};
    VolumeDescription volume{"Drums", 3, {MakeProgram("Kit"), MakeSample(sample)}, {}};
    DiskDescription disk;
    disk.blockLength = 2048;
    disk.partitions = {PartitionDescription{{volume}, {}}};

    DiskImage image;
    ASSERT_TRUE(BuildImage(disk, image));
    const std::vector<uint8_t> b = image.ToBytes();
    // Units: 0 partition header, 1 file directory, 2 program, 3 sample; the
    // table ends at unit 4.
    ASSERT_EQ(image.size, 4u * 8192 + 2048);
    EXPECT_EQ(Le(b, 0, 2), 4u);              // partition size in units
    EXPECT_EQ(b[202], 14);                   // "D"
    EXPECT_EQ(b[202 + 5], 10);               // padded with spaces
    EXPECT_EQ(Le(b, 202 + 12, 2), 3u);       // volume type
    EXPECT_EQ(Le(b, 202 + 14, 2), 1u);       // its directory's unit
    EXPECT_EQ(Le(b, 202 + 16 + 12, 2), 0u);  // the next entry is empty

    const size_t directory = 8192;
    EXPECT_EQ(b[directory + 16], kProgramType);
    EXPECT_EQ(Le(b, directory + 20, 2), 2u);
    const size_t entry = directory + 24;
    EXPECT_EQ(b[entry + 0], 21);  // "K"
    EXPECT_EQ(b[entry + 4], 39);  // "-"
    EXPECT_EQ(b[entry + 5], 1);   // "1"
    EXPECT_EQ(b[entry + 16], kSampleType);
    EXPECT_EQ(Le(b, entry + 17, 3), 150u + 6);  // size
    EXPECT_EQ(Le(b, entry + 20, 2), 3u);        // unit

    const size_t file = 3 * 8192;
    EXPECT_EQ(b[file + 2], 61);
    EXPECT_EQ(b[file + 3], 21);
    EXPECT_EQ(b[file + 16], 2);
    EXPECT_EQ(Le(b, file + 26, 4), 3u);
    EXPECT_EQ(Le(b, file + 138, 2), 22050u);
    EXPECT_EQ(Le(b, file + 150, 2), 1u);
    EXPECT_EQ(Le(b, file + 152, 2), 0xFFFEu);
    EXPECT_EQ(Le(b, file + 154, 2), 0x1234u);

    EXPECT_EQ(Le(b, 4 * 8192, 2), 0xFFFFu);  // table end
}

// Given values are written even where they break the layout. The size 0x021000 is stored as 00 10
// 02, and the volume type 0, file position 0 and directory unit 9 go in unchanged. The partition
// size of 0x0800 units puts the 0x0FFF table end at byte 0x0800 × 8192.
TEST(ImageBuilder, OverridesWriteWhatTheyAreGiven)
{
    FileDescription file = MakeProgram("P");
    file.size = 0x021000;
    file.position = 0;
    VolumeDescription volume{"V", 0, {file}, uint16_t{9}};
    DiskDescription disk;
    disk.partitions = {PartitionDescription{{volume}, uint16_t{0x0800}}};
    disk.tableEnd = 0x0FFF;

    DiskImage image;
    ASSERT_TRUE(BuildImage(disk, image));
    const std::vector<uint8_t> b = image.ToBytes();
    EXPECT_EQ(Le(b, 0, 2), 0x0800u);
    EXPECT_EQ(Le(b, 202 + 12, 2), 0u);
    EXPECT_EQ(Le(b, 202 + 14, 2), 9u);
    EXPECT_EQ(b[8192 + 17], 0x00);
    EXPECT_EQ(b[8192 + 18], 0x10);
    EXPECT_EQ(b[8192 + 19], 0x02);
    EXPECT_EQ(Le(b, 8192 + 20, 2), 0u);
    EXPECT_EQ(Le(b, 0x0800u * 8192, 2), 0x0FFFu);
}

// The builder refuses 101 volumes in one partition, 129 files in one volume, and a block length of
// 0. When an error pointer is passed, a refusal leaves a message in it.
TEST(ImageBuilder, RefusesWhatTheFormatCannotHold)
{
    DiskDescription disk;
    disk.partitions = {PartitionDescription{std::vector<VolumeDescription>(101), {}}};
    DiskImage image;
    std::string error;
    EXPECT_FALSE(BuildImage(disk, image, &error));
    EXPECT_FALSE(error.empty());

    disk.partitions = {PartitionDescription{
        {VolumeDescription{"V", 1, std::vector<FileDescription>(129), {}}}, {}}};
    EXPECT_FALSE(BuildImage(disk, image));

    disk.partitions.clear();
    disk.blockLength = 0;
    EXPECT_FALSE(BuildImage(disk, image));
}

// With no partitions and the default description, the image is one 512-byte block whose first two
// bytes are FF FF, the table end.
TEST(ImageBuilder, AnEmptyDiskIsOnlyTheTableEnd)
{
    DiskDescription disk;
    DiskImage image;
    ASSERT_TRUE(BuildImage(disk, image));
    EXPECT_EQ(image.ToBytes(), std::vector<uint8_t>([] {
                  std::vector<uint8_t> v(512, 0);
                  v[0] = v[1] = 0xFF;
                  return v;
              }()));
}

}  // namespace
