// Disks built to mislead the reader, walked end to end the way the fuzz
// target walks its inputs (same input format: control bytes, then the
// device), over the fake provider. Each case states what the walk must find;
// under the asan preset any read outside a buffer fails it as well.
#include <string>
#include <vector>

#include "fuzz/DiskWalk.h"
#include "fuzz/FuzzInput.h"
#include "tests/disk/FakeDiskFixture.h"
#include "tools/imagewriter/ImageBuilder.h"

namespace {

using namespace imagewriter;

std::vector<uint8_t> Build(const DiskDescription& disk, size_t keepBytes = 0)
{
    DiskImage image;
    EXPECT_TRUE(BuildImage(disk, image));
    std::vector<uint8_t> bytes = image.ToBytes();
    if (keepBytes != 0 && keepBytes < bytes.size())
        bytes.resize(keepBytes);
    return bytes;
}

DiskDescription OneSample(SampleDescription sample)
{
    DiskDescription disk;
    disk.partitions = {
        PartitionDescription{{VolumeDescription{"V", 1, {MakeSample(sample)}, {}}}, {}}};
    return disk;
}

// A header whose word count is the largest 32-bit number.
std::vector<uint8_t> ClaimsAllWords()
{
    return disk_fuzz::MakeInput(512,
                                Build(OneSample({"ALL", 60, 0, 44100, {1, 2, 3}, 0xFFFFFFFFu})));
}

// 128 entries of 16 MB each, all at the directory's own unit, on a device
// that ends right behind the directory.
std::vector<uint8_t> EveryEntryAtOneHugeFile()
{
    VolumeDescription volume{"V", 1, {}, {}};
    for (int i = 0; i < 128; ++i) {
        FileDescription file = MakeProgram("HUGE");
        file.type = kSampleType;
        file.size = 0xFFFFFF;
        file.position = 1;
        volume.files.push_back(file);
    }
    DiskDescription disk;
    disk.partitions = {PartitionDescription{{volume}, {}}};
    return disk_fuzz::MakeInput(2048, Build(disk, 2 * kUnitBytes));
}

std::vector<uint8_t> WithBlockLength(uint32_t blockLength)
{
    return disk_fuzz::MakeInput(blockLength,
                                Build(OneSample({"S", 60, 0, 44100, {1, 2, 3, 4}, {}})));
}

// The first partition claims almost the whole 16-bit range of units.
std::vector<uint8_t> PartitionPastTheDevice()
{
    DiskDescription disk = OneSample({"S", 60, 0, 44100, {1, 2, 3, 4}, {}});
    disk.partitions[0].sizeUnits = 0xFFFE;
    disk.tableEnd.reset();
    return disk_fuzz::MakeInput(512, Build(disk));
}

// Commands 5 to 12 fail with a read error: the file directory is the fifth.
std::vector<uint8_t> ReadErrorsMidWalk()
{
    std::vector<uint8_t> input = WithBlockLength(512);
    input[1] = 5;  // first failing command
    input[2] = 7;  // eight in a row
    input[3] = 5;  // 3/11/00, unrecovered read error
    return input;
}

struct HostileCase {
    const char* name;
    std::vector<uint8_t> (*make)();
    int opened;
    int partitions;
    int volumes;
    int files;
    int headers;
};

class HostileDisks : public FakeDiskTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileDisks, AreWalkedToTheEndWithoutReadingOutsideABuffer)
{
    const HostileCase& c = GetParam();
    const std::vector<uint8_t> input = c.make();
    disk_fuzz::DeviceSetup setup;
    ASSERT_TRUE(disk_fuzz::ParseInput(input.data(), input.size(), setup));
    AddDevice(setup.blockLength,
              std::vector<uint8_t>(setup.device, setup.device + setup.deviceSize));
    CAkaiDisk& disk = Disk();
    if (setup.failCommand != 0) {
        fake_aspi::Script pass;
        pass.times = static_cast<int>(setup.failCommand - 1);
        fake_aspi::AddScript(pass);
        fake_aspi::Script fail;
        fail.times = static_cast<int>(setup.failTimes);
        fail.outcome = fake_aspi::CheckCondition(setup.senseKey, setup.asc, setup.ascq);
        fake_aspi::AddScript(fail);
    }

    ASSERT_EQ(disk.OpenDevice(0), c.opened);
    if (!c.opened)
        return;
    int visits = 0;
    const disk_fuzz::WalkSummary summary =
        disk_fuzz::WalkDisk(disk, [&] { return ++visits < 5000; });
    EXPECT_FALSE(summary.stopped);
    EXPECT_EQ(summary.partitions, c.partitions);
    EXPECT_EQ(summary.volumes, c.volumes);
    EXPECT_EQ(summary.files, c.files);
    EXPECT_EQ(summary.headers, c.headers);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileDisks,
    ::testing::Values(
        HostileCase{"HeaderClaimsAllWords", ClaimsAllWords, 1, 1, 1, 1, 1},
        HostileCase{"EveryEntryAtOneHugeFile", EveryEntryAtOneHugeFile, 1, 1, 1, 128, 128},
        // One-byte blocks cannot hold the two bytes of a partition size.
        HostileCase{"BlockLengthOne", [] { return WithBlockLength(1); }, 1, 0, 0, 0, 0},
        // Blocks of three bytes make units of 8190: the second partition
        // falls on zeros, so its size 0 repeats it up to the limit, and the
        // file directory is read two bytes early, where no entry has a type.
        HostileCase{"BlockLengthThree", [] { return WithBlockLength(3); }, 1, 26, 1, 0, 0},
        // Read one block at a time for the table; too long for an area.
        HostileCase{"BlockLength16385", [] { return WithBlockLength(16385); }, 1, 1, 0, 0, 0},
        HostileCase{"NoBlockLength", [] { return WithBlockLength(0); }, 1, 0, 0, 0, 0},
        HostileCase{"PartitionPastTheDevice", PartitionPastTheDevice, 1, 1, 1, 1, 1},
        HostileCase{"ReadErrorsMidWalk", ReadErrorsMidWalk, 1, 1, 1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
