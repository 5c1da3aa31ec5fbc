// The provider's requests: support query, host adapter inquiry, device type
// query, the read-only guarantee, lent buffers and the completion event.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "ProviderHarness.h"
#include "TempFolder.h"

namespace {

// Each test gets a fresh folder holding two image files and an empty sysfs folder, with a harness
// built over both images in that order; the tests then address the disk image as target 0 and the
// CD image as target 1.
class Provider : public testing::Test {
protected:
    void SetUp() override
    {
        // Eight 512-byte blocks made from pattern seed 3, kept so that
        // OnlyReadingCommandsReachTheImage can compare the file byte for byte afterwards.
        m_bytes = PatternBytes(8 * 512, 3);
        WriteFile(m_folder / "disk.img", m_bytes);
        // Two 2048-byte blocks with a different seed, so that the two images never share content.
        WriteFile(m_folder / "cd.iso", PatternBytes(2 * 2048, 4));
        // Created empty before the harness is built, because the harness takes this folder's path.
        mkdir((m_folder / "sysfs").c_str(), 0755);
        m_harness = std::make_unique<ProviderHarness>(
            std::vector<std::string>{m_folder / "disk.img", m_folder / "cd.iso"},
            m_folder / "sysfs");
    }

    ProviderHarness& Harness() { return *m_harness; }

    TempFolder m_folder;
    std::vector<uint8_t> m_bytes;
    std::unique_ptr<ProviderHarness> m_harness;
};

}  // namespace

TEST(ProviderWithoutDevices, SaysThereIsNoAdapter)
{
    TempFolder folder;
    ProviderHarness harness({}, folder.Path());
    // SupportInfo puts the status in the byte above the low byte and the adapter count in the low
    // byte; with no images, it returns SS_NO_ADAPTERS and a count of 0.
    EXPECT_EQ(harness.Provider().SupportInfo(), static_cast<uint32_t>(SS_NO_ADAPTERS) << 8);

    SRB_HAInquiry inquiry{};
    inquiry.SRB_Cmd = SC_HA_INQUIRY;
    // With no adapters at all, an inquiry on adapter 0 is also refused.
    EXPECT_EQ(harness.Provider().Send(&inquiry), SS_INVALID_HA);
}

TEST_F(Provider, SupportQueryCountsTheAdapters)
{
    // With images present, the result is SS_COMP shifted left by 8, ORed with a count of one
    // adapter.
    EXPECT_EQ(Harness().Provider().SupportInfo(), (static_cast<uint32_t>(SS_COMP) << 8) | 1u);
}

TEST_F(Provider, HostAdapterInquiryGivesSixteenTargetsForImages)
{
    SRB_HAInquiry inquiry{};
    inquiry.SRB_Cmd = SC_HA_INQUIRY;
    ASSERT_EQ(Harness().Provider().Send(&inquiry), SS_COMP);
    EXPECT_EQ(inquiry.SRB_Status, SS_COMP);
    EXPECT_EQ(inquiry.HA_Count, 1);
    // HA_Unique[3] must hold 16, the number of targets that the test's name gives for the image
    // adapter.
    EXPECT_EQ(inquiry.HA_Unique[3], 16);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(inquiry.HA_Identifier)), "IMAGE FILES");

    SRB_HAInquiry unknown{};
    unknown.SRB_Cmd = SC_HA_INQUIRY;
    // Only adapter 0 exists, so id 1 must fail in both the return value and SRB_Status.
    unknown.SRB_HaId = 1;
    EXPECT_EQ(Harness().Provider().Send(&unknown), SS_INVALID_HA);
    EXPECT_EQ(unknown.SRB_Status, SS_INVALID_HA);
}

