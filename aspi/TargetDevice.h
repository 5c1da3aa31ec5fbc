// A SCSI target of the running system, reached through its pass-through
// (SG_IO on Linux, IOCTL_SCSI_PASS_THROUGH_DIRECT on Windows). One file per
// system sends a command; what every such device does alike is here: a
// device that could not be opened answers INQUIRY from what the system told
// of it and fails the rest, and the block length that sizes a READ(10) is
// learnt from READ CAPACITY answers or asked for.
#pragma once

#include <cstdint>

#include "aspi/InquiryData.h"
#include "aspi/ProviderDevice.h"

namespace aspi {

class CTargetDevice : public CProviderDevice {
public:
    uint8_t PeripheralType() const final;
    uint32_t BlockLengthForRead(CommandOutcome& failure) final;
    CommandOutcome Execute(const uint8_t* cdb, uint8_t* data, uint32_t transfer) final;

    // False for a device that could not be opened.
    virtual bool IsOpen() const = 0;

protected:
    // offline: the identification the system gave, for INQUIRY while the
    // device cannot be opened, and for its peripheral type.
    explicit CTargetDevice(InquiryFields offline);

    // One data-in command sent to the open device; received is the number
    // of bytes it sent.
    virtual CommandOutcome Send(const uint8_t* cdb, uint8_t* data, uint32_t transfer,
                                uint32_t& received) = 0;

private:
    // Send, keeping the block length of a READ CAPACITY answer.
    CommandOutcome SendNoting(const uint8_t* cdb, uint8_t* data, uint32_t transfer);

    InquiryFields m_offline;
    uint32_t m_blockLength = 0;  // 0 until a READ CAPACITY has told it
};

}  // namespace aspi
