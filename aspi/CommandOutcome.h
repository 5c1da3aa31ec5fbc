// What one command came to: the ASPI status and what goes back into the
// request block beside it (host and target status, fixed-format sense data).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "scsi/AspiRecords.h"

namespace aspi {

struct CommandOutcome {
    uint8_t aspiStatus = SS_COMP;
    uint8_t hostStatus = 0;    // SRB_HaStat
    uint8_t targetStatus = 0;  // SRB_TargStat: the SCSI status byte
    uint8_t sense[SENSE_LEN] = {};
};

// Host adapter status values (SRB_HaStat) the provider reports.
constexpr uint8_t kHaStatOk = 0x00;
constexpr uint8_t kHaStatCommandTimeout = 0x0B;
constexpr uint8_t kHaStatSelectionTimeout = 0x11;
constexpr uint8_t kHaStatPhaseError = 0x14;

// The command completed without error.
CommandOutcome Completed();
// The target answered CHECK CONDITION with this sense key, ASC and ASCQ.
CommandOutcome CheckCondition(uint8_t senseKey, uint16_t ascAscq);
// The command did not reach the target or did not come back from it; the
// sense area still says why, so the user sees a reason.
CommandOutcome TransportFailure(uint16_t ascAscq, uint8_t hostStatus);
// The block length a device has after a command: what a READ CAPACITY
// returned, 0 (unknown) after a medium change or with no medium, else known.
uint32_t BlockLengthAfter(const uint8_t* cdb, const uint8_t* data, uint32_t received,
                          const CommandOutcome& outcome, uint32_t known);
// What a target's SCSI status byte says of a command that reached it: the
// failure it reports (CHECK CONDITION with its sense data, BUSY and the
// like), or nothing when the command was carried out.
std::optional<CommandOutcome> TargetStatusFailure(uint8_t scsiStatus, const uint8_t* sense,
                                                  size_t senseLength);

}  // namespace aspi
