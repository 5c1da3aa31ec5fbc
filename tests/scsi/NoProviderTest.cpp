// The bus in a folder without any provider: it is built, and refuses every
// command without sending anything.
#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/Paths.h"
#include "scsi/ScsiDisk.h"

namespace {

// The provider library is looked for beside the executable: the path keeps everything up to and
// including the last slash, so /bin/t becomes /bin/libwnaspi32.so. If that file exists, the
// unloaded state cannot be shown and the test stops.
TEST(NoProviderTest, BusIsBuiltAndEveryCommandIsRefused)
{
    const std::string exe = GetExecutablePath();
    const std::string beside = exe.substr(0, exe.rfind('/') + 1) + "libwnaspi32.so";
    ASSERT_NE(access(beside.c_str(), F_OK), 0) << beside << " must not exist for this test";

    // With no provider, each call below is refused with its failure value and nothing is
    // allocated: there is no handle and no transfer buffer, ScanDevices gives SS_NO_ASPI,
    // GetMaxTargets gives -1 and the commands give 255.
    CScsiDisk disk;
    EXPECT_EQ(disk.IsAspiLoaded(), 0);
    EXPECT_EQ(disk.m_hAspi, nullptr);
    EXPECT_EQ(disk.GetHostAdapterCount(), 0);
    EXPECT_EQ(disk.m_lastStatus, 0);
    EXPECT_EQ(disk.PrepareCommand(0, 0x48, 0, 0, 0x12), nullptr);
    EXPECT_EQ(disk.m_transferBuffer, nullptr);
    EXPECT_EQ(disk.ExecuteCommand(), 255);
    EXPECT_EQ(disk.ScanDevices(), SS_NO_ASPI);
    EXPECT_EQ(disk.GetDeviceCount(), 0);
    EXPECT_EQ(disk.GetMaxTargets(0), -1);
    EXPECT_EQ(disk.ReadCapacity(), 255);
    EXPECT_EQ(disk.ReadBlocks(0, 1), 255);
    EXPECT_STREQ(disk.GetSenseText(), "Unknown error");
    EXPECT_EQ(disk.BindAspi(), 0);
}

}  // namespace
