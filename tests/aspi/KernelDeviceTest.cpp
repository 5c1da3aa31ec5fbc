// The kernel's SCSI devices as the provider finds them in sysfs, and what it
// does with one it may not open or one that is no pass-through device.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "FakeSysfsTree.h"
#include "ProviderHarness.h"
#include "TempFolder.h"
#include "aspi/SgDevice.h"
#include "aspi/SysfsScan.h"

namespace {

// Host 2: a disk at target 0 and a CD-ROM drive at target 9.
// Host 3: only addresses the bus's scan cannot reach (target 16, LUN 7).
// Host 5: a device whose node is missing, and one without the sg driver,
// reachable through its block node.
class KernelDevices : public testing::Test {
protected:
    void SetUp() override
    {
        m_tree.AddHost(2, "virtio_scsi");
        m_tree.AddHost(3, "far_away");
        m_tree.AddHost(5, "usb-storage");
        m_tree.AddDevice({"2:0:0:0", "sg0", "sda", 0, "QEMU", "QEMU HARDDISK", "2.5+", true});
        m_tree.AddDevice({"2:0:9:0", "sg1", "sr0", 5, "QEMU", "QEMU CD-ROM", "2.5+", true});
        m_tree.AddDevice({"3:0:16:0", "sg2", "", 0, "FAR", "TARGET SIXTEEN", "1", true});
        m_tree.AddDevice({"3:0:1:7", "sg3", "", 0, "FAR", "LUN SEVEN", "1", true});
        m_tree.AddDevice({"5:0:0:0", "sg4", "", 5, "LOCKED", "DRIVE", "9.99", false});
        m_tree.AddDevice({"5:0:2:1", "", "sdb", 0, "BLOCK", "ONLY", "0.1", true});
        m_tree.AddDevice({"5:0:3:0", "", "", 13, "NO", "NODE", "1", true});
    }

    TempFolder m_folder;
    FakeSysfsTree m_tree{m_folder.Path()};
};

std::string Address(const aspi::SysfsScsiDevice& d)
{
    return std::to_string(d.host) + ":" + std::to_string(d.channel) + ":" +
           std::to_string(d.target) + ":" + std::to_string(d.lun);
}

uint8_t TargetCount(ProviderHarness& harness, uint8_t adapter, std::string* identifier = nullptr)
{
    SRB_HAInquiry inquiry{};
    inquiry.SRB_Cmd = SC_HA_INQUIRY;
    inquiry.SRB_HaId = adapter;
    if (harness.Provider().Send(&inquiry) != SS_COMP)
        return 0;
    if (identifier != nullptr)
        *identifier = reinterpret_cast<const char*>(inquiry.HA_Identifier);
    return inquiry.HA_Unique[3];
}

uint8_t DeviceTypeAt(ProviderHarness& harness, uint8_t adapter, uint8_t target, uint8_t lun)
{
    SRB_GDEVBlock query{};
    query.SRB_Cmd = SC_GET_DEV_TYPE;
    query.SRB_HaId = adapter;
    query.SRB_Target = target;
    query.SRB_Lun = lun;
    return harness.Provider().Send(&query) == SS_COMP ? query.SRB_DeviceType : 0xFF;
}

std::string Text(const std::vector<uint8_t>& data, size_t offset, size_t width)
{
    return std::string(reinterpret_cast<const char*>(data.data() + offset), width);
}

}  // namespace

TEST_F(KernelDevices, WalkFindsEveryDeviceWithANodeInAddressOrder)
{
    const std::vector<aspi::SysfsScsiDevice> found = aspi::FindSysfsScsiDevices(m_tree.Root());
    std::vector<std::string> addresses, nodes;
    for (const auto& d : found) {
        addresses.push_back(Address(d));
        nodes.push_back(d.node);
    }
    EXPECT_EQ(addresses, (std::vector<std::string>{"2:0:0:0", "2:0:9:0", "3:0:1:7", "3:0:16:0",
                                                   "5:0:0:0", "5:0:2:1"}));
    // The sg node wins over the block node; without sg, the block node serves.
    EXPECT_EQ(nodes, (std::vector<std::string>{m_tree.Node("sg0"), m_tree.Node("sg1"),
                                               m_tree.Node("sg3"), m_tree.Node("sg2"),
                                               m_tree.Node("sg4"), m_tree.Node("sdb")}));
}

