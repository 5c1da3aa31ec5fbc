// A SCSI device of the running kernel, reached with the SG_IO pass-through on
// its sg node or, without the sg driver, on its block node.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "aspi/InquiryData.h"
#include "aspi/SysfsScan.h"
#include "aspi/TargetDevice.h"

namespace aspi {

class CSgDevice : public CTargetDevice {
public:
    // Opens the node read-only: the kernel then lets exactly the reading
    // commands through. A node that cannot be opened (permissions) still
    // gives a device that answers INQUIRY from sysfs, so one locked device
    // does not end the scan; standard error says once what is needed.
    static std::unique_ptr<CSgDevice> Open(const SysfsScsiDevice& found);
    ~CSgDevice() override;
    CSgDevice(const CSgDevice&) = delete;
    CSgDevice& operator=(const CSgDevice&) = delete;

    bool IsOpen() const override { return m_descriptor >= 0; }

    static constexpr unsigned kTimeoutMilliseconds = 60000;

private:
    CSgDevice(int descriptor, InquiryFields sysfsInquiry);

    // One SG_IO data-in command.
    CommandOutcome Send(const uint8_t* cdb, uint8_t* data, uint32_t transfer,
                        uint32_t& received) override;

    int m_descriptor = -1;
};

}  // namespace aspi
