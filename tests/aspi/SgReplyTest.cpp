// How SG_IO answers become ASPI status and sense, one case per line.
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "aspi/SenseData.h"
#include "aspi/SgReply.h"

using namespace aspi;

namespace {

// A row holds what SG_IO returned (the ioctl's errno, SCSI, host and driver statuses, sense bytes)
// and the expected ASPI status, sense key, ASC and ASCQ packed as high and low byte, and host
// adapter and target statuses.
struct SgCase {
    const char* name;
    int ioctlError;
    uint8_t scsiStatus;
    uint16_t hostStatus;
    uint16_t driverStatus;
    std::vector<uint8_t> sense;
    uint8_t aspiStatus;
    uint8_t senseKey;
    uint16_t ascAscq;
    uint8_t haStat;
    uint8_t targStat;
};

// Fixed-format sense has response code 0x70, the key at byte 2, an additional length of 10 at byte
// 7 and ASC and ASCQ at bytes 12 and 13. A length of 3 keeps bytes 0 to 2, so the key survives but
// ASC and ASCQ are lost.
std::vector<uint8_t> FixedSense(uint8_t key, uint8_t asc, uint8_t ascq, size_t length = 18)
{
    std::vector<uint8_t> sense(18, 0);
    sense[0] = 0x70;
    sense[2] = key;
    sense[7] = 10;
    sense[12] = asc;
    sense[13] = ascq;
    // The resize comes after the fields are filled, so a short length drops the later fields, and
    // a length above 18 pads with zeros.
    sense.resize(length);  // a device may send less than it should
    return sense;
}

// SCSI status 0x00 or 0x04 completes even with driver status 0x08. Status 0x02 or 0x22 gives
// SS_ERR with the device's key and codes and that status as target status. Time-outs from the host
// (0x03), the driver (0x06) or the ioctl (ETIMEDOUT) give key 0xB, 0x0801 and host status 0x0B.
// Other failures give 0x0800 with host status 0x11 or 0x14, and a host error outranks a check
// condition. In the descriptor-format row (0x72) the key is byte 1 and ASC and ASCQ are bytes 2
// and 3.
const SgCase kCases[] = {
    {"good", 0, 0x00, 0, 0, {}, SS_COMP, 0, 0, 0, 0},
    {"condition_met", 0, 0x04, 0, 0, {}, SS_COMP, 0, 0, 0, 0},
    {"good_with_sense_flag", 0, 0x00, 0, 0x08, {}, SS_COMP, 0, 0, 0, 0},
    // What the kernel gives for a read past the end of a disk.
    {"check_condition_past_end", 0, 0x02, 0, 0x08, FixedSense(5, 0x21, 0x00), SS_ERR, 5, 0x2100, 0,
     2},
    {"check_condition_unit_attention", 0, 0x02, 0, 0x08, FixedSense(6, 0x29, 0x00), SS_ERR, 6,
     0x2900, 0, 2},
    {"check_condition_descriptor_sense",
     0,
     0x02,
     0,
     0x08,
     {0x72, 0x02, 0x3A, 0x00, 0, 0, 0, 0},
     SS_ERR,
     2,
     0x3A00,
     0,
     2},
    {"check_condition_without_sense", 0, 0x02, 0, 0, {}, SS_ERR, 0, 0x0000, 0, 2},
    {"check_condition_short_sense", 0, 0x02, 0, 0x08, FixedSense(3, 0x11, 0x00, 3), SS_ERR, 3,
     0x0000, 0, 2},
    {"command_terminated", 0, 0x22, 0, 0x08, FixedSense(4, 0x44, 0x00), SS_ERR, 4, 0x4400, 0, 0x22},
    {"host_time_out", 0, 0x00, 0x03, 0, {}, SS_ERR, 0xB, 0x0801, 0x0B, 0},
    {"driver_time_out", 0, 0x00, 0, 0x06, {}, SS_ERR, 0xB, 0x0801, 0x0B, 0},
    {"ioctl_timed_out", ETIMEDOUT, 0, 0, 0, {}, SS_ERR, 0xB, 0x0801, 0x0B, 0},
    {"ioctl_refused", EPERM, 0, 0, 0, {}, SS_ERR, 0xB, 0x0800, 0x14, 0},
    {"ioctl_not_a_device", ENOTTY, 0, 0, 0, {}, SS_ERR, 0xB, 0x0800, 0x14, 0},
    {"no_connect", 0, 0x00, 0x01, 0, {}, SS_ERR, 0xB, 0x0800, 0x11, 0},
    {"host_error", 0, 0x00, 0x07, 0, {}, SS_ERR, 0xB, 0x0800, 0x14, 0},
    {"host_error_beats_check_condition", 0, 0x02, 0x07, 0x08, FixedSense(5, 0x24, 0), SS_ERR, 0xB,
     0x0800, 0x14, 0},
    {"busy", 0, 0x08, 0, 0, {}, SS_ERR, 0xB, 0x0800, 0, 0x08},
    {"reservation_conflict", 0, 0x18, 0, 0, {}, SS_ERR, 0xB, 0x0800, 0, 0x18},
    {"driver_error", 0, 0x00, 0, 0x04, {}, SS_ERR, 0xB, 0x0800, 0x14, 0},
};

void PrintTo(const SgCase& c, std::ostream* out)
{
    *out << c.name;
}

class SgReplyMapping : public testing::TestWithParam<SgCase> {};

}  // namespace

