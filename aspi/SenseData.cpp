/*
 * Builds and reads fixed-format sense data in a SENSE_LEN buffer, so callers find the key and
 * ASC/ASCQ at the same bytes whatever format the device sent. BuildFixedSense and NormalizeSense
 * fill the buffer, and SenseKeyOf and AscAscqOf read it back.
 */
#include "aspi/SenseData.h"

#include <algorithm>
#include <cstring>

#include "platform/ByteOrder.h"

namespace aspi {

namespace {

constexpr uint8_t kFixedCurrent = 0x70;
constexpr uint8_t kFixedDeferred = 0x71;
constexpr uint8_t kDescriptorCurrent = 0x72;
constexpr uint8_t kDescriptorDeferred = 0x73;
// Bytes behind the additional-length byte (7) in our 14-byte form.
constexpr uint8_t kFixedAdditionalLength = SENSE_LEN - 8;

}  // namespace

void BuildFixedSense(uint8_t senseKey, uint16_t ascAscq, SenseBytes& sense)
{
    std::memset(sense, 0, sizeof(sense));
    sense[0] = kFixedCurrent;
    sense[kSenseKeyByte] = senseKey & 0x0F;
    sense[7] = kFixedAdditionalLength;
    sense[kSenseAscByte] = static_cast<uint8_t>(ascAscq >> 8);
    sense[kSenseAscqByte] = static_cast<uint8_t>(ascAscq);
}

void NormalizeSense(const uint8_t* data, size_t length, SenseBytes& sense)
{
    std::memset(sense, 0, sizeof(sense));
    if (data == nullptr || length == 0)
        return;
    // Masking with 0x7F drops the top bit, so 0xF0 counts as 0x70 and 0xF2 as 0x72.
    const uint8_t responseCode = data[0] & 0x7F;
    if (responseCode == kDescriptorCurrent || responseCode == kDescriptorDeferred) {
        // Descriptor format keeps key, ASC and ASCQ in bytes 1 to 3.
        sense[0] = responseCode == kDescriptorCurrent ? kFixedCurrent : kFixedDeferred;
        sense[7] = kFixedAdditionalLength;
        if (length > 1)
            sense[kSenseKeyByte] = data[1] & 0x0F;
        if (length > 2)
            sense[kSenseAscByte] = data[2];
        if (length > 3)
            sense[kSenseAscqByte] = data[3];
        return;
    }
    // Fixed format and any other response code are copied as they are, cut to the buffer; a
    // shorter answer leaves the rest zero.
    std::memcpy(sense, data, std::min(length, sizeof(sense)));
}

uint8_t SenseKeyOf(const SenseBytes& sense)
{
    return sense[kSenseKeyByte] & 0x0F;
}

uint16_t AscAscqOf(const SenseBytes& sense)
{
    // The big-endian read puts the ASC in the high byte, so 0x3A, 0x00 gives 0x3A00, matching the
    // kAsc constants.
    return byteorder::ReadBe16(sense + kSenseAscByte);
}

}  // namespace aspi
