/*
 * Builds a sysfs-shaped tree and a dev folder below a given root, so a provider can scan them in
 * place of the real ones. The constructor makes the fixed class, devices and dev folders. AddHost
 * and AddDevice then fill those folders with attribute files, relative class links, block and
 * scsi_generic folders and empty node files. Node names the path under dev where AddDevice puts a
 * node, so tests and the provider agree on it.
 */
#include "FakeSysfsTree.h"

#include <unistd.h>

#include <filesystem>

#include "TempFolder.h"

namespace fs = std::filesystem;

FakeSysfsTree::FakeSysfsTree(std::string root) : m_root(std::move(root))
{
    // create_directories does not fail on folders that already exist, so a root that already holds
    // them can be used.
    fs::create_directories(m_root + "/sys/class/scsi_generic");
    fs::create_directories(m_root + "/sys/class/scsi_device");
    fs::create_directories(m_root + "/sys/class/scsi_host");
    fs::create_directories(m_root + "/sys/devices/fake");
    fs::create_directories(m_root + "/dev");
}

void FakeSysfsTree::AddHost(int host, const std::string& procName)
{
    const std::string dir = m_root + "/sys/class/scsi_host/host" + std::to_string(host);
    fs::create_directories(dir);
    WriteText(dir + "/proc_name", procName + "\n");
}

void FakeSysfsTree::AddDevice(const FakeScsiDevice& device)
{
    // The kernel pads vendor and model with spaces; the attributes end in a line end.
    const std::string deviceDir = m_root + "/sys/devices/fake/" + device.address;
    fs::create_directories(deviceDir);
    WriteText(deviceDir + "/type", std::to_string(device.type) + "\n");
    WriteText(deviceDir + "/vendor", device.vendor + "\n");
    WriteText(deviceDir + "/model", device.model + "\n");
    WriteText(deviceDir + "/rev", device.rev + "\n");
    // Class entries link to the device directory with relative links, as in sysfs.
    const std::string relativeDevice = "../../../devices/fake/" + device.address;
    const std::string classDevice = m_root + "/sys/class/scsi_device/" + device.address;
    fs::create_directories(classDevice);
    // The target is resolved from the link's folder: three levels up from
    // sys/class/scsi_device/<address> is sys, then devices/fake/<address>.
    fs::create_symlink(relativeDevice, classDevice + "/device");
    if (!device.sgName.empty()) {
        const std::string classGeneric = m_root + "/sys/class/scsi_generic/" + device.sgName;
        fs::create_directories(classGeneric);
        fs::create_symlink(relativeDevice, classGeneric + "/device");
        // The device's own scsi_generic/<name> folder gives a second path from the device to its
        // sg name, besides the class link.
        fs::create_directories(deviceDir + "/scsi_generic/" + device.sgName);
        // An empty regular file stands in for the node. With createNode false, the path is absent
        // and opening it fails.
        if (device.createNode)
            WriteText(Node(device.sgName), "");
    }
    if (!device.blockName.empty()) {
        // A block name gets only a folder below the device and a node; no class link is made for
        // it.
        fs::create_directories(deviceDir + "/block/" + device.blockName);
        if (device.createNode)
            WriteText(Node(device.blockName), "");
    }
}

std::string FakeSysfsTree::Node(const std::string& name) const
{
    return m_root + "/dev/" + name;
}
