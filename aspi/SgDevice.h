// A SCSI device of the running kernel, reached with the SG_IO pass-through on
// its sg node or, without the sg driver, on its block node.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "aspi/InquiryData.h"
#include "aspi/ProviderDevice.h"
#include "aspi/SysfsScan.h"

namespace aspi {

class CSgDevice : public CProviderDevice {
public:
    // Opens the node read-only: the kernel then lets exactly the reading
    // commands through. A node that cannot be opened (permissions) still
    // gives a device that answers INQUIRY from sysfs, so one locked device
    // does not end the scan; standard error says once what is needed.
    static std::unique_ptr<CSgDevice> Open(const SysfsScsiDevice& found);
    ~CSgDevice() override;
    CSgDevice(const CSgDevice&) = delete;
    CSgDevice& operator=(const CSgDevice&) = delete;

    uint8_t PeripheralType() const override;
    uint32_t BlockLengthForRead(CommandOutcome& failure) override;
    CommandOutcome Execute(const uint8_t* cdb, uint8_t* data, uint32_t transfer) override;

    bool IsOpen() const { return m_descriptor >= 0; }

    static constexpr unsigned kTimeoutMilliseconds = 60000;

private:
    CSgDevice(int descriptor, InquiryFields sysfsInquiry);

    // One SG_IO data-in command; residual = bytes the device did not send.
    CommandOutcome PassThrough(const uint8_t* cdb, uint8_t* data, uint32_t transfer,
                               uint32_t& residual);
    // Keeps the block length of READ CAPACITY answers for sizing READ(10).
    void NoteBlockLength(const uint8_t* cdb, const uint8_t* data, uint32_t received,
                         const CommandOutcome& outcome);
    CommandOutcome InquiryFromSysfs(const uint8_t* cdb, uint8_t* data, uint32_t transfer) const;

    int m_descriptor = -1;
    uint32_t m_blockLength = 0;  // 0 until a READ CAPACITY has told it
    InquiryFields m_sysfsInquiry;
};

}  // namespace aspi
