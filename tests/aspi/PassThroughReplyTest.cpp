// How Windows SCSI pass-through answers become ASPI status and sense, one
// case per line. The mapping is plain code, so it is tested on every system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aspi/PassThroughReply.h"
#include "aspi/SenseData.h"

using namespace aspi;

namespace {

// One row per case. First come the reply's inputs: whether the control call failed, its system
// error, the SCSI status and the raw sense. Then come the ASPI status, sense key, ASC/ASCQ pair,
// host status and target status expected from them.
struct PassThroughCase {
    const char* name;
    bool controlFailed;
    unsigned long systemError;
    uint8_t scsiStatus;
    std::vector<uint8_t> sense;
    uint8_t aspiStatus;
    uint8_t senseKey;
    uint16_t ascAscq;
    uint8_t haStat;
    uint8_t targStat;
};

// Builds fixed-format sense (0x70, key at byte 2, additional length 10, ASC/ASCQ at bytes 12 and
// 13), then cuts it to length. FixedSense(3, 0x11, 0, 3) keeps three bytes, so the key survives
// and the code reads as 0.
std::vector<uint8_t> FixedSense(uint8_t key, uint8_t asc, uint8_t ascq, size_t length = 18)
{
    std::vector<uint8_t> sense(18, 0);
    sense[0] = 0x70;
    sense[2] = key;
    sense[7] = 10;
    sense[12] = asc;
    sense[13] = ascq;
    sense.resize(length);
    return sense;
}

constexpr unsigned long kErrorAccessDenied = 5;
constexpr unsigned long kErrorInvalidFunction = 1;
constexpr unsigned long kErrorIoDevice = 1117;

// When the control call fails, timeouts give host status 0x0B with code 0x0801. Not-ready and
// no-media give the no-medium sense with target status 2, and other errors give host status 0x14.
// When the call succeeds, busy and reservation conflict pass their status on as the target status.
const PassThroughCase kCases[] = {
    {"good", false, 0, 0x00, {}, SS_COMP, 0, 0, 0, 0},
    {"condition_met", false, 0, 0x04, {}, SS_COMP, 0, 0, 0, 0},
    {"check_condition_past_end", false, 0, 0x02, FixedSense(5, 0x21, 0x00), SS_ERR, 5, 0x2100, 0,
     2},
    {"check_condition_no_medium", false, 0, 0x02, FixedSense(2, 0x3A, 0x00), SS_ERR, 2, 0x3A00, 0,
     2},
    {"check_condition_descriptor_sense",
     false,
     0,
     0x02,
     {0x72, 0x06, 0x28, 0x00, 0, 0, 0, 0},
     SS_ERR,
     6,
     0x2800,
     0,
     2},
    {"check_condition_without_sense", false, 0, 0x02, {}, SS_ERR, 0, 0x0000, 0, 2},
    {"check_condition_short_sense", false, 0, 0x02, FixedSense(3, 0x11, 0x00, 3), SS_ERR, 3, 0x0000,
     0, 2},
    {"command_terminated", false, 0, 0x22, FixedSense(4, 0x44, 0x00), SS_ERR, 4, 0x4400, 0, 0x22},
    {"busy", false, 0, 0x08, {}, SS_ERR, 0xB, 0x0800, 0, 0x08},
    {"reservation_conflict", false, 0, 0x18, {}, SS_ERR, 0xB, 0x0800, 0, 0x18},
    {"control_timed_out", true, kErrorSemTimeout, 0, {}, SS_ERR, 0xB, 0x0801, 0x0B, 0},
    {"control_timeout", true, kErrorTimeout, 0, {}, SS_ERR, 0xB, 0x0801, 0x0B, 0},
    {"control_not_ready", true, kErrorNotReady, 0, {}, SS_ERR, 2, 0x3A00, 0, 2},
    {"control_no_media", true, kErrorNoMediaInDrive, 0, {}, SS_ERR, 2, 0x3A00, 0, 2},
    {"control_refused", true, kErrorAccessDenied, 0, {}, SS_ERR, 0xB, 0x0800, 0x14, 0},
    {"control_not_supported", true, kErrorInvalidFunction, 0, {}, SS_ERR, 0xB, 0x0800, 0x14, 0},
    {"control_io_error", true, kErrorIoDevice, 0, {}, SS_ERR, 0xB, 0x0800, 0x14, 0},
    // A failed call says nothing of the target: its status field is ignored.
    {"control_failed_status_ignored", true, kErrorIoDevice, 0x02, FixedSense(5, 0x24, 0), SS_ERR,
     0xB, 0x0800, 0x14, 0},
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const PassThroughCase& c, std::ostream* out)
{
    *out << c.name;
}

class PassThroughReplyMapping : public testing::TestWithParam<PassThroughCase> {};

}  // namespace

TEST_P(PassThroughReplyMapping, GivesStatusAndSense)
{
    const PassThroughCase& c = GetParam();
    PassThroughReply reply;
    reply.controlFailed = c.controlFailed;
    reply.systemError = c.systemError;
    reply.scsiStatus = c.scsiStatus;
    // An empty sense vector goes in as a null pointer with length 0, the shape of a reply that
    // carried no sense.
    reply.sense = c.sense.empty() ? nullptr : c.sense.data();
    reply.senseLength = c.sense.size();

    const CommandOutcome outcome = MapPassThroughReply(reply);

    EXPECT_EQ(outcome.aspiStatus, c.aspiStatus);
    EXPECT_EQ(SenseKeyOf(outcome.sense), c.senseKey);
    EXPECT_EQ(AscAscqOf(outcome.sense), c.ascAscq);
    EXPECT_EQ(outcome.hostStatus, c.haStat);
    EXPECT_EQ(outcome.targetStatus, c.targStat);
}

// Each instance is named after its case, so names must stay unique and use only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PassThroughReplyMapping, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PassThroughCase>& info) {
                             return std::string(info.param.name);
                         });
