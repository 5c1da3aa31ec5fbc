#include "aspi/SgReply.h"

#include <cerrno>

#include "aspi/ScsiCommands.h"
#include "aspi/SenseData.h"

namespace aspi {

namespace {

bool TimedOut(const SgReply& reply)
{
    return reply.ioctlError == ETIMEDOUT || reply.hostStatus == kDidTimeOut ||
           (reply.driverStatus & 0x0F) == kDriverTimeout;
}

uint8_t HostStatusFor(uint16_t didStatus)
{
    switch (didStatus) {
    case kDidNoConnect:
    case kDidBadTarget:
        return kHaStatSelectionTimeout;
    default:
        return kHaStatPhaseError;
    }
}

}  // namespace

CommandOutcome MapSgReply(const SgReply& reply)
{
    if (TimedOut(reply))
        return TransportFailure(kAscCommunicationTimeout, kHaStatCommandTimeout);
    if (reply.ioctlError != 0)
        return TransportFailure(kAscCommunicationFailure, kHaStatPhaseError);
    if (reply.hostStatus != kDidOk)
        return TransportFailure(kAscCommunicationFailure, HostStatusFor(reply.hostStatus));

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
    const uint16_t driver = reply.driverStatus & 0x0F;
    if (driver != kDriverOk && driver != kDriverSense)
        return TransportFailure(kAscCommunicationFailure, kHaStatPhaseError);
    return Completed();
}

}  // namespace aspi
