// How the answer of one SG_IO pass-through becomes an ASPI status and sense
// data. Kept apart from the ioctl so every case can be tested without a device.
#pragma once

#include <cstddef>
#include <cstdint>

#include "aspi/CommandOutcome.h"

namespace aspi {

// The parts of an sg_io_hdr the mapping reads, plus the ioctl's own result.
struct SgReply {
    int ioctlError = 0;         // errno of a failed ioctl, 0 when it returned
    uint8_t scsiStatus = 0;     // status byte from the target
    uint16_t hostStatus = 0;    // DID_* of the host adapter driver
    uint16_t driverStatus = 0;  // DRIVER_* of the mid layer
    const uint8_t* sense = nullptr;
    size_t senseLength = 0;  // sb_len_wr
};

// Host statuses of the Linux SCSI mid layer (DID_*).
constexpr uint16_t kDidOk = 0x00;
constexpr uint16_t kDidNoConnect = 0x01;
constexpr uint16_t kDidTimeOut = 0x03;
constexpr uint16_t kDidBadTarget = 0x04;
// Driver statuses (low nibble of driver_status).
constexpr uint16_t kDriverOk = 0x00;
constexpr uint16_t kDriverTimeout = 0x06;
constexpr uint16_t kDriverSense = 0x08;

// Good: status 1. CHECK CONDITION: status 4 with the device's sense. A
// time-out: status 4 with 08/01. Anything else that went wrong on the way:
// status 4 with 08/00.
CommandOutcome MapSgReply(const SgReply& reply);

}  // namespace aspi
