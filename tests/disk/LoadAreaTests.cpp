// The area reader over the fake provider: how a read is split into commands,
// what it refuses, and what a failing command mid-way leaves behind.
#include <climits>
#include <cstring>
#include <vector>

#include "tests/disk/FakeDiskFixture.h"

namespace {

// Bytes that differ from block to block, so a misplaced block shows.
std::vector<uint8_t> Pattern(size_t size)
{
    // Byte i is (7i + i/512) mod 256. Because 7 * 512 = 3584 is a multiple of 256, the block
    // number i/512 is what makes blocks differ: byte 512 is 1 while byte 0 is 0.
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>((i * 7 + i / 512) & 0xFF);
    return bytes;
}

using ReadList = std::vector<std::pair<uint32_t, uint32_t>>;

// 100000 bytes round up to 196 blocks of 512, since 195 blocks hold only 99840. They are read in
// commands of at most 63 blocks: 63, 63, 63 and 7. The returned size and m_areaSize are the
// rounded 100352 bytes.
TEST_F(FakeDiskTest, LoadAreaSplitsIntoCommandsOfSixtyThreeSmallBlocks)
{
    const std::vector<uint8_t> contents = Pattern(200 * 512);
    AddDevice(512, contents);
    CAkaiDisk& disk = Disk();
    ASSERT_EQ(disk.OpenDevice(0), 1);
    // Requests made by OpenDevice are cleared, so Reads() lists only the area's commands.
    fake_aspi::ClearRequests();

    ASSERT_EQ(disk.LoadArea(0, 100000), 196u * 512);
    EXPECT_EQ(Reads(), (ReadList{{0, 63}, {63, 63}, {126, 63}, {189, 7}}));
    EXPECT_EQ(disk.m_areaSize, 196u * 512);
    EXPECT_EQ(std::memcmp(disk.m_area.get(), contents.data(), 196 * 512), 0);
}

// 3072 bytes need two 2048-byte blocks, so 4096 bytes come from block 5 in a single command.
TEST_F(FakeDiskTest, LoadAreaReadsTwoLargeBlocksInOneCommand)
{
    const std::vector<uint8_t> contents = Pattern(10 * 2048);
    AddDevice(2048, contents);
    CAkaiDisk& disk = Disk();
    ASSERT_EQ(disk.OpenDevice(0), 1);
    fake_aspi::ClearRequests();

    ASSERT_EQ(disk.LoadArea(5, 3072), 4096u);
    EXPECT_EQ(Reads(), (ReadList{{5, 2}}));
    EXPECT_EQ(std::memcmp(disk.m_area.get(), contents.data() + 5 * 2048, 4096), 0);
}

// A zero-byte load returns 0, sends nothing, and leaves the earlier area's pointer and 512-byte
// size in place.
TEST_F(FakeDiskTest, LoadAreaOfNothingKeepsTheFormerArea)
{
    AddDevice(512, Pattern(4096));
    CAkaiDisk& disk = Disk();
    ASSERT_EQ(disk.OpenDevice(0), 1);
    ASSERT_EQ(disk.LoadArea(1, 512), 512u);
    const uint8_t* area = disk.m_area.get();
    fake_aspi::ClearRequests();

    EXPECT_EQ(disk.LoadArea(2, 0), 0u);
    EXPECT_EQ(disk.m_area.get(), area);
    EXPECT_EQ(disk.m_areaSize, 512u);
    EXPECT_TRUE(Reads().empty());
}

// Without OpenDevice, no command is sent, 0 is returned and no area is allocated.
TEST_F(FakeDiskTest, LoadAreaWithoutAnOpenedDeviceFails)
{
    AddDevice(512, Pattern(4096));
    CAkaiDisk& disk = Disk();
    fake_aspi::ClearRequests();
    EXPECT_EQ(disk.LoadArea(0, 512), 0u);
    EXPECT_EQ(disk.m_area, nullptr);
    EXPECT_TRUE(Reads().empty());
}

// A block size and the bytes asked for, with the bytes and number of commands the load should
// give; 0 and 0 mean refused.
struct LongBlockCase {
    uint32_t blockSize;
    uint32_t bytes;
    uint32_t expectedBytes;
    size_t expectedCommands;
};

class LoadAreaLongBlocks : public FakeDiskTest,
                           public ::testing::WithParamInterface<LongBlockCase> {};

TEST_P(LoadAreaLongBlocks, ReadOneBlockPerCommandOrRefuse)
{
    const LongBlockCase c = GetParam();
    AddDevice(c.blockSize, Pattern(4 * c.blockSize));
    CAkaiDisk& disk = Disk();
    ASSERT_EQ(disk.OpenDevice(0), 1);
    fake_aspi::ClearRequests();
    EXPECT_EQ(disk.LoadArea(0, c.bytes), c.expectedBytes);
    EXPECT_EQ(Reads().size(), c.expectedCommands);
}

// 20000 bytes on 8192-byte blocks round up to 3 blocks read in one command, while 3 blocks of
// 16384 take one command each. 16385-byte and 65536-byte blocks are refused, even for 100 bytes.
INSTANTIATE_TEST_SUITE_P(Cases, LoadAreaLongBlocks,
                         ::testing::Values(LongBlockCase{8192, 20000, 3 * 8192, 1},
                                           LongBlockCase{16384, 40000, 3 * 16384, 3},
                                           LongBlockCase{16385, 40000, 0, 0},
                                           LongBlockCase{65536, 100, 0, 0}));

// A start at INT32_MAX that needs two blocks, and a negative start, are both refused before any
// command.
TEST_F(FakeDiskTest, LoadAreaRefusesBlocksBeyondThirtyTwoBits)
{
    AddDevice(512, Pattern(4096));
    CAkaiDisk& disk = Disk();
    ASSERT_EQ(disk.OpenDevice(0), 1);
    fake_aspi::ClearRequests();
    EXPECT_EQ(disk.LoadArea(INT32_MAX, 513), 0u);
    EXPECT_EQ(disk.LoadArea(-1, 512), 0u);
    EXPECT_TRUE(Reads().empty());
}

// The first two READ(10) commands of the load pass, and the third fails with sense key 3 and ASC
// 0x11. The load then returns 0 and frees even the area of the earlier load. It stops after those
// 3 commands and keeps the sense as 0x1100: ASC in the high byte, ASCQ in the low.
TEST_F(FakeDiskTest, AReadErrorMidWayFreesTheAreaAndStops)
{
    AddDevice(512, Pattern(200 * 512));
    CAkaiDisk& disk = Disk();
    ASSERT_EQ(disk.OpenDevice(0), 1);
    ASSERT_GT(disk.LoadArea(0, 512), 0u);
    fake_aspi::ClearRequests();
    PassNext(kRead10, 2);
    FailNext(kRead10, 1, 3, 0x11, 0x00);

    EXPECT_EQ(disk.LoadArea(0, 100000), 0u);
    EXPECT_EQ(disk.m_area, nullptr);
    EXPECT_EQ(disk.m_areaSize, 0u);
    EXPECT_EQ(Reads().size(), 3u);
    EXPECT_EQ(disk.m_lastSense, 0x1100);
}

}  // namespace
