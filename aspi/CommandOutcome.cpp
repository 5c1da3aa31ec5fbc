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

}  // namespace aspi
