// The adapters and devices the provider offers, found once: first the virtual
// adapters of the image files (16 targets each, LUN 0, in the order given),
// then one adapter per SCSI host of the kernel, hosts ascending.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "aspi/ProviderDevice.h"
#include "aspi/SysfsScan.h"

namespace aspi {

struct ProviderAdapter {
    static constexpr int kMaxTargets = 16;
    // The scan of the bus probes LUNs 0 to 6.
    static constexpr int kMaxLuns = 7;

    bool isVirtual = false;
    int host = -1;  // kernel host number; -1 for a virtual adapter
    int channel = 0;
    uint8_t targetCount = 8;
    std::string identifier;
    std::array<std::array<std::unique_ptr<CProviderDevice>, kMaxLuns>, kMaxTargets> devices;
};

class CDeviceTable {
public:
    CDeviceTable() = default;
    CDeviceTable(const CDeviceTable&) = delete;
    CDeviceTable& operator=(const CDeviceTable&) = delete;

    // Images on virtual adapters; call before AddKernelDevices.
    void AddImages(const std::vector<std::string>& paths);
#ifdef _WIN32
    // The CD-ROM drives and disks the system lists, reached through SCSI
    // pass-through: on adapters of their own, 16 targets each, LUN 0.
    void AddPassThroughDevices();
#else
    // The kernel's SCSI devices found below the sysfs root. A target of 16 or
    // more or a LUN of 7 or more cannot be reached by the scan: not offered.
    void AddKernelDevices(const std::string& root);
#endif

    int AdapterCount() const
    {
        return static_cast<int>(m_adapters.size());
    }
    const ProviderAdapter* FindAdapter(int adapter) const;
    CProviderDevice* FindDevice(int adapter, int target, int lun) const;

private:
    std::vector<std::unique_ptr<ProviderAdapter>> m_adapters;
};

}  // namespace aspi
