// One device the provider offers at an adapter, target and LUN: an image file
// or block device read with pread, or a SCSI device reached through SG_IO.
#pragma once

#include <cstdint>

#include "aspi/CommandOutcome.h"

namespace aspi {

class CProviderDevice {
public:
    virtual ~CProviderDevice() = default;

    // Peripheral device type for the device type query.
    virtual uint8_t PeripheralType() const = 0;

    // Bytes per block of a READ(10). 0 with failure filled in when the
    // device cannot tell.
    virtual uint32_t BlockLengthForRead(CommandOutcome& failure) = 0;

    // Runs one command that has passed the read-only filter. data holds
    // exactly transfer bytes, the amount the command block asks for.
    virtual CommandOutcome Execute(const uint8_t* cdb, uint8_t* data, uint32_t transfer) = 0;
};

}  // namespace aspi