TEST_F(Provider, DeviceTypeQueryAnswersOnlyWhereADeviceIs)
{
    // The device type is checked only on SS_COMP: 0 for the disk image at target 0 and 5 for the
    // CD image at target 1. Target 2 and any LUN other than 0 have no device, and adapter 1 is an
    // invalid adapter.
    struct Case {
        uint8_t adapter, target, lun, status, type;
    } cases[] = {
        {0, 0, 0, SS_COMP, 0},      {0, 1, 0, SS_COMP, 5},      {0, 2, 0, SS_NO_DEVICE, 0},
        {0, 0, 1, SS_NO_DEVICE, 0}, {0, 0, 7, SS_NO_DEVICE, 0}, {1, 0, 0, SS_INVALID_HA, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.adapter) << ":" << int(c.target) << ":" << int(c.lun));
        SRB_GDEVBlock query{};
        query.SRB_Cmd = SC_GET_DEV_TYPE;
        query.SRB_HaId = c.adapter;
        query.SRB_Target = c.target;
        query.SRB_Lun = c.lun;
        EXPECT_EQ(Harness().Provider().Send(&query), c.status);
        EXPECT_EQ(query.SRB_Status, c.status);
        if (c.status == SS_COMP) {
            EXPECT_EQ(query.SRB_DeviceType, c.type);
        }
    }
}

TEST_F(Provider, CommandsToNoAdapterOrNoDeviceAreRefused)
{
    // A missing adapter gives SS_INVALID_HA, while a missing target or LUN on a valid adapter
    // gives SS_NO_DEVICE.
    EXPECT_EQ(Harness().Inquiry(1, 0).returned, SS_INVALID_HA);
    EXPECT_EQ(Harness().Inquiry(0, 5).returned, SS_NO_DEVICE);
    EXPECT_EQ(Harness().Inquiry(0, 0, 3).returned, SS_NO_DEVICE);
}

