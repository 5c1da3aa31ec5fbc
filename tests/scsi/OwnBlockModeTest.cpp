// The bus beside a provider without buffer entry points: one block of its own
// holds the request block with the data area right behind it.
#include <cstring>

#include "scsi/AspiBus.h"
#include "tests/scsi/FakeAspiFixture.h"

namespace {

// The own block is exactly one request block followed by a 131072-byte data area.
static_assert(CAspiBus::kOwnBlockBytes == sizeof(SRB_ExecSCSICmd) + 131072);

class OwnBlockModeTest : public FakeAspiTest {};

TEST_F(OwnBlockModeTest, RequestBlockLeadsTheBlockAndTheDataAreaFollowsIt)
{
    // The test only holds when the fake offers no buffer entry points, so that the bus falls back
    // to its own block.
    ASSERT_FALSE(fake_aspi::OffersBufferEntryPoints());
    OneDisk();
    CAspiBus bus;
    ASSERT_EQ(bus.IsAspiLoaded(), 1);
    EXPECT_EQ(bus.m_useAspiBuffer, 0);
    EXPECT_EQ(bus.m_getBuffer, nullptr);

    bus.m_transferLength = 128;
    SRB_ExecSCSICmd* request = bus.PrepareCommand(0, 0x48, 0, 0, 0x12);
    ASSERT_NE(request, nullptr);
    ASSERT_NE(bus.m_ownBlock, nullptr);
    // The request block sits at the very start of the own block, the transfer buffer begins right
    // after it, and the request points at that buffer.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(request), bus.m_ownBlock);
    EXPECT_EQ(bus.m_transferBuffer, bus.m_ownBlock + sizeof(SRB_ExecSCSICmd));
    EXPECT_EQ(request->SRB_BufPointer, bus.m_transferBuffer);

    // The whole data area belongs to the block (AddressSanitizer checks the
    // far end).
    bus.m_transferBuffer[CAspiBus::kDataAreaBytes - 1] = 0x5A;
    EXPECT_EQ(bus.m_transferBuffer[CAspiBus::kDataAreaBytes - 1], 0x5A);

    // 128 is the INQUIRY allocation length; the reply's bytes 8 to 15, the vendor field, are
    // checked where they land in the own data area.
    request->CDBByte[4] = 128;
    ASSERT_EQ(bus.ExecuteCommand(), SS_COMP);
    EXPECT_EQ(fake_aspi::ExecRequests().at(0).buffer, bus.m_transferBuffer);
    EXPECT_EQ(std::memcmp(bus.m_transferBuffer + 8, "FAKE    ", 8), 0);
}

// The data area is larger than any transfer may be, yet PrepareCommand still refuses one byte over
// kMaxTransfer.
TEST_F(OwnBlockModeTest, LargestTransferIsTheSameDespiteTheRoomyBlock)
{
    OneDisk();
    CAspiBus bus;
    bus.m_transferLength = CAspiBus::kMaxTransfer;
    EXPECT_NE(bus.PrepareCommand(0, 0x48, 0, 0, 0x28), nullptr);
    bus.m_transferLength = CAspiBus::kMaxTransfer + 1;
    EXPECT_EQ(bus.PrepareCommand(0, 0x48, 0, 0, 0x28), nullptr);
}

// A scan and a vendor query give the same results when requests and replies travel through the own
// block.
TEST_F(OwnBlockModeTest, ScanAndReadWorkThroughTheOwnBlock)
{
    fake_aspi::SetAdapters({8});
    fake_aspi::Device disk = DeviceAt(0, 2, 0);
    disk.inquiry = fake_aspi::MakeInquiry(0x05, "VND", "CD DRIVE", "2.00");
    fake_aspi::AddDevice(disk);

    CAspiBus bus;
    EXPECT_EQ(bus.ScanDevices(), 255);
    ASSERT_EQ(bus.GetDeviceCount(), 1);
    char vendor[9];
    ASSERT_EQ(bus.GetVendorId(vendor), 1);
    EXPECT_STREQ(vendor, "VND     ");
}

}  // namespace
