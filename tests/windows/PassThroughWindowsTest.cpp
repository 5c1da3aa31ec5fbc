// The Windows SCSI pass-through path, with the device control call replaced
// by a scripted one: what the device is sent, and what its answers become.
#include <windows.h>

#include <ntddscsi.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "aspi/PassThroughDevice.h"
#include "aspi/PassThroughReply.h"
#include "aspi/ScsiCommands.h"
#include "aspi/SenseData.h"

using namespace aspi;

namespace {

// Answers each call with the script; keeps every request it saw.
class ScriptedControl : public CDeviceControl {
public:
    using Answer = std::function<bool(SCSI_PASS_THROUGH_DIRECT&, uint8_t* sense, unsigned long&)>;

    // Records go into the caller's vector so the test can inspect every request after the device
    // has used the control.
    ScriptedControl(std::vector<SCSI_PASS_THROUGH_DIRECT>& seen, Answer answer)
        : m_seen(seen), m_answer(std::move(answer))
    {
    }

    bool Control(unsigned long code, void* buffer, unsigned long inLength, unsigned long outLength,
                 unsigned long& returned, unsigned long& error) override
    {
        // Every call must be a direct pass-through whose buffer is passed in and out at the same
        // length, with room for the request and its sense area.
        EXPECT_EQ(code, static_cast<unsigned long>(IOCTL_SCSI_PASS_THROUGH_DIRECT));
        auto& request = *static_cast<SCSI_PASS_THROUGH_DIRECT*>(buffer);
        EXPECT_GE(inLength, sizeof request);
        EXPECT_EQ(inLength, outLength);
        // The sense area the script writes into must lie wholly inside the buffer.
        EXPECT_LE(request.SenseInfoOffset + request.SenseInfoLength, inLength);
        m_seen.push_back(request);
        uint8_t* sense = static_cast<uint8_t*>(buffer) + request.SenseInfoOffset;
        // Success with no error is filled in first; a failing script overrides error and returns
        // false.
        returned = outLength;
        error = 0;
        return m_answer(request, sense, error);
    }

private:
    std::vector<SCSI_PASS_THROUGH_DIRECT>& m_seen;
    Answer m_answer;
};

// Inquiry fields for a CD drive; the device answers INQUIRY from these without asking the control.
InquiryFields Drive()
{
    InquiryFields fields;
    fields.peripheralType = 0x05;
    fields.vendor = "QXVENDOR";
    fields.product = "CD DRIVE";
    fields.revision = "1.0";
    return fields;
}

// A device with 2048-byte blocks whose block n is filled with n.
bool GoodDevice(SCSI_PASS_THROUGH_DIRECT& request, uint8_t*, unsigned long&)
{
    auto* data = static_cast<uint8_t*>(request.DataBuffer);
    if (request.Cdb[0] == kOpReadCapacity10) {
        // READ CAPACITY(10) answer: last block 0x0FFF (4095) and block length 0x0800, which is
        // 2048.
        const uint8_t answer[8] = {0, 0, 0x0F, 0xFF, 0, 0, 0x08, 0};
        std::memcpy(data, answer, 8);
    } else if (request.Cdb[0] == kOpRead10) {
        // Each byte gets the starting block from Cdb[5] plus its own block index, so a read from
        // block 7 fills the first 2048 bytes with 7 and the next with 8.
        for (ULONG i = 0; i < request.DataTransferLength; ++i)
            data[i] = static_cast<uint8_t>(request.Cdb[5] + i / 2048);
    }
    request.ScsiStatus = kStatusGood;
    return true;
}

TEST(PassThroughWindowsTest, ReadIsSentDataInAndItsBlocksArrive)
{
    std::vector<SCSI_PASS_THROUGH_DIRECT> seen;
    CPassThroughDevice device(std::make_unique<ScriptedControl>(seen, GoodDevice), Drive());
    CommandOutcome failure;
    // The block length comes from READ CAPACITY, asked first.
    EXPECT_EQ(device.BlockLengthForRead(failure), 2048u);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Cdb[0], kOpReadCapacity10);

    // READ(10) from block 7 for 2 blocks, which is 4096 bytes at 2048 bytes a block.
    const uint8_t cdb[10] = {kOpRead10, 0, 0, 0, 0, 7, 0, 0, 2, 0};
    std::vector<uint8_t> data(4096);
    const CommandOutcome outcome = device.Execute(cdb, data.data(), 4096);
    EXPECT_EQ(outcome.aspiStatus, SS_COMP);
    ASSERT_EQ(seen.size(), 2u);
    const SCSI_PASS_THROUGH_DIRECT& read = seen[1];
    EXPECT_EQ(read.Length, sizeof(SCSI_PASS_THROUGH_DIRECT));
    EXPECT_EQ(read.DataIn, SCSI_IOCTL_DATA_IN);
    EXPECT_EQ(read.CdbLength, 10);
    EXPECT_EQ(std::memcmp(read.Cdb, cdb, 10), 0);
    EXPECT_EQ(read.DataTransferLength, 4096u);
    EXPECT_EQ(read.TimeOutValue, CPassThroughDevice::kTimeoutSeconds);
    EXPECT_EQ(data[0], 7);
    EXPECT_EQ(data[2048], 8);
}