TEST_P(SgReplyMapping, GivesStatusAndSense)
{
    const SgCase& c = GetParam();
    SgReply reply;
    reply.ioctlError = c.ioctlError;
    reply.scsiStatus = c.scsiStatus;
    reply.hostStatus = c.hostStatus;
    reply.driverStatus = c.driverStatus;
    // An empty vector is passed as a null pointer with length 0, so the
    // check-condition-without-sense row reaches the mapper with no sense at all.
    reply.sense = c.sense.empty() ? nullptr : c.sense.data();
    reply.senseLength = c.sense.size();

    const CommandOutcome outcome = MapSgReply(reply);

    EXPECT_EQ(outcome.aspiStatus, c.aspiStatus);
    // Key and codes are read back from the outcome's sense area, so every row also checks the
    // sense the mapper built, not the device's bytes.
    EXPECT_EQ(SenseKeyOf(outcome.sense), c.senseKey);
    EXPECT_EQ(AscAscqOf(outcome.sense), c.ascAscq);
    EXPECT_EQ(outcome.hostStatus, c.haStat);
    EXPECT_EQ(outcome.targetStatus, c.targStat);
}

INSTANTIATE_TEST_SUITE_P(Cases, SgReplyMapping, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SgCase>& info) {
                             return std::string(info.param.name);
                         });

// Key 0x15 is stored as 0x05. The additional length is SENSE_LEN - 8 because it counts the bytes
// after byte 7.
TEST(SenseData, FixedSenseHasKeyAndCodesInTheirPlaces)
{
    SenseBytes sense;
    BuildFixedSense(0x15, 0x2100, sense);  // only the low nibble is a key
    EXPECT_EQ(sense[0], 0x70);
    EXPECT_EQ(sense[2], 0x05);
    EXPECT_EQ(sense[7], SENSE_LEN - 8);
    EXPECT_EQ(sense[12], 0x21);
    EXPECT_EQ(sense[13], 0x00);
}

// 32 device bytes go into the area: byte 0 keeps the device's 0x70, and the area's last byte is
// still a device byte, so the copy fills the area and takes no more than it holds.
TEST(SenseData, LongDeviceSenseIsCutToTheArea)
{
    std::vector<uint8_t> device(32, 0xEE);
    device[0] = 0x70;
    SenseBytes sense;
    NormalizeSense(device.data(), device.size(), sense);
    EXPECT_EQ(sense[0], 0x70);
    EXPECT_EQ(sense[SENSE_LEN - 1], 0xEE);
}
