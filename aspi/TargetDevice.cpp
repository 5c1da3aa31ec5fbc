/*
 * Does what every pass-through device does alike around the system's Send. A closed device answers
 * INQUIRY from its stored fields and fails other commands, and every command sent goes through
 * SendNoting, which updates the cached block length from the reply.
 */
#include "aspi/TargetDevice.h"

#include <utility>

#include "aspi/ScsiCommands.h"

namespace aspi {

CTargetDevice::CTargetDevice(InquiryFields offline) : m_offline(std::move(offline)) {}

uint8_t CTargetDevice::PeripheralType() const
{
    return m_offline.peripheralType;
}

uint32_t CTargetDevice::BlockLengthForRead(CommandOutcome& failure)
{
    // Once the length is known it is reused without asking the device again.
    if (m_blockLength != 0)
        return m_blockLength;
    if (!IsOpen()) {
        failure = TransportFailure(kAscCommunicationFailure, kHaStatOk);
        return 0;
    }
    // A READ(10) before any READ CAPACITY: ask the device, so the transfer
    // can be checked against the caller's buffer.
    const uint8_t cdb[16] = {kOpReadCapacity10};
    uint8_t answer[kReadCapacityLength] = {};
    const CommandOutcome outcome = SendNoting(cdb, answer, sizeof answer);
    if (outcome.aspiStatus != SS_COMP) {
        failure = outcome;
        return 0;
    }
    // A completed READ CAPACITY that left no length still fails, so a caller never gets 0 with a
    // completed outcome.
    if (m_blockLength == 0)
        failure = TransportFailure(kAscCommunicationFailure, kHaStatOk);
    return m_blockLength;
}

CommandOutcome CTargetDevice::Execute(const uint8_t* cdb, uint8_t* data, uint32_t transfer)
{
    if (!IsOpen()) {
        if (cdb[0] == kOpInquiry)
            return AnswerStandardInquiry(m_offline, cdb, data, transfer);
        return TransportFailure(kAscCommunicationFailure, kHaStatOk);
    }
    return SendNoting(cdb, data, transfer);
}

CommandOutcome CTargetDevice::SendNoting(const uint8_t* cdb, uint8_t* data, uint32_t transfer)
{
    uint32_t received = 0;
    const CommandOutcome outcome = Send(cdb, data, transfer, received);
    m_blockLength = BlockLengthAfter(cdb, data, received, outcome, m_blockLength);
    return outcome;
}

}  // namespace aspi
