// Preparing the request block: what it holds, the transfer limit and the
// CDB length by opcode group.
#include <cstddef>
#include <cstring>
#include <vector>

#include "scsi/AspiBus.h"
#include "tests/scsi/FakeAspiFixture.h"

namespace {

// Each test starts with buffers allocated by one PrepareCommand and then filled with 0xAA, so any
// byte that was not reset is visible.
class PrepareCommandTest : public FakeAspiTest {
protected:
    void SetUp() override
    {
        FakeAspiTest::SetUp();
        OneDisk();
        // Allocate, then dirty the block and the data area so that every
        // byte PrepareCommand leaves alone shows.
        ASSERT_NE(bus.PrepareCommand(0, 0, 0, 0, 0), nullptr);
        std::memset(bus.m_srb, 0xAA, sizeof(SRB_ExecSCSICmd));
        std::memset(bus.m_transferBuffer, 0xAA, CAspiBus::kMaxTransfer);
    }

    // True when each byte of the request block is zero, padding included.
    bool BlockIsAllZero() const
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(bus.m_srb);
        for (size_t i = 0; i < sizeof(SRB_ExecSCSICmd); ++i)
            if (bytes[i] != 0)
                return false;
        return true;
    }

    CAspiBus bus;
};

// memcmp against a zero-initialised block with only the expected fields set checks every byte at
// once: a field left at 0xAA fails, and so does one set that should be zero. Opcode 0x28 gives a
// 10-byte CDB.
TEST_F(PrepareCommandTest, SetsTheNamedFieldsAndZeroesTheRest)
{
    bus.m_transferLength = 1536;
    SRB_ExecSCSICmd* request = bus.PrepareCommand(1, 0x48, 5, 3, 0x28);
    ASSERT_NE(request, nullptr);

    SRB_ExecSCSICmd expected{};
    expected.SRB_Cmd = SC_EXEC_SCSI_CMD;
    expected.SRB_HaId = 1;
    expected.SRB_Flags = 0x48;
    expected.SRB_Target = 5;
    expected.SRB_Lun = 3;
    expected.SRB_BufLen = 1536;
    expected.SRB_BufPointer = bus.m_transferBuffer;
    expected.SRB_SenseLen = 14;
    expected.SRB_CDBLen = 10;
    expected.CDBByte[0] = 0x28;
    EXPECT_EQ(std::memcmp(request, &expected, sizeof expected), 0);
}

// Only m_transferLength bytes are cleared: bytes 0 and 15 of a 16-byte transfer are zero, and byte
// 16 keeps the fill.
TEST_F(PrepareCommandTest, ClearsExactlyTheBytesToBeTransferred)
{
    bus.m_transferLength = 16;
    ASSERT_NE(bus.PrepareCommand(0, 0x48, 0, 0, 0x12), nullptr);
    EXPECT_EQ(bus.m_transferBuffer[0], 0);
    EXPECT_EQ(bus.m_transferBuffer[15], 0);
    EXPECT_EQ(bus.m_transferBuffer[16], 0xAA);
}

// 32768 bytes is the largest accepted length, and its last byte, 32767, is cleared too.
TEST_F(PrepareCommandTest, PreparesTheLargestTransfer)
{
    bus.m_transferLength = 32768;
    SRB_ExecSCSICmd* request = bus.PrepareCommand(0, 0x48, 0, 0, 0x28);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->SRB_BufLen, 32768u);
    EXPECT_EQ(bus.m_transferBuffer[32767], 0);
}

// One byte over the limit returns null, yet the request block is still zeroed, so no earlier
// fields remain in it.
TEST_F(PrepareCommandTest, RefusesOneByteMoreAndLeavesTheBlockZeroed)
{
    bus.m_transferLength = 32769;
    EXPECT_EQ(bus.PrepareCommand(0, 0x48, 0, 0, 0x28), nullptr);
    EXPECT_TRUE(BlockIsAllZero());
    EXPECT_EQ(bus.m_transferBuffer[0], 0xAA);  // the data area is not touched

    // Nothing of a refused request can be sent afterwards.
    EXPECT_EQ(bus.ExecuteCommand(), 255);
    EXPECT_TRUE(fake_aspi::ExecRequests().empty());
}

// 0xA8 lies in the group 0xA0 to 0xBF and so gets a 12-byte CDB in the request.
TEST_F(PrepareCommandTest, CarriesTheCdbLengthOfTheOpcode)
{
    ASSERT_NE(bus.PrepareCommand(0, 0x48, 0, 0, 0xA8), nullptr);
    EXPECT_EQ(bus.m_srb->SRB_CDBLen, 12);
}

struct CdbLengthCase {
    uint8_t opcode;
    uint8_t length;
};

class CdbLengthTest : public ::testing::TestWithParam<CdbLengthCase> {};

// The cases take both ends of each group of 32 opcodes: 0x00–0x1F give 6, 0x20–0x5F give 10,
// 0x80–0x9F give 16 and 0xA0–0xBF give 12, while 0x60–0x7F and 0xC0–0xFF give 0.
TEST_P(CdbLengthTest, FollowsTheOpcodeGroup)
{
    EXPECT_EQ(CAspiBus::CdbLengthForOpcode(GetParam().opcode), GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, CdbLengthTest,
    ::testing::Values(CdbLengthCase{0x00, 6}, CdbLengthCase{0x12, 6}, CdbLengthCase{0x1F, 6},
                      CdbLengthCase{0x20, 10}, CdbLengthCase{0x25, 10}, CdbLengthCase{0x28, 10},
                      CdbLengthCase{0x3F, 10}, CdbLengthCase{0x40, 10}, CdbLengthCase{0x5F, 10},
                      CdbLengthCase{0x60, 0}, CdbLengthCase{0x7F, 0}, CdbLengthCase{0x80, 16},
                      CdbLengthCase{0x88, 16}, CdbLengthCase{0x9F, 16}, CdbLengthCase{0xA0, 12},
                      CdbLengthCase{0xA8, 12}, CdbLengthCase{0xBF, 12}, CdbLengthCase{0xC0, 0},
                      CdbLengthCase{0xDF, 0}, CdbLengthCase{0xE0, 0}, CdbLengthCase{0xFF, 0}));

}  // namespace
