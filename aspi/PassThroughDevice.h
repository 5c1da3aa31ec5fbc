// A SCSI device of Windows (\\.\CdRomN, \\.\PhysicalDriveN), reached with
// IOCTL_SCSI_PASS_THROUGH_DIRECT. The control call goes through a seam, so
// the commands the device is sent and what becomes of its answers can be
// tested where there is no SCSI device.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "aspi/InquiryData.h"
#include "aspi/TargetDevice.h"

namespace aspi {

// DeviceIoControl on one open device.
class CDeviceControl {
public:
    virtual ~CDeviceControl() = default;
    // False with the system's error when the call fails.
    virtual bool Control(unsigned long code, void* buffer, unsigned long inLength,
                         unsigned long outLength, unsigned long& returned,
                         unsigned long& error) = 0;
};

class CPassThroughDevice : public CTargetDevice {
public:
    // control is null for a device that could not be opened: it is still
    // offered, answers INQUIRY from what the enumeration told, and fails
    // every other command, so one locked device does not end the scan.
    CPassThroughDevice(std::unique_ptr<CDeviceControl> control, InquiryFields enumerated);

    bool IsOpen() const override { return m_control != nullptr; }

    static constexpr unsigned long kTimeoutSeconds = 60;

private:
    CommandOutcome Send(const uint8_t* cdb, uint8_t* data, uint32_t transfer,
                        uint32_t& received) override;

    std::unique_ptr<CDeviceControl> m_control;
};

// A device name of the system's list ("CdRom0", "PhysicalDrive2") and the
// peripheral type it stands for; false for any other name.
bool IsPassThroughDeviceName(const std::string& name, uint8_t& peripheralType);

// Opens every CD-ROM drive and disk the system lists, in the order of the
// list. Reading needs read and write access to the device (administrator
// rights for a disk); a device that refuses it is still listed, and standard
// error says once what is missing.
std::vector<std::unique_ptr<CPassThroughDevice>> OpenPassThroughDevices();

}  // namespace aspi
