// Finding devices on every adapter, target and LUN, and the current device.
#include <algorithm>
#include <cstring>

#include "scsi/AspiBus.h"
#include "tests/scsi/FakeAspiFixture.h"

namespace {

// The bus is a fixture member, so it exists before SetUp resets the fake provider and before each
// test registers adapters and devices; every scan below reads what was configured after the bus
// was built.
class DeviceScanTest : public FakeAspiTest {
protected:
    CAspiBus bus;
};

// The scan goes by adapter, then target, then LUN, so 0/3/0 is found before 1/0/0 although it was
// added later; the current device after the scan is the last one found, and SelectDevice(0) moves
// back to the first in scan order.
TEST_F(DeviceScanTest, ListsDevicesInScanOrderWithTheCursorOnTheLast)
{
    fake_aspi::SetAdapters({8, 8});
    fake_aspi::AddDevice(DeviceAt(1, 0, 0));  // added first, found second
    fake_aspi::AddDevice(DeviceAt(0, 3, 0));

    // ScanDevices returns 255 whenever the scan stops at its end, also with no adapters or a
    // failed support query; in these tests only a failed inquiry turns that into SS_ERR.
    EXPECT_EQ(bus.ScanDevices(), 255);
    ASSERT_EQ(bus.GetDeviceCount(), 2);
    EXPECT_EQ(bus.GetHostAdapter(), 1);
    EXPECT_EQ(bus.GetTarget(), 0);
    EXPECT_EQ(bus.GetLun(), 0);

    // SelectDevice returns 1 when the index names a listed device and makes that device current.
    ASSERT_EQ(bus.SelectDevice(0), 1);
    EXPECT_EQ(bus.GetHostAdapter(), 0);
    EXPECT_EQ(bus.GetTarget(), 3);
    EXPECT_EQ(bus.GetLun(), 0);

    // After a finished scan the position stands past the last adapter.
    EXPECT_EQ(bus.m_scanAdapter, 2);
}

// One device at a nonzero LUN shows which fields of the INQUIRY request carry which part of the
// address.
TEST_F(DeviceScanTest, SendsTheStandardInquiryForEachDeviceFound)
{
    fake_aspi::SetAdapters({8});
    fake_aspi::AddDevice(DeviceAt(0, 4, 3));
    EXPECT_EQ(bus.ScanDevices(), 255);

    const auto inquiries = fake_aspi::ExecRequests(0x12);
    ASSERT_EQ(inquiries.size(), 1u);
    EXPECT_EQ(inquiries[0].adapter, 0);
    EXPECT_EQ(inquiries[0].target, 4);
    EXPECT_EQ(inquiries[0].lun, 3);  // the LUN travels only in the request block
    EXPECT_EQ(inquiries[0].flags, 0x48);
    EXPECT_EQ(inquiries[0].length, 128u);
    // Byte 4 of the six-byte CDB holds the same 128 as the request's length, and byte 1 stays
    // zero.
    EXPECT_EQ(inquiries[0].Cdb(), (std::vector<uint8_t>{0x12, 0, 0, 0, 128, 0}));
    EXPECT_EQ(bus.GetLun(), 3);
}

// Without a SetAdapters call there is no adapter, so nothing is probed and the current-device
// getters report -1.
TEST_F(DeviceScanTest, WithoutAdaptersTheListIsEmpty)
{
    EXPECT_EQ(bus.ScanDevices(), 255);
    EXPECT_EQ(bus.GetDeviceCount(), 0);
    EXPECT_EQ(bus.GetHostAdapter(), -1);
    EXPECT_TRUE(ProbedAddresses().empty());
}

// The failing status stays in m_lastStatus although ScanDevices itself still returns 255, and the
// device registered at 0/0/0 is never found.
TEST_F(DeviceScanTest, AFailedSupportQueryEndsTheScanAndIsKept)
{
    fake_aspi::SetSupportInfo(231, 2);
    fake_aspi::AddDevice(DeviceAt(0, 0, 0));
    EXPECT_EQ(bus.ScanDevices(), 255);
    EXPECT_EQ(bus.GetDeviceCount(), 0);
    EXPECT_EQ(bus.m_lastStatus, 231);
}

struct TargetCountCase {
    int reported;
    int probed;
};

class TargetCountTest : public DeviceScanTest,
                        public ::testing::WithParamInterface<TargetCountCase> {};

// Reported counts of 8 and 16 are probed as given, while 0 and 32 both fall back to eight targets;
// each target is probed at LUNs 0 to 6, so eight targets give 56 device-type queries in address
// order.
TEST_P(TargetCountTest, ProbesEightOrSixteenTargetsWithLunsZeroToSix)
{
    fake_aspi::SetAdapters({GetParam().reported});
    EXPECT_EQ(bus.ScanDevices(), 255);

    std::vector<std::tuple<int, int, int>> expected;
    for (int target = 0; target < GetParam().probed; ++target)
        for (int lun = 0; lun < 7; ++lun)
            expected.emplace_back(0, target, lun);
    EXPECT_EQ(ProbedAddresses(), expected);
}

INSTANTIATE_TEST_SUITE_P(Reported, TargetCountTest,
                         ::testing::Values(TargetCountCase{8, 8}, TargetCountCase{16, 16},
                                           TargetCountCase{0, 8}, TargetCountCase{32, 8}));

// Target 15, LUN 6 is the very last address probed on a sixteen-target adapter, so a scan loop
// that stops one short fails here.
TEST_F(DeviceScanTest, FindsTheLastTargetOfASixteenTargetAdapter)
{
    fake_aspi::SetAdapters({16});
    fake_aspi::AddDevice(DeviceAt(0, 15, 6));
    EXPECT_EQ(bus.ScanDevices(), 255);
    ASSERT_EQ(bus.GetDeviceCount(), 1);
    EXPECT_EQ(bus.GetTarget(), 15);
    EXPECT_EQ(bus.GetLun(), 6);
}

// A device at LUN 7 lies outside the probed LUNs 0 to 6, so it is not listed and no query is made
// at LUN 7.
TEST_F(DeviceScanTest, NeverProbesLunSeven)
{
    fake_aspi::SetAdapters({8});
    fake_aspi::AddDevice(DeviceAt(0, 2, 7));
    EXPECT_EQ(bus.ScanDevices(), 255);
    EXPECT_EQ(bus.GetDeviceCount(), 0);
    const auto probed = ProbedAddresses();
    EXPECT_TRUE(std::none_of(probed.begin(), probed.end(),
                             [](const auto& address) { return std::get<2>(address) == 7; }));
}

// When adapter 0's inquiry fails, none of its targets are probed and the scan goes on with adapter
// 1, where the only listed device lies.
TEST_F(DeviceScanTest, SkipsAnAdapterWhoseInquiryFails)
{
    fake_aspi::SetAdapters({8, 8});
    fake_aspi::FailAdapterInquiry(0);
    fake_aspi::AddDevice(DeviceAt(0, 0, 0));
    fake_aspi::AddDevice(DeviceAt(1, 1, 0));
    EXPECT_EQ(bus.ScanDevices(), 255);
    ASSERT_EQ(bus.GetDeviceCount(), 1);
    EXPECT_EQ(bus.GetHostAdapter(), 1);
    const auto probed = ProbedAddresses();
    EXPECT_TRUE(std::none_of(probed.begin(), probed.end(),
                             [](const auto& address) { return std::get<0>(address) == 0; }));
}

// SetDeviceTypePending(2) leaves the first two device-type queries at 0/0/0 pending and answers
// the third, so that address is asked three times before the scan moves on to LUN 1.
TEST_F(DeviceScanTest, AsksAPendingDeviceTypeQueryAgainUntilItIsAnswered)
{
    fake_aspi::SetAdapters({8});
    fake_aspi::AddDevice(DeviceAt(0, 0, 0));
    fake_aspi::SetDeviceTypePending(2);
    EXPECT_EQ(bus.ScanDevices(), 255);
    EXPECT_EQ(bus.GetDeviceCount(), 1);

    const auto probed = ProbedAddresses();
    ASSERT_GE(probed.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(probed[i], std::make_tuple(0, 0, 0));
    EXPECT_EQ(probed[3], std::make_tuple(0, 0, 1));
}

// A CHECK CONDITION scripted on the INQUIRY at 0/2 stops the whole scan with SS_ERR: the device at
// target 1 stays listed, while the one at target 2 and everything on adapter 1 are dropped or
// never reached.
TEST_F(DeviceScanTest, AFailedInquiryEndsTheScanAndKeepsTheDevicesBefore)
{
    fake_aspi::SetAdapters({8, 8});
    fake_aspi::AddDevice(DeviceAt(0, 1, 0));
    fake_aspi::AddDevice(DeviceAt(0, 2, 0));
    fake_aspi::AddDevice(DeviceAt(1, 0, 0));
    fake_aspi::AddScript({.opcode = 0x12,
                          .adapter = 0,
                          .target = 2,
                          .outcome = fake_aspi::CheckCondition(2, 0x04, 0x01)});

    EXPECT_EQ(bus.ScanDevices(), SS_ERR);
    ASSERT_EQ(bus.GetDeviceCount(), 1);
    EXPECT_EQ(bus.GetTarget(), 1);
    EXPECT_EQ(bus.m_lastStatus, SS_ERR);
    // m_lastSense packs the ASC in the high byte and the ASCQ in the low byte, so ASC 0x04 with
    // ASCQ 0x01 gives 0x0401.
    EXPECT_EQ(bus.m_lastSense, 0x0401);
    // Nothing behind the failed device was probed.
    EXPECT_EQ(ProbedAddresses().back(), std::make_tuple(0, 2, 0));
}

// StartScan stops at the first device found and returns SS_COMP; each ScanNext continues from the
// LUN after the current device and returns 255 once nothing more is found.
TEST_F(DeviceScanTest, ScanNextResumesWithTheFollowingLun)
{
    fake_aspi::SetAdapters({8});
    fake_aspi::AddDevice(DeviceAt(0, 0, 0));
    fake_aspi::AddDevice(DeviceAt(0, 0, 1));
    EXPECT_EQ(bus.StartScan(), SS_COMP);
    EXPECT_EQ(bus.GetLun(), 0);
    EXPECT_EQ(bus.ScanNext(), SS_COMP);
    EXPECT_EQ(bus.GetLun(), 1);
    EXPECT_EQ(bus.ScanNext(), 255);
    EXPECT_EQ(bus.GetDeviceCount(), 2);

    // A new scan replaces the list whole.
    EXPECT_EQ(bus.StartScan(), SS_COMP);
    // The count is 1, not 2, because StartScan again stops at the first device, 0/0/0.
    EXPECT_EQ(bus.GetDeviceCount(), 1);
}

// An index past the end of the three devices returns 0 and leaves the last one current; a negative
// index selects the first and returns 1.
TEST_F(DeviceScanTest, SelectDeviceStopsOnTheLastAndTakesNegativeAsTheFirst)
{
    fake_aspi::SetAdapters({8});
    for (uint8_t target : {1, 3, 5})
        fake_aspi::AddDevice(DeviceAt(0, target, 0));
    ASSERT_EQ(bus.ScanDevices(), 255);
    ASSERT_EQ(bus.GetDeviceCount(), 3);

    EXPECT_EQ(bus.SelectDevice(5), 0);
    EXPECT_EQ(bus.GetTarget(), 5);
    EXPECT_EQ(bus.SelectDevice(-1), 1);
    EXPECT_EQ(bus.GetTarget(), 1);
    EXPECT_EQ(bus.SelectDevice(1), 1);
    EXPECT_EQ(bus.GetTarget(), 3);
}

// Before any scan the list is empty: each getter answers 0 or -1, and the text getters write
// nothing into the caller's buffer, which the 'x' fill shows.
TEST_F(DeviceScanTest, DeviceQueriesWithoutAListGiveNothing)
{
    char text[17];
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(bus.GetDeviceCount(), 0);
    EXPECT_EQ(bus.SelectDevice(0), 0);
    EXPECT_EQ(bus.GetHostAdapter(), -1);
    EXPECT_EQ(bus.GetTarget(), -1);
    EXPECT_EQ(bus.GetLun(), -1);
    EXPECT_EQ(bus.GetVendorId(text), 0);
    EXPECT_EQ(bus.GetProductId(text), 0);
    EXPECT_EQ(text[0], 'x');
}

// Vendor and product come out as their full fields, 8 and 16 characters padded with spaces,
// followed by a terminating zero, so 9 and 17 bytes are enough and the byte after each stays
// untouched.
TEST_F(DeviceScanTest, IdentificationKeepsTheTrailingSpaces)
{
    fake_aspi::SetAdapters({8});
    fake_aspi::Device drive = DeviceAt(0, 0, 0);
    drive.inquiry = fake_aspi::MakeInquiry(0x05, "ABC", "CD-ROM DRIVE", "1.0");
    fake_aspi::AddDevice(drive);
    ASSERT_EQ(bus.ScanDevices(), 255);

    char vendor[10];
    char product[18];
    std::memset(vendor, 'x', sizeof vendor);
    std::memset(product, 'x', sizeof product);
    ASSERT_EQ(bus.GetVendorId(vendor), 1);
    ASSERT_EQ(bus.GetProductId(product), 1);
    EXPECT_EQ(std::string(vendor), "ABC     ");
    EXPECT_EQ(std::string(product), "CD-ROM DRIVE    ");
    EXPECT_EQ(vendor[9], 'x');  // nothing written past the terminating zero
    EXPECT_EQ(product[17], 'x');
}

}  // namespace
