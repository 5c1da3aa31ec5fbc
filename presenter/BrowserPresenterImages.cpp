// The Device drop-down and the disk images opened from the window. The
// provider stays the only way to a device: it is given the new image list and
// scans again.
#include <algorithm>
#include <filesystem>
#include <map>

#include "disk/AkaiDisk.h"
#include "presenter/BrowserPresenter.h"

namespace {

constexpr char kSelectDeviceEntry[] = ">> Select device <<";

// Lengths of the INQUIRY identifications, with room for the terminating zero.
constexpr int kVendorIdBytes = 8 + 1;
constexpr int kProductIdBytes = 16 + 1;

// What tells apart images of the same file name: their folder's name, or the
// whole folder where those are alike too. Empty for a name that is unique.
std::vector<std::string> Distinctions(const std::vector<std::string>& paths)
{
    std::map<std::string, int> names, folders;
    for (const std::string& path : paths) {
        const std::filesystem::path file(path);
        ++names[file.filename().string()];
        ++folders[file.filename().string() + '/' + file.parent_path().filename().string()];
    }
    std::vector<std::string> result;
    for (const std::string& path : paths) {
        const std::filesystem::path file(path);
        const std::string name = file.filename().string();
        if (names[name] < 2)
            result.emplace_back();
        else if (folders[name + '/' + file.parent_path().filename().string()] < 2)
            result.push_back(file.parent_path().filename().string());
        else
            result.push_back(file.parent_path().string());
    }
    return result;
}

}  // namespace

void CBrowserPresenter::FillDeviceList()
{
    m_model.devices = {DeviceListEntry{-1, kSelectDeviceEntry, {}, {}}};
    const std::vector<std::string> distinctions = Distinctions(m_imagePaths);
    for (int i = 0; i < m_disk->GetDeviceCount(); ++i) {
        m_disk->SelectDevice(i);
        char vendor[kVendorIdBytes] = {};
        char product[kProductIdBytes] = {};
        if (!m_disk->GetVendorId(vendor) || !m_disk->GetProductId(product))
            continue;
        // The entry keeps its device's index, so a device whose
        // identification cannot be read shifts no other entry.
        DeviceListEntry entry{i, std::string(vendor) + product, {}, {}};
        const auto image = static_cast<size_t>(i);
        if (image < m_imagePaths.size()) {
            if (!distinctions[image].empty())
                entry.distinction = "  (" + distinctions[image] + ")";
            entry.path = m_imagePaths[image];
        }
        m_model.devices.push_back(std::move(entry));
    }
    m_view.ShowDevices(m_model.devices);
}

void CBrowserPresenter::RescanDevices()
{
    // The preview and everything read from the old devices go first; the
    // provider reads the list when it is loaded, so the old disk object
    // unloads it before the new one loads it again.
    m_preview.Stop();
    m_sound.reset();
    ClearAll();
    m_disk.reset();
    m_disk = m_images.Rescan(m_imagePaths);
    FillDeviceList();
}

bool CBrowserPresenter::OpenImages(const std::vector<std::string>& paths)
{
    int firstDevice = -1;
    bool added = false;
    std::vector<std::string> opened;
    std::string refusedPath;
    for (const std::string& path : paths) {
        const std::string full = m_images.Listed(path);
        if (full.empty()) {
            if (refusedPath.empty())
                refusedPath = path;
            continue;
        }
        opened.push_back(full);
        const auto known = std::find(m_imagePaths.begin(), m_imagePaths.end(), full);
        const auto index = static_cast<int>(known - m_imagePaths.begin());
        if (known == m_imagePaths.end()) {
            m_imagePaths.push_back(full);
            added = true;
        }
        if (firstDevice < 0)
            firstDevice = index;
    }
    if (firstDevice < 0) {
        SetMessage(refusedPath.empty() ? "No image was given"
                                       : "Cannot open \"" + refusedPath +
                                             "\": a path holding \":\" cannot be offered");
        return false;
    }
    if (added)
        RescanDevices();
    const bool chosen = ChooseImage(firstDevice);
    // The first image was read: one that is no sampler disk is not kept
    // among the recent ones. The others are kept as they were offered.
    if (!chosen || !DiskShown())
        opened.erase(opened.begin());
    if (!opened.empty())
        m_view.RememberImages(opened);
    return chosen;
}

void CBrowserPresenter::ChooseFirstImage()
{
    if (m_imagePaths.empty() || !m_disk->IsAspiLoaded())
        return;
    if (ChooseImage(0) && DiskShown())
        m_view.RememberImages({m_imagePaths.front()});
}

bool CBrowserPresenter::ChooseImage(int index)
{
    const auto entry =
        std::find_if(m_model.devices.begin(), m_model.devices.end(),
                     [index](const DeviceListEntry& device) { return device.device == index; });
    const auto entryIndex = static_cast<int>(entry - m_model.devices.begin());
    if (entry == m_model.devices.end() || entryIndex < 1 || !m_disk->IsAspiLoaded()) {
        SetMessage("The device list does not hold \"" + m_imagePaths[static_cast<size_t>(index)] +
                   "\"");
        return false;
    }
    m_view.SelectDevice(entryIndex);
    OnDeviceChosen(entryIndex);
    return true;
}
