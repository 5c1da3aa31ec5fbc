// English messages for SCSI sense data, chosen by the additional sense code
// (ASC) and its qualifier (ASCQ).
#pragma once

#include <cstdint>
#include <span>

struct SenseText {
    uint16_t key;  // ASC << 8 | ASCQ
    const char* text;
};

// The fixed messages, in strictly ascending key order.
std::span<const SenseText> SenseTextTable();

// When no request block exists there is no sense data to describe.
inline constexpr char kUnknownErrorText[] = "Unknown error";
// A pair that no family and no table entry covers.
inline constexpr char kUnknownSenseText[] = "Unknown Sense Code/Qualifier";

// The message for an (ASC, ASCQ) pair. ASCs 0x40, 0x4D and 0x70 carry a number
// in the qualifier: their message is printed into the buffer, which the result
// then points to. Any other result is a constant text. Never null.
const char* DescribeSense(uint8_t asc, uint8_t ascq, char (&buffer)[80]);
