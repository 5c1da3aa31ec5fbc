// Standard INQUIRY data the provider answers itself: for image files, and for
// a device whose node it may not open (from what sysfs says of it).
#pragma once

#include <cstdint>
#include <string>

#include "aspi/CommandOutcome.h"
#include "aspi/ScsiCommands.h"

namespace aspi {

struct InquiryFields {
    uint8_t peripheralType = 0;
    bool removable = false;
    std::string vendor;    // up to 8 characters
    std::string product;   // up to 16 characters
    std::string revision;  // up to 4 characters
};

using InquiryBytes = uint8_t[kInquiryLength];

// 36 bytes of standard INQUIRY data. Text fields are cut to their width and
// padded with spaces; anything but printable ASCII becomes '_', since the
// fields are shown to the user as they are.
void BuildStandardInquiry(const InquiryFields& fields, InquiryBytes& data);

// Answers an INQUIRY command from these fields: standard data only (a request
// for vital product data pages is refused), as many of the 36 bytes as the
// transfer holds and zeros behind them.
CommandOutcome AnswerStandardInquiry(const InquiryFields& fields, const uint8_t* cdb, uint8_t* data,
                                     uint32_t transfer);

}  // namespace aspi
