// The status bytes and sense codes the provider knows of, and the big-endian
// field access the command blocks and answers need. The operation codes it
// lets through are the bus's own, in the request records header.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ByteOrder.h"
#include "scsi/AspiRecords.h"

namespace aspi {

// Status bytes a target returns.
constexpr uint8_t kStatusGood = 0x00;
constexpr uint8_t kStatusCheckCondition = 0x02;
constexpr uint8_t kStatusConditionMet = 0x04;
constexpr uint8_t kStatusCommandTerminated = 0x22;

// Sense keys.
constexpr uint8_t kKeyNoSense = 0x0;
constexpr uint8_t kKeyNotReady = 0x2;
constexpr uint8_t kKeyMediumError = 0x3;
constexpr uint8_t kKeyHardwareError = 0x4;
constexpr uint8_t kKeyIllegalRequest = 0x5;
constexpr uint8_t kKeyUnitAttention = 0x6;
constexpr uint8_t kKeyAbortedCommand = 0xB;

// Additional sense code and qualifier, ASC in the high byte.
constexpr uint16_t kAscCommunicationFailure = 0x0800;
constexpr uint16_t kAscCommunicationTimeout = 0x0801;
constexpr uint16_t kAscUnrecoveredReadError = 0x1100;
constexpr uint16_t kAscLbaOutOfRange = 0x2100;
constexpr uint16_t kAscInvalidFieldInCdb = 0x2400;
constexpr uint16_t kAscMediumMayHaveChanged = 0x2800;
constexpr uint16_t kAscMediumNotPresent = 0x3A00;

// Standard INQUIRY data the provider builds itself.
constexpr size_t kInquiryLength = 36;

// READ CAPACITY(10) answer: last block address, block length.
constexpr size_t kReadCapacityLength = 8;

// Command blocks and answers hold their numbers big-endian.
using byteorder::ReadBe16;
using byteorder::ReadBe32;
using byteorder::WriteBe32;

}  // namespace aspi
