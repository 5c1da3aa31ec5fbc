// The guard that keeps the provider read-only: only INQUIRY, READ CAPACITY(10)
// and READ(10), only in the data-in direction, and only when what the command
// moves fits the caller's buffer. Whatever fails here reaches no device.
#pragma once

#include <cstdint>

#include "scsi/AspiRecords.h"

namespace aspi {

// Command block length of an allowed opcode; 0 for every other opcode.
uint8_t CdbLengthOfReadCommand(uint8_t opcode);

// An allowed opcode, with exactly its command block length, and the data-in
// direction flag set without the data-out one.
bool IsReadOnlyCommand(const SRB_ExecSCSICmd& srb);

// READ(10) is the one command whose transfer depends on the device.
bool NeedsBlockLength(const SRB_ExecSCSICmd& srb);

// Bytes an allowed command moves to the host: INQUIRY's allocation length,
// 8 for READ CAPACITY(10), blocks times block length for READ(10).
uint64_t TransferLengthOf(const SRB_ExecSCSICmd& srb, uint32_t blockLength);

// The caller's buffer holds that many bytes.
bool TransferFitsBuffer(uint64_t transfer, const SRB_ExecSCSICmd& srb);

}  // namespace aspi
