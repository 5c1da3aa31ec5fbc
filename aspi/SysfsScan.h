// Finding the SCSI devices the kernel knows of, by walking sysfs below a root
// (normally "/"; tests lay out a tree of their own).
#pragma once

#include <string>
#include <vector>

namespace aspi {

struct SysfsScsiDevice {
    int host = 0;
    int channel = 0;
    int target = 0;
    int lun = 0;
    std::string node;       // the device node to open: an sg node, else a block node
    std::string deviceDir;  // the H:C:T:L directory with type, vendor, model, rev
};

// Every SCSI device with a node: the SCSI generic nodes
// (sys/class/scsi_generic/sg*/device links to the H:C:T:L directory), and,
// for devices without one (no sg driver), the block node named in
// sys/class/scsi_device/H:C:T:L/device/block/. Sorted by host, channel,
// target and LUN.
std::vector<SysfsScsiDevice> FindSysfsScsiDevices(const std::string& root);

// "H:C:T:L" into its four numbers; false for anything else.
bool ParseScsiAddress(const std::string& text, SysfsScsiDevice& device);

// The first line of a small sysfs attribute file, without its line end;
// empty when it cannot be read.
std::string ReadSysfsAttribute(const std::string& path);

// The root with "/" and "" both meaning the real file system.
std::string JoinRoot(const std::string& root, const std::string& path);

}  // namespace aspi