TEST_F(Provider, OnlyReadingCommandsReachTheImage)
{
    // Taking the modification time as well catches a write that leaves the bytes unchanged.
    struct stat before {};
    ASSERT_EQ(stat((m_folder / "disk.img").c_str(), &before), 0);

    // Each case could write to the image or overrun a buffer. They cover WRITE(10) with either
    // direction flag, a read flagged data-out, FORMAT UNIT, START STOP UNIT, two 512-byte blocks
    // requested into 512 bytes, 200 INQUIRY bytes requested into 128, and a read with no buffer.
    struct Case {
        const char* name;
        std::vector<uint8_t> cdb;
        uint8_t flags;
        uint32_t bufferLength;
        bool nullBuffer;
    } cases[] = {
        {"write10", {0x2A, 0, 0, 0, 0, 0, 0, 0, 1, 0}, SRB_DIR_IN | SRB_EVENT_NOTIFY, 512, false},
        {"write10_data_out",
         {0x2A, 0, 0, 0, 0, 0, 0, 0, 1, 0},
         SRB_DIR_OUT | SRB_EVENT_NOTIFY,
         512,
         false},
        {"read10_data_out", ProviderHarness::Read10(0, 1), SRB_DIR_OUT | SRB_EVENT_NOTIFY, 512,
         false},
        {"format_unit", {0x04, 0, 0, 0, 0, 0}, SRB_DIR_IN, 0, false},
        {"start_stop_unit", {0x1B, 0, 0, 0, 0, 0}, SRB_DIR_IN, 0, false},
        {"read10_oversized", ProviderHarness::Read10(0, 2), SRB_DIR_IN, 512, false},
        {"inquiry_oversized", {0x12, 0, 0, 0, 200, 0}, SRB_DIR_IN, 128, false},
        {"read10_without_buffer", ProviderHarness::Read10(0, 1), SRB_DIR_IN, 512, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SRB_ExecSCSICmd srb = ProviderHarness::Request(0, 0, 0, c.cdb);
        srb.SRB_Flags = c.flags;
        std::vector<uint8_t> buffer(c.bufferLength, 0xCC);
        srb.SRB_BufLen = c.bufferLength;
        // A zero-length buffer is passed as null, just like the explicit null case.
        srb.SRB_BufPointer = c.nullBuffer || buffer.empty() ? nullptr : buffer.data();
        EXPECT_EQ(Harness().Provider().Send(&srb), SS_INVALID_CMD);
        EXPECT_EQ(srb.SRB_Status, SS_INVALID_CMD);
        // The 0xCC fill must survive, showing that a refused request copies nothing. Sense byte 2
        // stays 0, so the refusal carries no sense key.
        EXPECT_EQ(buffer, std::vector<uint8_t>(c.bufferLength, 0xCC));
        EXPECT_EQ(srb.SenseArea[2], 0);
    }

    struct stat after {};
    ASSERT_EQ(stat((m_folder / "disk.img").c_str(), &after), 0);
    EXPECT_EQ(ReadFile(m_folder / "disk.img"), m_bytes);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

TEST_F(Provider, UnknownRequestsAreRefused)
{
    SRB_Header abort{};
    // Any SRB_Cmd other than the handled requests is refused in both the return value and
    // SRB_Status, and a null request gets the same status.
    abort.SRB_Cmd = 0x03;
    EXPECT_EQ(Harness().Provider().Send(&abort), SS_INVALID_CMD);
    EXPECT_EQ(abort.SRB_Status, SS_INVALID_CMD);
    EXPECT_EQ(Harness().Provider().Send(nullptr), SS_INVALID_CMD);
}

TEST_F(Provider, LendsZeroedBuffersAndTakesBackOnlyItsOwn)
{
    ASPI32BUFF buffer{};
    buffer.AB_BufLen = ASPI_BUFFER_SIZE;
    // A nonzero return means success; the lent block must be zero-filled for the full length
    // requested.
    ASSERT_NE(Harness().Provider().LendBuffer(&buffer), 0);
    ASSERT_NE(buffer.AB_BufPointer, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(buffer.AB_BufPointer, buffer.AB_BufPointer + ASPI_BUFFER_SIZE),
              std::vector<uint8_t>(ASPI_BUFFER_SIZE, 0));

    // A pointer that the provider never lent is not taken back, and the call returns 0.
    uint8_t foreign[16];
    ASPI32BUFF stranger{};
    stranger.AB_BufPointer = foreign;
    EXPECT_EQ(Harness().Provider().TakeBackBuffer(&stranger), 0);

    // copy keeps the same pointer, so after the first give-back succeeds, giving the same pointer
    // back again returns 0.
    ASPI32BUFF copy = buffer;
    EXPECT_EQ(Harness().Provider().TakeBackBuffer(&buffer), 1);
    EXPECT_EQ(Harness().Provider().TakeBackBuffer(&copy), 0);

    // A length of 0 and a length one byte over ASPI_BUFFER_SIZE are both refused.
    for (uint32_t length : {0u, ASPI_BUFFER_SIZE + 1}) {
        ASPI32BUFF refused{};
        refused.AB_BufLen = length;
        EXPECT_EQ(Harness().Provider().LendBuffer(&refused), 0) << length;
    }
}

// Every request is finished when Send returns, so its completion event, meant
// for a request answered as pending, is left as it was.
TEST_F(Provider, LeavesTheCompletionEventOfAFinishedRequestAlone)
{
    // Non-blocking, so that poll with a zero timeout tells at once whether the counter was ever
    // signalled.
    const int event = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    ASSERT_GE(event, 0);
    // Opcode 0x25 is READ CAPACITY(10), whose 8-byte reply fits in data.
    SRB_ExecSCSICmd srb = ProviderHarness::Request(0, 0, 0, {0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    uint8_t data[8];
    srb.SRB_BufPointer = data;
    srb.SRB_BufLen = sizeof(data);
    srb.SRB_PostProc = AspiPostProcFromEvent(event);
    EXPECT_EQ(Harness().Provider().Send(&srb), SS_COMP);
    pollfd ready{event, POLLIN, 0};
    // A result of 0 means the eventfd counter was never written.
    EXPECT_EQ(poll(&ready, 1, 0), 0);
    close(event);
}

TEST_F(Provider, NeverWritesToADescriptorThatIsNoEvent)
{
    const std::string path = m_folder / "not-an-event";
    // A regular file is given as the completion descriptor; afterwards it must still be empty.
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    SRB_ExecSCSICmd srb = ProviderHarness::Request(0, 0, 0, {0x25, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    uint8_t data[8];
    srb.SRB_BufPointer = data;
    srb.SRB_BufLen = sizeof(data);
    srb.SRB_PostProc = AspiPostProcFromEvent(file);
    EXPECT_EQ(Harness().Provider().Send(&srb), SS_COMP);
    close(file);
    EXPECT_TRUE(ReadFile(path).empty());
}
