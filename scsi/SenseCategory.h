// What a command's sense code (ASC in the high byte, ASCQ in the low one)
// means for whoever retries it: the unit is on its way to ready, its medium
// may have changed, or it was reset. Each of these passes by itself; any other
// code will not.
#pragma once

#include <cstdint>

enum class SenseCategory {
    Other,
    BecomingReady,  // 04 01: logical unit is in process of becoming ready
    MediumChanged,  // 28 00: not ready to ready change, medium may have changed
    Reset,          // 29 xx: power on, reset or bus device reset occurred
};

constexpr SenseCategory CategoryOfSense(uint16_t ascAscq)
{
    if (ascAscq == 0x0401)
        return SenseCategory::BecomingReady;
    if (ascAscq == 0x2800)
        return SenseCategory::MediumChanged;
    if ((ascAscq >> 8) == 0x29)
        return SenseCategory::Reset;
    return SenseCategory::Other;
}
