/*
 * Turns an SG_IO reply into a CommandOutcome, checking from the transport outwards: time-outs
 * first, then ioctl errors, host status, target status and last the driver status.
 */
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
    // An absent or wrong target becomes a selection time-out, and any other host failure a phase
    // error.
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
    // The time-out is tested first, so an ETIMEDOUT ioctl gives 08/01 rather than the plain
    // failure below.
    if (TimedOut(reply))
        return TransportFailure(kAscCommunicationTimeout, kHaStatCommandTimeout);
    if (reply.ioctlError != 0)
        return TransportFailure(kAscCommunicationFailure, kHaStatPhaseError);
    if (reply.hostStatus != kDidOk)
        return TransportFailure(kAscCommunicationFailure, HostStatusFor(reply.hostStatus));

    if (const auto failure = TargetStatusFailure(reply.scsiStatus, reply.sense, reply.senseLength))
        return *failure;
    const uint16_t driver = reply.driverStatus & 0x0F;
    if (driver != kDriverOk && driver != kDriverSense)
        return TransportFailure(kAscCommunicationFailure, kHaStatPhaseError);
    return Completed();
}

}  // namespace aspi