TEST_F(KernelDevices, HostsBecomeAdaptersInAscendingOrder)
{
    testing::internal::CaptureStderr();
    ProviderHarness harness({}, m_tree.Root());
    testing::internal::GetCapturedStderr();

    // Host 3 offers nothing the scan can reach, so it is no adapter.
    EXPECT_EQ(harness.Provider().SupportInfo() & 0xFF, 2u);
    std::string identifier;
    EXPECT_EQ(TargetCount(harness, 0, &identifier), 16);  // host 2 has a target of 9
    EXPECT_EQ(identifier, "virtio_scsi");
    EXPECT_EQ(TargetCount(harness, 1, &identifier), 8);
    EXPECT_EQ(identifier, "usb-storage");

    EXPECT_EQ(DeviceTypeAt(harness, 0, 0, 0), 0);
    EXPECT_EQ(DeviceTypeAt(harness, 0, 9, 0), 5);
    EXPECT_EQ(DeviceTypeAt(harness, 0, 1, 0), 0xFF);
    EXPECT_EQ(DeviceTypeAt(harness, 1, 0, 0), 5);  // locked, still listed
    EXPECT_EQ(DeviceTypeAt(harness, 1, 2, 1), 0);
    EXPECT_EQ(DeviceTypeAt(harness, 1, 3, 0), 0xFF);  // no node at all
}

TEST_F(KernelDevices, ImagesComeBeforeTheKernelsHosts)
{
    WriteFile(m_folder / "first.img", PatternBytes(512));
    testing::internal::CaptureStderr();
    ProviderHarness harness({m_folder / "first.img"}, m_tree.Root());
    testing::internal::GetCapturedStderr();

    EXPECT_EQ(harness.Provider().SupportInfo() & 0xFF, 3u);
    std::string identifier;
    TargetCount(harness, 0, &identifier);
    EXPECT_EQ(identifier, "IMAGE FILES");
    TargetCount(harness, 1, &identifier);
    EXPECT_EQ(identifier, "virtio_scsi");
    EXPECT_EQ(DeviceTypeAt(harness, 2, 2, 1), 0);
}

TEST_F(KernelDevices, LockedDeviceAnswersInquiryFromSysfsAndFailsTheRest)
{
    testing::internal::CaptureStderr();
    ProviderHarness harness({}, m_tree.Root());
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_NE(errors.find("cannot open " + m_tree.Node("sg4") + ": No such file or directory"),
              std::string::npos)
        << errors;

    const CommandResult inquiry = harness.Inquiry(1, 0);
    ASSERT_EQ(inquiry.returned, SS_COMP);
    EXPECT_EQ(inquiry.data[0], 5);
    EXPECT_EQ(Text(inquiry.data, 8, 8), "LOCKED  ");
    EXPECT_EQ(Text(inquiry.data, 16, 16), "DRIVE           ");
    EXPECT_EQ(Text(inquiry.data, 32, 4), "9.99");

    for (const CommandResult& failed :
         {harness.ReadCapacity(1, 0), harness.Read(1, 0, 0, 1, 2048)}) {
        EXPECT_EQ(failed.returned, SS_ERR);
        EXPECT_EQ(failed.AscAscq(), 0x0800);
    }
}

TEST_F(KernelDevices, NodeThatIsNoPassThroughDeviceFailsAsTransportError)
{
    // The fake nodes are plain files: SG_IO is refused by the kernel.
    testing::internal::CaptureStderr();
    ProviderHarness harness({}, m_tree.Root());
    testing::internal::GetCapturedStderr();
    for (const CommandResult& failed : {harness.Inquiry(0, 0), harness.ReadCapacity(1, 2, 1)}) {
        EXPECT_EQ(failed.returned, SS_ERR);
        EXPECT_EQ(failed.SenseKey(), 0xB);
        EXPECT_EQ(failed.AscAscq(), 0x0800);
    }
    // A READ(10) before any READ CAPACITY asks the device for its block
    // length first, and fails with that question's answer.
    EXPECT_EQ(harness.Read(0, 0, 0, 1, 512).AscAscq(), 0x0800);
}

TEST(KernelDeviceNodes, RefusedNodeNamesTheGroupThatMayReadIt)
{
    TempFolder folder;
    FakeSysfsTree tree(folder.Path());
    tree.AddDevice({"0:0:4:0", "sg7", "", 5, "OPTICAL", "WRITER", "1.0", true});
    const std::string node = tree.Node("sg7");
    chmod(node.c_str(), 0);
    const bool root = geteuid() == 0;
    const gid_t owner = root ? 0 : getegid();
    const group* entry = getgrgid(owner);
    const std::string groupName = entry != nullptr ? entry->gr_name : std::to_string(owner);
    if (root) {
        // Root opens anything: let a child drop to an ordinary user first.
        std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all |
                                                        std::filesystem::perms::group_read |
                                                        std::filesystem::perms::group_exec |
                                                        std::filesystem::perms::others_read |
                                                        std::filesystem::perms::others_exec);
    }
    aspi::SysfsScsiDevice found;
    found.node = node;
    found.deviceDir = folder.Path() + "/sys/class/scsi_generic/sg7/device";

    EXPECT_EXIT(
        {
            if (root && (setgid(65534) != 0 || setuid(65534) != 0))
                std::_Exit(2);
            const auto device = aspi::CSgDevice::Open(found);
            std::_Exit(device->IsOpen() ? 1 : 0);
        },
        testing::ExitedWithCode(0),
        "cannot open .*sg7: Permission denied; reading this device needs membership of the group "
        "\"" +
            groupName + "\" that owns the node");
}
