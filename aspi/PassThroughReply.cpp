/*
 * Turns one pass-through result into a CommandOutcome. A failed control call is judged only by its
 * system error; otherwise the target's status and sense decide, and Completed is returned when
 * they report no failure.
 */
#include "aspi/PassThroughReply.h"

#include "aspi/ScsiCommands.h"
#include "aspi/SenseData.h"

namespace aspi {

CommandOutcome MapPassThroughReply(const PassThroughReply& reply)
{
    // When the control call fails, the status and sense fields are not read.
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
    if (const auto failure = TargetStatusFailure(reply.scsiStatus, reply.sense, reply.senseLength))
        return *failure;
    return Completed();
}

}  // namespace aspi
