/*
 * Builds the adapter list an ASPI caller numbers from zero, in the order the Add calls run. Each
 * adapter holds a grid of devices by target and lun. Image files are packed kMaxTargets to a
 * virtual adapter, all at lun 0. Kernel devices get one adapter per host and channel. Lookups
 * check every index and return null for anything out of range or empty.
 */
#include "aspi/DeviceTable.h"

#include "aspi/ImageDevice.h"
#ifdef _WIN32
#include "aspi/PassThroughDevice.h"
#else
#include "aspi/SgDevice.h"
#endif

namespace aspi {

void CDeviceTable::AddImages(const std::vector<std::string>& paths)
{
    ProviderAdapter* adapter = nullptr;
    // Starting at kMaxTargets makes the first path open a new adapter; an empty list adds none.
    int target = ProviderAdapter::kMaxTargets;
    for (const std::string& path : paths) {
        if (target == ProviderAdapter::kMaxTargets) {
            m_adapters.push_back(std::make_unique<ProviderAdapter>());
            adapter = m_adapters.back().get();
            adapter->isVirtual = true;
            adapter->targetCount = ProviderAdapter::kMaxTargets;
            adapter->identifier = "IMAGE FILES";
            target = 0;
        }
        adapter->devices[target][0] = CImageDevice::Open(path);
        ++target;
    }
}

#ifdef _WIN32
void CDeviceTable::AddPassThroughDevices()
{
    ProviderAdapter* adapter = nullptr;
    int target = ProviderAdapter::kMaxTargets;
    // Same packing as AddImages: every kMaxTargets devices start a new adapter.
    for (auto& device : OpenPassThroughDevices()) {
        if (target == ProviderAdapter::kMaxTargets) {
            m_adapters.push_back(std::make_unique<ProviderAdapter>());
            adapter = m_adapters.back().get();
            adapter->targetCount = ProviderAdapter::kMaxTargets;
            adapter->identifier = "PASSTHROUGH";
            target = 0;
        }
        adapter->devices[target][0] = std::move(device);
        ++target;
    }
}
#else
void CDeviceTable::AddKernelDevices(const std::string& root)
{
    ProviderAdapter* adapter = nullptr;
    // Only consecutive entries with the same host and channel share an adapter, so the list's
    // order decides the grouping. Devices outside the target or lun grid are dropped.
    for (const SysfsScsiDevice& found : FindSysfsScsiDevices(root)) {
        if (found.target >= ProviderAdapter::kMaxTargets || found.lun >= ProviderAdapter::kMaxLuns)
            continue;
        // Hosts ascending; a host with more than one channel gets an adapter
        // per channel, since the request block has no field for it.
        if (adapter == nullptr || adapter->host != found.host ||
            adapter->channel != found.channel) {
            m_adapters.push_back(std::make_unique<ProviderAdapter>());
            adapter = m_adapters.back().get();
            adapter->host = found.host;
            adapter->channel = found.channel;
            const std::string hostDir =
                JoinRoot(root, "/sys/class/scsi_host/host") + std::to_string(found.host);
            // An empty proc_name, for example when the attribute cannot be read, falls back to
            // "host" and the host number.
            adapter->identifier = ReadSysfsAttribute(hostDir + "/proc_name");
            if (adapter->identifier.empty())
                adapter->identifier = "host" + std::to_string(found.host);
        }
        // A target of 8 or more widens the adapter to all kMaxTargets; below that targetCount
        // stays as the adapter was created. A repeated target and lun replaces the earlier device.
        if (found.target >= 8)
            adapter->targetCount = ProviderAdapter::kMaxTargets;
        adapter->devices[found.target][found.lun] = CSgDevice::Open(found);
    }
}

#endif

const ProviderAdapter* CDeviceTable::FindAdapter(int adapter) const
{
    // The adapter number is the position in m_adapters.
    if (adapter < 0 || adapter >= AdapterCount())
        return nullptr;
    return m_adapters[static_cast<size_t>(adapter)].get();
}

CProviderDevice* CDeviceTable::FindDevice(int adapter, int target, int lun) const
{
    const ProviderAdapter* found = FindAdapter(adapter);
    if (found == nullptr || target < 0 || target >= ProviderAdapter::kMaxTargets || lun < 0 ||
        lun >= ProviderAdapter::kMaxLuns)
        return nullptr;
    // Null also when that grid slot was never filled.
    return found->devices[static_cast<size_t>(target)][static_cast<size_t>(lun)].get();
}

}  // namespace aspi
