/*
 * Lists the SCSI devices under a sysfs root in two passes. The first takes each scsi_generic entry
 * and parses H:C:T:L from the last component of its device link. The second takes each scsi_device
 * address not already found and uses the first entry of its block folder as the node. Node paths
 * are built under root/dev, and the result is sorted by address, so the order does not depend on
 * readdir.
 */
#include "aspi/SysfsScan.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string_view>
#include <tuple>

#include "aspi/DecimalDigits.h"

namespace aspi {

namespace {

// Entry names of a folder, without "." and "..", sorted.
std::vector<std::string> ListFolder(const std::string& path)
{
    std::vector<std::string> names;
    DIR* folder = opendir(path.c_str());
    if (folder == nullptr)
        return names;
    while (const dirent* entry = readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(folder);
    // Sorting keeps the order of entries, and so which block node comes first, the same from run
    // to run.
    std::sort(names.begin(), names.end());
    return names;
}

// The last component of a symbolic link's target.
std::string LinkTargetName(const std::string& link)
{
    char target[PATH_MAX];
    // readlink does not end the text with a zero, so length bounds it, and one byte of the buffer
    // is kept free. A target of ../../../0:0:2:0 gives 0:0:2:0.
    const ssize_t length = readlink(link.c_str(), target, sizeof(target) - 1);
    if (length <= 0)
        return {};
    const std::string text(target, static_cast<size_t>(length));
    const std::string::size_type slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

bool SameAddress(const SysfsScsiDevice& a, const SysfsScsiDevice& b)
{
    return a.host == b.host && a.channel == b.channel && a.target == b.target && a.lun == b.lun;
}

}  // namespace

std::string JoinRoot(const std::string& root, const std::string& path)
{
    std::string joined = root;
    // Trailing slashes are removed, so a root of "/" or "" gives "/sys/..." and "/tmp/t/" gives
    // "/tmp/t/sys/...".
    while (!joined.empty() && joined.back() == '/')
        joined.pop_back();
    return joined + path;
}

bool ParseScsiAddress(const std::string& text, SysfsScsiDevice& device)
{
    int numbers[4] = {};
    std::string::size_type start = 0;
    for (int i = 0; i < 4; ++i) {
        // The first three numbers end at a colon and the last at the end of the text: "1:0:3:0"
        // gives host 1, channel 0, target 3, LUN 0. A missing colon or a field ParseDigits refuses
        // returns false and leaves device untouched.
        const std::string::size_type end = i < 3 ? text.find(':', start) : text.size();
        if (end == std::string::npos ||
            !ParseDigits(std::string_view(text).substr(start, end - start), 9, numbers[i]))
            return false;
        start = end + 1;
    }
    device.host = numbers[0];
    device.channel = numbers[1];
    device.target = numbers[2];
    device.lun = numbers[3];
    return true;
}

std::string ReadSysfsAttribute(const std::string& path)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        return {};
    char buffer[256];
    ssize_t length;
    do {
        // One read of at most 256 bytes, repeated only when a signal interrupts it; an empty file
        // or an error gives empty text.
        length = read(descriptor, buffer, sizeof(buffer));
    } while (length < 0 && errno == EINTR);
    close(descriptor);
    if (length <= 0)
        return {};
    std::string text(buffer, static_cast<size_t>(length));
    const std::string::size_type lineEnd = text.find('\n');
    if (lineEnd != std::string::npos)
        text.resize(lineEnd);
    return text;
}

std::vector<SysfsScsiDevice> FindSysfsScsiDevices(const std::string& root)
{
    std::vector<SysfsScsiDevice> devices;

    const std::string genericClass = JoinRoot(root, "/sys/class/scsi_generic/");
    for (const std::string& name : ListFolder(genericClass)) {
        SysfsScsiDevice device;
        const std::string deviceLink = genericClass + name + "/device";
        if (!ParseScsiAddress(LinkTargetName(deviceLink), device))
            continue;
        device.node = JoinRoot(root, "/dev/") + name;
        // deviceDir is the link path itself, so the attribute reads go through the link.
        device.deviceDir = deviceLink;
        devices.push_back(device);
    }

    // Without the sg driver a disk or CD-ROM drive is still reachable
    // through its block node.
    const std::string deviceClass = JoinRoot(root, "/sys/class/scsi_device/");
    for (const std::string& name : ListFolder(deviceClass)) {
        SysfsScsiDevice device;
        if (!ParseScsiAddress(name, device))
            continue;
        // A device already found through its sg node is not listed again with its block node.
        const bool known =
            std::any_of(devices.begin(), devices.end(),
                        [&](const SysfsScsiDevice& d) { return SameAddress(d, device); });
        if (known)
            continue;
        const std::vector<std::string> blocks = ListFolder(deviceClass + name + "/device/block");
        if (blocks.empty())
            continue;
        // With several block entries, the first in sorted order is used.
        device.node = JoinRoot(root, "/dev/") + blocks.front();
        device.deviceDir = deviceClass + name + "/device";
        devices.push_back(device);
    }

    std::sort(devices.begin(), devices.end(),
              [](const SysfsScsiDevice& a, const SysfsScsiDevice& b) {
                  return std::tie(a.host, a.channel, a.target, a.lun) <
                         std::tie(b.host, b.channel, b.target, b.lun);
              });
    return devices;
}

}  // namespace aspi
