#include "aspi/CommandOutcome.h"

#include "aspi/ScsiCommands.h"
#include "aspi/SenseData.h"

namespace aspi {

CommandOutcome Completed()
{
    return CommandOutcome{};
}

CommandOutcome CheckCondition(uint8_t senseKey, uint16_t ascAscq)
{
    CommandOutcome outcome;
    outcome.aspiStatus = SS_ERR;
    outcome.targetStatus = kStatusCheckCondition;
    BuildFixedSense(senseKey, ascAscq, outcome.sense);
    return outcome;
}

CommandOutcome TransportFailure(uint16_t ascAscq, uint8_t hostStatus)
{
    CommandOutcome outcome;
    outcome.aspiStatus = SS_ERR;
    outcome.hostStatus = hostStatus;
    BuildFixedSense(kKeyAbortedCommand, ascAscq, outcome.sense);
    return outcome;
}

uint32_t BlockLengthAfter(const uint8_t* cdb, const uint8_t* data, uint32_t received,
                          const CommandOutcome& outcome, uint32_t known)
{
    if (outcome.aspiStatus == SS_COMP) {
        if (cdb[0] == kOpReadCapacity10 && received >= kReadCapacityLength)
            return ReadBe32(data + 4);
        return known;
    }
    // A new or missing medium may have another block length.
    const uint8_t key = SenseKeyOf(outcome.sense);
    const uint8_t asc = static_cast<uint8_t>(AscAscqOf(outcome.sense) >> 8);
    if ((key == kKeyUnitAttention && asc == (kAscMediumMayHaveChanged >> 8)) ||
        (key == kKeyNotReady && asc == (kAscMediumNotPresent >> 8)))
        return 0;
    return known;
}

std::optional<CommandOutcome> TargetStatusFailure(uint8_t scsiStatus, const uint8_t* sense,
                                                  size_t senseLength)
{
    const uint8_t status = scsiStatus & 0x3E;
    if (status == kStatusCheckCondition || status == kStatusCommandTerminated) {
        CommandOutcome outcome;
        outcome.aspiStatus = SS_ERR;
        outcome.targetStatus = scsiStatus;
        // Without sense data the area stays zero: the command failed for a
        // reason the target did not give.
        NormalizeSense(sense, senseLength, outcome.sense);
        return outcome;
    }
    if (status != kStatusGood && status != kStatusConditionMet) {
        // BUSY, RESERVATION CONFLICT, TASK SET FULL and the like: the command
        // was not carried out.
        CommandOutcome outcome = TransportFailure(kAscCommunicationFailure, kHaStatOk);
        outcome.targetStatus = scsiStatus;
        return outcome;
    }
    return std::nullopt;
}

}  // namespace aspi
