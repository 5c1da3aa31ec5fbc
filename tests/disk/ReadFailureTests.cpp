// What the directory and sample readers do when a command fails part-way,
// over the fake provider serving an image built by the image writer.
#include <vector>

#include "tests/disk/FakeDiskFixture.h"
#include "tools/imagewriter/ImageBuilder.h"

namespace {

using namespace imagewriter;

// Returns start, start + step, start + 2 * step and so on, summed in int and cast to 16 bits;
// Ramp(300, 1, 1) yields 1 to 300, which the stereo test expects in the left slots as i + 1.
std::vector<int16_t> Ramp(size_t count, int16_t start, int16_t step)
{
    std::vector<int16_t> words(count);
    for (size_t i = 0; i < count; ++i)
        words[i] = static_cast<int16_t>(start + step * static_cast<int>(i));
    return words;
}

// Three partitions; the first holds a stereo pair and a long mono sample.
std::vector<uint8_t> ThreePartitionDisk()
{
    // The two 12-character halves share the prefix "BASS" padded to ten characters and differ only
    // in the -L/-R suffix, so the stereo lookups pair them; LONG holds 30000 words, 60000 bytes.
    VolumeDescription volume{"VOL", 1, {}, {}};
    volume.files.push_back(MakeSample({"BASS      -L", 60, 0, 44100, Ramp(300, 1, 1), {}}));
    volume.files.push_back(MakeSample({"BASS      -R", 60, 0, 44100, Ramp(500, -1, -1), {}}));
    volume.files.push_back(MakeSample({"LONG", 60, 0, 44100, Ramp(30000, 0, 1), {}}));
    DiskDescription disk;
    disk.blockLength = 512;
    // Only the first partition holds a volume; the two empty ones still make ReadPartitions report
    // 3 when no read fails.
    disk.partitions = {PartitionDescription{{volume}, {}}, PartitionDescription{},
                       PartitionDescription{}};
    DiskImage image;
    EXPECT_TRUE(BuildImage(disk, image));
    return image.ToBytes();
}

class ReadFailures : public FakeDiskTest {
protected:
    // Opens the disk and lists the files of the first volume.
    CAkaiDisk& OpenListed()
    {
        AddDevice(512, ThreePartitionDisk());
        CAkaiDisk& disk = Disk();
        EXPECT_EQ(disk.OpenDevice(0), 1);
        EXPECT_EQ(disk.ReadPartitions(), 3);
        disk.m_partitions.Select(0);
        EXPECT_EQ(disk.ReadVolumes(), 1);
        EXPECT_EQ(disk.ReadFiles(), 3);
        // Forgets the commands issued while listing, so Reads() in each test counts only those of
        // the call under test, which the two-read check on LONG relies on.
        fake_aspi::ClearRequests();
        return disk;
    }
};

TEST_F(ReadFailures, ThePartitionTableEndsAtAFailedRead)
{
    AddDevice(512, ThreePartitionDisk());
    CAkaiDisk& disk = Disk();
    ASSERT_EQ(disk.OpenDevice(0), 1);
    PassNext(kRead10, 1);
    // After one passing READ(10) the next one fails; the partition read before the failure stays,
    // leaving one, named "a".
    FailNext(kRead10, 1, 3, 0x11, 0x00);
    EXPECT_EQ(disk.ReadPartitions(), 1);
    EXPECT_STREQ(disk.m_partitions.GetName(), "a");
}

TEST_F(ReadFailures, AFailedDirectoryReadListsNothing)
{
    CAkaiDisk& disk = OpenListed();
    // A failed read leaves the list empty with its index at -1, for the files and then for the
    // volumes alike.
    FailNext(kRead10, 1, 3, 0x11, 0x00);
    EXPECT_EQ(disk.ReadFiles(), 0);
    EXPECT_EQ(disk.m_files.GetIndex(), -1);
    FailNext(kRead10, 1, 3, 0x11, 0x00);
    EXPECT_EQ(disk.ReadVolumes(), 0);
    EXPECT_EQ(disk.m_volumes.GetIndex(), -1);
}

TEST_F(ReadFailures, AReadErrorInsideASampleDeliversNothing)
{
    CAkaiDisk& disk = OpenListed();
    disk.m_files.Select(2);  // LONG: 60150 bytes, two commands
    std::vector<int16_t> destination(30000, 7);
    PassNext(kRead10, 1);
    FailNext(kRead10, 1, 3, 0x11, 0x00);
    // The first command's words are not handed on when the second fails: the destination keeps
    // every 7, and only the two commands were issued.
    EXPECT_EQ(disk.ReadSampleData(destination.data(), 30000, 1), 0);
    EXPECT_EQ(Reads().size(), 2u);
    EXPECT_EQ(destination, std::vector<int16_t>(30000, 7));
}

TEST_F(ReadFailures, AnUnreadableRightChannelLeavesTheLeftAlone)
{
    CAkaiDisk& disk = OpenListed();
    disk.m_files.Select(0);
    std::vector<int16_t> destination(1000, 7);
    PassNext(kRead10, 1);  // the left file, one command
    FailNext(kRead10, 1, 3, 0x11, 0x00);

    // With two channels the words interleave, left at even slots and right at odd; the left half's
    // 300 words land, every right slot keeps its 7, and the call returns 1.
    EXPECT_EQ(disk.ReadSampleData(destination.data(), 500, 2), 1);
    for (size_t i = 0; i < 300; ++i)
        ASSERT_EQ(destination[2 * i], static_cast<int16_t>(i + 1)) << i;
    for (size_t i = 0; i < 500; ++i)
        ASSERT_EQ(destination[2 * i + 1], 7) << i;
    // The cursor rests on the right channel that was found.
    EXPECT_STREQ(disk.m_files.GetName(), "BASS      -R");
}

TEST_F(ReadFailures, AnUnreadableLeftChannelWritesNothing)
{
    CAkaiDisk& disk = OpenListed();
    disk.m_files.Select(1);
    std::vector<int16_t> destination(1000, 7);
    FailNext(kRead10, 1, 3, 0x11, 0x00);
    // Started from the right half, the left half is read first, so its failure leaves every slot
    // untouched and the cursor on the left file.
    EXPECT_EQ(disk.ReadSampleData(destination.data(), 500, 2), 0);
    EXPECT_EQ(destination, std::vector<int16_t>(1000, 7));
    EXPECT_STREQ(disk.m_files.GetName(), "BASS      -L");
}

TEST_F(ReadFailures, AnUnreadableHeaderGivesZero)
{
    CAkaiDisk& disk = OpenListed();
    disk.m_files.Select(0);
    FailNext(kRead10, 1, 3, 0x11, 0x00);
    SampleHeader header{};
    EXPECT_EQ(disk.ReadSampleHeader(&header), 0);
}

}  // namespace
