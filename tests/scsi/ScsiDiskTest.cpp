// The current device as a block device: READ CAPACITY and READ(10).
#include <cstring>
#include <vector>

#include "scsi/ScsiDisk.h"
#include "tests/scsi/FakeAspiFixture.h"

namespace {

// Every test uses one disk at adapter 0, target 2, LUN 1, so a request with wrong target or LUN
// fields shows up.
class ScsiDiskTest : public FakeAspiTest {
protected:
    // One disk at 0/2/1, scanned and current.
    void ScanOneDisk(uint32_t blockSize, uint32_t blockCount, std::vector<uint8_t> contents = {})
    {
        fake_aspi::SetAdapters({8});
        fake_aspi::Device device = DeviceAt(0, 2, 1);
        device.blockSize = blockSize;
        device.blockCount = blockCount;
        device.contents = std::move(contents);
        fake_aspi::AddDevice(device);
        ASSERT_EQ(disk.ScanDevices(), 255);
        ASSERT_EQ(disk.GetDeviceCount(), 1);
        // The scan's own requests are cleared, so each test counts only the commands it sends.
        fake_aspi::ClearRequests();
    }

    CScsiDisk disk;
};

// The 8-byte reply holds the last block address in bytes 0 to 3 and the block length in bytes 4 to
// 7, both big-endian. 0x13000 blocks give the last address 0x12FFF (00 01 2F FF), 2048 gives 00 00
// 08 00, and m_blockSize takes the second field.
TEST_F(ScsiDiskTest, ReadCapacityTakesTheBlockLengthFromBytesFourToSeven)
{
    ScanOneDisk(2048, 0x13000);
    EXPECT_EQ(disk.ReadCapacity(), SS_COMP);
    EXPECT_EQ(disk.m_blockSize, 2048);

    const uint8_t expected[8] = {0x00, 0x01, 0x2F, 0xFF, 0x00, 0x00, 0x08, 0x00};
    EXPECT_EQ(std::memcmp(disk.m_transferBuffer, expected, sizeof expected), 0);
    const auto sent = fake_aspi::ExecRequests();
    ASSERT_EQ(sent.size(), 1u);
    // The CDB has ten bytes, all zero after the opcode, and the reply length is 8.
    EXPECT_EQ(sent[0].Cdb(), (std::vector<uint8_t>{0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(sent[0].length, 8u);
    EXPECT_EQ(sent[0].flags, 0x48);
    EXPECT_EQ(sent[0].target, 2);
    EXPECT_EQ(sent[0].lun, 1);
}

// A failed READ CAPACITY sets m_blockSize to 0 rather than keeping the 512 from the earlier
// success, and the CHECK CONDITION's sense lands in m_lastSense.
TEST_F(ScsiDiskTest, AFailedReadCapacityClearsAnEarlierBlockLength)
{
    ScanOneDisk(512, 100);
    ASSERT_EQ(disk.ReadCapacity(), SS_COMP);
    ASSERT_EQ(disk.m_blockSize, 512);

    fake_aspi::AddScript({.opcode = 0x25, .outcome = fake_aspi::CheckCondition(6, 0x28, 0x00)});
    EXPECT_EQ(disk.ReadCapacity(), SS_ERR);
    EXPECT_EQ(disk.m_blockSize, 0);
    EXPECT_EQ(disk.m_lastSense, 0x2800);
}

// READ(10) carries the block address in CDB bytes 2 to 5 and the count in bytes 7 and 8, most
// significant first. 0x10203 gives 00 01 02 03, 3 gives 00 03, and the length is 3 × 512 = 1536.
TEST_F(ScsiDiskTest, ReadBlocksSendsAddressAndCountBigEndian)
{
    ScanOneDisk(512, 0x20000);
    ASSERT_EQ(disk.ReadCapacity(), SS_COMP);
    fake_aspi::ClearRequests();

    EXPECT_EQ(disk.ReadBlocks(0x10203, 3), SS_COMP);
    EXPECT_EQ(disk.m_transferLength, 1536u);
    const auto sent = fake_aspi::ExecRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Cdb(), (std::vector<uint8_t>{0x28, 0, 0, 1, 2, 3, 0, 0, 3, 0}));
    EXPECT_EQ(sent[0].length, 1536u);
    EXPECT_EQ(sent[0].flags, 0x48);
}

TEST_F(ScsiDiskTest, ReadBlocksDeliversTheBlocksInOrder)
{
    // Adding i / 512 makes each block differ; i * 7 alone repeats every 256 bytes, so every
    // 512-byte block would look alike and a read from the wrong block would still match.
    std::vector<uint8_t> medium(8 * 512);
    for (size_t i = 0; i < medium.size(); ++i)
        medium[i] = static_cast<uint8_t>(i * 7 + i / 512);
    ScanOneDisk(512, 8, medium);
    ASSERT_EQ(disk.ReadCapacity(), SS_COMP);

    ASSERT_EQ(disk.ReadBlocks(2, 3), SS_COMP);
    // Blocks 2 to 4 arrive in order at the start of the transfer buffer.
    EXPECT_EQ(std::memcmp(disk.m_transferBuffer, medium.data() + 2 * 512, 3 * 512), 0);
}

// Into the caller's memory: the blocks land there, the transfer buffer keeps
// what it held, and the limit of one command holds as for the buffer.
TEST_F(ScsiDiskTest, ReadBlocksIntoDeliversTheBlocksToTheCallersMemory)
{
    std::vector<uint8_t> medium(8 * 512);
    for (size_t i = 0; i < medium.size(); ++i)
        medium[i] = static_cast<uint8_t>(i * 5 + i / 512);
    ScanOneDisk(512, 8, medium);
    ASSERT_EQ(disk.ReadCapacity(), SS_COMP);
    // This copy of what READ CAPACITY left in the transfer buffer shows afterwards that
    // ReadBlocksInto did not write there.
    std::vector<uint8_t> before(disk.m_transferBuffer, disk.m_transferBuffer + 3 * 512);
    fake_aspi::ClearRequests();

    std::vector<uint8_t> destination(3 * 512, 0xEE);
    ASSERT_EQ(disk.ReadBlocksInto(4, 3, destination.data()), SS_COMP);
    EXPECT_EQ(std::memcmp(destination.data(), medium.data() + 4 * 512, 3 * 512), 0);
    EXPECT_EQ(std::memcmp(disk.m_transferBuffer, before.data(), before.size()), 0);
    const auto sent = fake_aspi::ExecRequests();
    ASSERT_EQ(sent.size(), 1u);
    // The request points straight at the caller's memory, not at the transfer buffer.
    EXPECT_EQ(sent[0].buffer, destination.data());
    EXPECT_EQ(sent[0].length, 1536u);

    std::vector<uint8_t> large(65 * 512);
    // 65 blocks of 512 bytes are 33280 bytes, more than the 32768 one command may carry, and a
    // null destination is refused as well; neither sends anything, so only the first request is
    // counted.
    EXPECT_EQ(disk.ReadBlocksInto(0, 65, large.data()), 255);
    EXPECT_EQ(disk.ReadBlocksInto(0, 1, nullptr), 255);
    EXPECT_EQ(fake_aspi::ExecRequests().size(), 1u);
}

struct TransferCase {
    int32_t count;
    uint8_t status;
    size_t sent;
};

class TransferLimitTest : public ScsiDiskTest,
                          public ::testing::WithParamInterface<TransferCase> {};

// With 512-byte blocks, 64 blocks are exactly 32768 bytes and are sent in one command, while 65
// blocks and negative counts are refused before any request.
TEST_P(TransferLimitTest, SendsAtMostThirtyTwoKilobytes)
{
    ScanOneDisk(512, 1000);
    ASSERT_EQ(disk.ReadCapacity(), SS_COMP);
    fake_aspi::ClearRequests();
    EXPECT_EQ(disk.ReadBlocks(0, GetParam().count), GetParam().status);
    EXPECT_EQ(fake_aspi::ExecRequests().size(), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(Counts, TransferLimitTest,
                         ::testing::Values(TransferCase{64, SS_COMP, 1}, TransferCase{65, 255, 0},
                                           // a negative count must not wrap to a small length
                                           TransferCase{-1, 255, 0},
                                           TransferCase{INT32_MIN, 255, 0}));

// 0x10000 × 0x10000 is 2^32 bytes, which a 32-bit product would wrap to 0 and so slip under the
// limit.
TEST_F(ScsiDiskTest, BlockLengthTimesCountThatWrapsIsRefused)
{
    ScanOneDisk(512, 1000);
    disk.m_blockSize = 0x10000;
    EXPECT_EQ(disk.ReadBlocks(0, 0x10000), 255);  // 2^32 bytes, not 0
    EXPECT_TRUE(fake_aspi::ExecRequests().empty());
}

// With no listed device, ReadBlocks and ReadCapacity send nothing and leave m_lastStatus as it
// was, but ReadCapacity still clears m_blockSize.
TEST_F(ScsiDiskTest, WithoutADeviceNothingIsSent)
{
    fake_aspi::SetAdapters({8});
    ASSERT_EQ(disk.ScanDevices(), 255);
    ASSERT_EQ(disk.GetDeviceCount(), 0);
    disk.m_blockSize = 512;
    disk.m_lastStatus = 7;

    EXPECT_EQ(disk.ReadBlocks(0, 1), 255);
    EXPECT_EQ(disk.ReadCapacity(), 255);
    EXPECT_EQ(disk.m_blockSize, 0);
    EXPECT_EQ(disk.m_lastStatus, 7);
    EXPECT_TRUE(fake_aspi::ExecRequests().empty());
}

// The script fails the first two READ CAPACITY commands with sense 0x0401; the third succeeds,
// sets the block length and resets m_lastStatus to 0.
TEST_F(ScsiDiskTest, ScriptedRetriesFailThenSucceed)
{
    ScanOneDisk(2048, 100);
    fake_aspi::AddScript(
        {.opcode = 0x25, .times = 2, .outcome = fake_aspi::CheckCondition(2, 0x04, 0x01)});
    EXPECT_EQ(disk.ReadCapacity(), SS_ERR);
    EXPECT_EQ(disk.m_lastSense, 0x0401);
    EXPECT_EQ(disk.ReadCapacity(), SS_ERR);
    EXPECT_EQ(disk.ReadCapacity(), SS_COMP);
    EXPECT_EQ(disk.m_blockSize, 2048);
    EXPECT_EQ(disk.m_lastStatus, 0);
}

// Blocks 9 and 10 on a ten-block disk cross the end, and the device's sense 0x2100 is kept in
// m_lastSense.
TEST_F(ScsiDiskTest, AReadPastTheEndFailsWithTheDevicesSense)
{
    ScanOneDisk(512, 10);
    ASSERT_EQ(disk.ReadCapacity(), SS_COMP);
    EXPECT_EQ(disk.ReadBlocks(9, 2), SS_ERR);
    EXPECT_EQ(disk.m_lastSense, 0x2100);
}

}  // namespace
