// What one command came to: the ASPI status and what goes back into the
// request block beside it (host and target status, fixed-format sense data).
#pragma once

#include <cstdint>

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

}  // namespace aspi
