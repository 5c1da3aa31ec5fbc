// Fixed-format sense data: built by the provider for its own failures, or
// taken from a device's answer in either format the SCSI standards allow.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scsi/AspiRecords.h"

namespace aspi {

using SenseBytes = uint8_t[SENSE_LEN];

// Current error, sense key in byte 2, ASC in byte 12, ASCQ in byte 13.
void BuildFixedSense(uint8_t senseKey, uint16_t ascAscq, SenseBytes& sense);

// Copies length bytes of a device's sense data into fixed format. Descriptor
// format (response code 0x72/0x73) is converted, so the caller always finds
// the key in byte 2 and ASC/ASCQ in bytes 12 and 13. Missing bytes stay zero.
void NormalizeSense(const uint8_t* data, size_t length, SenseBytes& sense);

// The sense key and ASC/ASCQ of fixed-format sense data.
uint8_t SenseKeyOf(const SenseBytes& sense);
uint16_t AscAscqOf(const SenseBytes& sense);

}  // namespace aspi