TEST(PassThroughWindowsTest, AnswersBecomeStatusAndSense)
{
    struct Case {
        const char* name;
        ScriptedControl::Answer answer;
        uint8_t senseKey;
        uint16_t ascAscq;
        uint8_t hostStatus;
    };
    const Case cases[] = {
        {"no medium",
         [](SCSI_PASS_THROUGH_DIRECT& request, uint8_t* sense, unsigned long&) {
             // Fixed-format sense: response code 0x70, key 2 in byte 2, additional length 10 in
             // byte 7 and the sense code pair in bytes 12 and 13.
             const uint8_t fixed[18] = {0x70, 0, 0x02, 0, 0, 0, 0, 10, 0, 0, 0, 0, 0x3A, 0x00};
             std::memcpy(sense, fixed, sizeof fixed);
             request.SenseInfoLength = sizeof fixed;
             request.ScsiStatus = kStatusCheckCondition;
             request.DataTransferLength = 0;
             return true;
         },
         kKeyNotReady, kAscMediumNotPresent, 0},
        {"timed out",
         [](SCSI_PASS_THROUGH_DIRECT&, uint8_t*, unsigned long& error) {
             // A failed control call with a timeout error must become an aborted command with a
             // timeout code and a command-timeout host status, not a plain failure.
             error = kErrorSemTimeout;
             return false;
         },
         kKeyAbortedCommand, kAscCommunicationTimeout, kHaStatCommandTimeout},
        {"refused",
         [](SCSI_PASS_THROUGH_DIRECT&, uint8_t*, unsigned long& error) {
             // Any other failure, here access denied, becomes a communication failure with a
             // phase-error host status.
             error = ERROR_ACCESS_DENIED;
             return false;
         },
         kKeyAbortedCommand, kAscCommunicationFailure, kHaStatPhaseError},
    };
    for (const Case& c : cases) {
        std::vector<SCSI_PASS_THROUGH_DIRECT> seen;
        CPassThroughDevice device(std::make_unique<ScriptedControl>(seen, c.answer), Drive());
        const uint8_t cdb[10] = {kOpReadCapacity10};
        uint8_t answer[8] = {};
        const CommandOutcome outcome = device.Execute(cdb, answer, sizeof answer);
        EXPECT_EQ(outcome.aspiStatus, SS_ERR) << c.name;
        EXPECT_EQ(SenseKeyOf(outcome.sense), c.senseKey) << c.name;
        EXPECT_EQ(AscAscqOf(outcome.sense), c.ascAscq) << c.name;
        EXPECT_EQ(outcome.hostStatus, c.hostStatus) << c.name;
    }
}

TEST(PassThroughWindowsTest, OnlyReadingCommandsReachTheDevice)
{
    std::vector<SCSI_PASS_THROUGH_DIRECT> seen;
    CPassThroughDevice device(std::make_unique<ScriptedControl>(seen, GoodDevice), Drive());
    // Opcode 0x2A is WRITE(10); it is refused with an illegal request before any call to the
    // control, which is why seen stays empty.
    const uint8_t write10[10] = {0x2A, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    std::vector<uint8_t> data(2048);
    const CommandOutcome outcome = device.Execute(write10, data.data(), 2048);
    EXPECT_EQ(outcome.aspiStatus, SS_ERR);
    EXPECT_EQ(SenseKeyOf(outcome.sense), kKeyIllegalRequest);
    EXPECT_TRUE(seen.empty());
}

TEST(PassThroughWindowsTest, DeviceWithoutRightsIsListedAndFailsReads)
{
    // A null control stands for a drive that could not be opened: it is still listed with its
    // inquiry fields.
    CPassThroughDevice device(nullptr, Drive());
    EXPECT_FALSE(device.IsOpen());
    EXPECT_EQ(device.PeripheralType(), 0x05);
    const uint8_t inquiry[6] = {kOpInquiry, 0, 0, 0, 36, 0};
    uint8_t answer[36] = {};
    EXPECT_EQ(device.Execute(inquiry, answer, sizeof answer).aspiStatus, SS_COMP);
    // INQUIRY data carries the vendor in bytes 8 to 15.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(answer + 8), 8), "QXVENDOR");

    const uint8_t read[10] = {kOpRead10, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    std::vector<uint8_t> data(2048);
    const CommandOutcome outcome = device.Execute(read, data.data(), 2048);
    EXPECT_EQ(outcome.aspiStatus, SS_ERR);
    EXPECT_EQ(AscAscqOf(outcome.sense), kAscCommunicationFailure);
    CommandOutcome failure;
    // Without a control no READ CAPACITY can be sent, so the block length is 0 and failure holds
    // the error.
    EXPECT_EQ(device.BlockLengthForRead(failure), 0u);
    EXPECT_EQ(failure.aspiStatus, SS_ERR);
}

TEST(PassThroughWindowsTest, DeviceNamesOfTheSystemList)
{
    struct Case {
        const char* name;
        bool taken;
        uint8_t type;
    };
    // Only CdRom or PhysicalDrive followed by digits alone is accepted, CdRom as type 0x05 and
    // PhysicalDrive as 0x00; a missing number, trailing letters or other system names are refused.
    const Case cases[] = {
        {"CdRom0", true, 0x05}, {"CdRom12", true, 0x05}, {"PhysicalDrive1", true, 0x00},
        {"CdRom", false, 0},    {"CdRomX", false, 0},    {"PhysicalDrive1a", false, 0},
        {"C:", false, 0},       {"COM1", false, 0},      {"Harddisk0Partition1", false, 0},
    };
    for (const Case& c : cases) {
        // 0xFF is preset so the check shows the type was written; it is checked only for accepted
        // names.
        uint8_t type = 0xFF;
        EXPECT_EQ(IsPassThroughDeviceName(c.name, type), c.taken) << c.name;
        if (c.taken) {
            EXPECT_EQ(type, c.type) << c.name;
        }
    }
}

}  // namespace
