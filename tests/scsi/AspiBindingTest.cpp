// Binding the provider by name, and the buffer the provider lends.
#include <dlfcn.h>

#include <cstring>
#include <string>

#include "scsi/AspiBus.h"
#include "tests/scsi/FakeAspiFixture.h"

namespace {

// Returns the path of the loaded object that holds the address, as dladdr reports it, or an empty
// string when dladdr finds nothing or gives no file name.
std::string LibraryFileOf(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr)
        return {};
    return info.dli_fname;
}

class AspiBindingTest : public FakeAspiTest {};

TEST_F(AspiBindingTest, BusLoadsTheSameProviderObjectTheTestLinks)
{
    CAspiBus bus;
    ASSERT_EQ(bus.IsAspiLoaded(), 1);
    // Both entry points the bus bound by name must be the very functions this test links, and
    // their object's path must contain "fake-aspi/", so that what the test scripts through
    // fake_aspi is what the bus sees.
    EXPECT_EQ(reinterpret_cast<void*>(bus.m_sendCommand),
              reinterpret_cast<void*>(&SendASPI32Command));
    EXPECT_EQ(reinterpret_cast<void*>(bus.m_getSupportInfo),
              reinterpret_cast<void*>(&GetASPI32SupportInfo));
    EXPECT_NE(LibraryFileOf(reinterpret_cast<void*>(bus.m_sendCommand)).find("fake-aspi/"),
              std::string::npos);

    // What the test sets up is what the bus sees.
    fake_aspi::SetAdapters({8, 16, 8});
    EXPECT_EQ(bus.GetHostAdapterCount(), 3);
}

TEST_F(AspiBindingTest, OfferedBufferEntryPointsSelectTheLentBuffer)
{
    // Without the offered buffer entry points this test would not reach the lent-buffer mode it
    // checks, so it stops at once.
    ASSERT_TRUE(fake_aspi::OffersBufferEntryPoints());
    OneDisk();
    {
        CAspiBus bus;
        EXPECT_EQ(bus.m_useAspiBuffer, 1);
        EXPECT_EQ(bus.m_transferBuffer, nullptr);  // nothing is held before the first command
        EXPECT_EQ(bus.m_srb, nullptr);

        // The first PrepareCommand is what asks the provider for the buffer: one lent buffer of
        // ASPI_BUFFER_SIZE bytes without zero fill, used as the transfer buffer and the request's
        // data pointer, with no block of the bus's own.
        bus.m_transferLength = 36;
        SRB_ExecSCSICmd* request = bus.PrepareCommand(0, 0x48, 0, 0, 0x12);
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(fake_aspi::LentBufferCount(), 1);
        EXPECT_EQ(bus.m_aspiBuffer.AB_BufLen, ASPI_BUFFER_SIZE);
        EXPECT_EQ(bus.m_aspiBuffer.AB_ZeroFill, 0u);
        EXPECT_EQ(bus.m_transferBuffer, bus.m_aspiBuffer.AB_BufPointer);
        EXPECT_EQ(bus.m_ownBlock, nullptr);
        EXPECT_EQ(request, bus.m_srb);
        EXPECT_EQ(request->SRB_BufPointer, bus.m_transferBuffer);

        // Every later command reuses the same buffer and request block.
        uint8_t* first = bus.m_transferBuffer;
        ASSERT_EQ(bus.ExecuteCommand(), SS_COMP);
        ASSERT_NE(bus.PrepareCommand(0, 0x48, 0, 0, 0x12), nullptr);
        EXPECT_EQ(bus.m_transferBuffer, first);
        EXPECT_EQ(bus.m_srb, request);
        EXPECT_EQ(fake_aspi::LentBufferCount(), 1);
        // The command actually sent carried the lent buffer, so the provider writes where the bus
        // reads.
        EXPECT_EQ(fake_aspi::ExecRequests().at(0).buffer, first);
    }
    // Leaving the scope destroys the bus, which must hand the lent buffer back.
    EXPECT_EQ(fake_aspi::LentBufferCount(), 0);
}

TEST_F(AspiBindingTest, RefusedBufferRefusesEachCommandAndIsAskedForAgain)
{
    OneDisk();
    CAspiBus bus;
    // While lending fails, each PrepareCommand returns null and leaves no buffer, request block or
    // own block; the refusal is not remembered, so the call after lending is allowed again gets a
    // buffer.
    fake_aspi::FailBufferRequests(true);
    EXPECT_EQ(bus.PrepareCommand(0, 0x48, 0, 0, 0x12), nullptr);
    EXPECT_EQ(bus.PrepareCommand(0, 0x48, 0, 0, 0x12), nullptr);
    EXPECT_EQ(bus.m_transferBuffer, nullptr);
    EXPECT_EQ(bus.m_srb, nullptr);
    EXPECT_EQ(bus.m_ownBlock, nullptr);  // no fall-back to a block of our own

    fake_aspi::FailBufferRequests(false);
    EXPECT_NE(bus.PrepareCommand(0, 0x48, 0, 0, 0x12), nullptr);
    EXPECT_EQ(fake_aspi::LentBufferCount(), 1);
}

TEST_F(AspiBindingTest, UnbindGivesEverythingBackAndBindRestoresTheBus)
{
    OneDisk();
    CAspiBus bus;
    // The scan itself takes the lent buffer, so one buffer is held before the unbind.
    ASSERT_EQ(bus.ScanDevices(), 255);
    ASSERT_EQ(bus.GetDeviceCount(), 1);
    ASSERT_EQ(fake_aspi::LentBufferCount(), 1);

    // After UnbindAspi the buffer is returned, the request block and device list are gone,
    // PrepareCommand returns null and the sense text falls back to "Unknown error" as with no
    // request block.
    bus.UnbindAspi();
    EXPECT_EQ(bus.IsAspiLoaded(), 0);
    EXPECT_EQ(fake_aspi::LentBufferCount(), 0);
    EXPECT_EQ(bus.m_srb, nullptr);
    EXPECT_EQ(bus.GetDeviceCount(), 0);
    EXPECT_EQ(bus.PrepareCommand(0, 0x48, 0, 0, 0x12), nullptr);
    EXPECT_STREQ(bus.GetSenseText(), "Unknown error");

    // BindAspi on the same object brings back the lent-buffer mode, and a new scan finds the one
    // disk again.
    EXPECT_EQ(bus.BindAspi(), 1);
    EXPECT_EQ(bus.m_useAspiBuffer, 1);
    EXPECT_EQ(bus.ScanDevices(), 255);
    EXPECT_EQ(bus.GetDeviceCount(), 1);
}

TEST_F(AspiBindingTest, RebindingReleasesTheHeldBufferFirst)
{
    OneDisk();
    CAspiBus bus;
    ASSERT_NE(bus.PrepareCommand(0, 0x48, 0, 0, 0x12), nullptr);
    ASSERT_EQ(fake_aspi::LentBufferCount(), 1);
    // Binding again while a buffer is held must give it back first: the count drops to zero and
    // the transfer buffer is null until the next PrepareCommand.
    EXPECT_EQ(bus.BindAspi(), 1);
    EXPECT_EQ(fake_aspi::LentBufferCount(), 0);
    EXPECT_EQ(bus.m_transferBuffer, nullptr);
}

}  // namespace
