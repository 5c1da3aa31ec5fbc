/*
 * Fills the 36-byte standard INQUIRY reply from a set of fields and hands it to an INQUIRY
 * command. AnswerStandardInquiry checks the command block, builds the reply with
 * BuildStandardInquiry, then copies as much of it as the allocation length allows.
 */
#include "aspi/InquiryData.h"

#include <algorithm>
#include <cstring>

namespace aspi {

namespace {

constexpr uint8_t kRemovableBit = 0x80;
constexpr uint8_t kVersionSpc3 = 0x05;
constexpr uint8_t kResponseFormat = 0x02;

// Writes exactly width bytes and never a terminator. For example, "ABC" in an 8-byte field becomes
// "ABC" plus five spaces, and a longer text is cut at width.
void PutText(const std::string& text, uint8_t* field, size_t width)
{
    for (size_t i = 0; i < width; ++i) {
        if (i >= text.size()) {
            field[i] = ' ';
            continue;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        field[i] = (c >= 0x20 && c <= 0x7E) ? c : '_';
    }
}

}  // namespace

void BuildStandardInquiry(const InquiryFields& fields, InquiryBytes& data)
{
    std::memset(data, 0, sizeof(data));
    data[0] = fields.peripheralType & 0x1F;
    data[1] = fields.removable ? kRemovableBit : 0;
    data[2] = kVersionSpc3;
    data[3] = kResponseFormat;
    data[4] = kInquiryLength - 5;  // additional length
    PutText(fields.vendor, data + 8, 8);
    PutText(fields.product, data + 16, 16);
    PutText(fields.revision, data + 32, 4);
}

CommandOutcome AnswerStandardInquiry(const InquiryFields& fields, const uint8_t* cdb, uint8_t* data,
                                     uint32_t transfer)
{
    // A refused command returns before the buffer is touched, so data keeps what it held.
    if ((cdb[1] & 0x01) != 0 || cdb[2] != 0)
        return CheckCondition(kKeyIllegalRequest, kAscInvalidFieldInCdb);
    InquiryBytes inquiry;
    BuildStandardInquiry(fields, inquiry);
    // An allocation length of 0 asks for nothing (and comes without a buffer).
    if (transfer == 0)
        return Completed();
    const uint32_t copied = std::min<uint32_t>(transfer, kInquiryLength);
    std::memcpy(data, inquiry, copied);
    // A transfer longer than the reply gets zeros behind it. For example, 40 bytes asked gives 36
    // copied and 4 zeroed.
    std::memset(data + copied, 0, transfer - copied);
    return Completed();
}

}  // namespace aspi
