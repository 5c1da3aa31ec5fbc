#include "aspi/PassThroughReply.h"

#include "aspi/ScsiCommands.h"
#include "aspi/SenseData.h"

namespace aspi {

CommandOutcome MapPassThroughReply(const PassThroughReply& reply)
{
    if (reply.controlFailed) {
        switch (reply.systemError) {
        case kErrorSemTimeout:
        case kErrorTimeout:
            return TransportFailure(kAscCommunicationTimeout, kHaStatCommandTimeout);
        case kErrorNotReady:
        case kErrorNoMediaInDrive:
            return CheckCondition(kKeyNotReady, kAscMediumNotPresent);
        default:
            return TransportFailure(kAscCommunicationFailure, kHaStatPhaseError);
        }
    }
    const uint8_t status = reply.scsiStatus & 0x3E;
    if (status == kStatusCheckCondition || status == kStatusCommandTerminated) {
        CommandOutcome outcome;
        outcome.aspiStatus = SS_ERR;
        outcome.targetStatus = reply.scsiStatus;
        // Without sense data the area stays zero: the command failed for a
        // reason the target did not give.
        NormalizeSense(reply.sense, reply.senseLength, outcome.sense);
        return outcome;
    }
    if (status != kStatusGood && status != kStatusConditionMet) {
        // BUSY, RESERVATION CONFLICT, TASK SET FULL and the like: the command
        // was not carried out.
        CommandOutcome outcome = TransportFailure(kAscCommunicationFailure, kHaStatOk);
        outcome.targetStatus = reply.scsiStatus;
        return outcome;
    }
    return Completed();
}

}  // namespace aspi
