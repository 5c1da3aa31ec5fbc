// A small sysfs and /dev below a test folder, shaped like the kernel's: the
// H:C:T:L directories with their attributes, the scsi_generic and
// scsi_device class links, block folders, host names and device nodes.
#pragma once

#include <string>

struct FakeScsiDevice {
    std::string address;    // "H:C:T:L"
    std::string sgName;     // "sg3", or empty without the sg driver
    std::string blockName;  // "sda", or empty for a device without one
    int type = 0;
    std::string vendor = "FAKE";
    std::string model = "DISK";
    std::string rev = "0001";
    bool createNode = true;  // false: the node is missing and cannot be opened
};

class FakeSysfsTree {
public:
    explicit FakeSysfsTree(std::string root);

    void AddHost(int host, const std::string& procName);
    void AddDevice(const FakeScsiDevice& device);
    // The node path the provider opens for a device name ("sg0", "sda").
    std::string Node(const std::string& name) const;

    const std::string& Root() const { return m_root; }

private:
    std::string m_root;
};
