// How the answer of one Windows SCSI pass-through (IOCTL_SCSI_PASS_THROUGH_
// DIRECT) becomes an ASPI status and sense data. Kept apart from the device
// control call so every case can be tested without a device, on any system.
#pragma once

#include <cstddef>
#include <cstdint>

#include "aspi/CommandOutcome.h"

namespace aspi {

// The parts of the pass-through block the mapping reads, plus the control
// call's own result.
struct PassThroughReply {
    bool controlFailed = false;
    unsigned long systemError = 0;  // GetLastError of a failed control call
    uint8_t scsiStatus = 0;         // ScsiStatus from the target
    const uint8_t* sense = nullptr;
    size_t senseLength = 0;  // SenseInfoLength as returned
};

// The system errors the mapping tells apart (winerror.h values).
constexpr unsigned long kErrorSemTimeout = 121;
constexpr unsigned long kErrorTimeout = 1460;
constexpr unsigned long kErrorNotReady = 21;
constexpr unsigned long kErrorNoMediaInDrive = 1112;

// Good: status 1. CHECK CONDITION: status 4 with the device's sense. A
// time-out: status 4 with 08/01. A drive the system finds without a medium:
// status 4 with NOT READY, 3A/00. Anything else that went wrong on the way:
// status 4 with 08/00.
CommandOutcome MapPassThroughReply(const PassThroughReply& reply);

}  // namespace aspi
