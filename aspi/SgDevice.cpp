/*
 * Reaches a kernel SCSI device through SG_IO. Open opens the node read-only and always returns a
 * device whose offline INQUIRY fields come from the sysfs attributes. When the node cannot be
 * opened, the descriptor stays negative, IsOpen is false, and standard error names the node's
 * group. Send fills an sg_io_hdr for one command, retries the ioctl after signals and hands the
 * reply to MapSgReply.
 */
#include "aspi/SgDevice.h"

#include <fcntl.h>
#include <grp.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "aspi/ReadOnlyFilter.h"
#include "aspi/ScsiCommands.h"
#include "aspi/SenseData.h"
#include "aspi/SgReply.h"

namespace aspi {

namespace {

InquiryFields InquiryFromAttributes(const std::string& deviceDir)
{
    InquiryFields fields;
    const std::string type = ReadSysfsAttribute(deviceDir + "/type");
    // The sysfs type is decimal. Masking to 5 bits keeps the peripheral device type field, and an
    // empty or unreadable attribute gives 0.
    fields.peripheralType = static_cast<uint8_t>(std::strtoul(type.c_str(), nullptr, 10) & 0x1F);
    fields.vendor = ReadSysfsAttribute(deviceDir + "/vendor");
    fields.product = ReadSysfsAttribute(deviceDir + "/model");
    fields.revision = ReadSysfsAttribute(deviceDir + "/rev");
    return fields;
}

// The name of the group that owns the node, for telling the user which
// membership lets them read it; empty when the node cannot be examined.
std::string OwningGroup(const std::string& node)
{
    struct stat status {};
    if (stat(node.c_str(), &status) != 0)
        return {};
    char buffer[1024];
    group entry{};
    group* found = nullptr;
    // When the gid has no group entry, or the 1024-byte buffer is too small for it, the number
    // itself is named.
    if (getgrgid_r(status.st_gid, &entry, buffer, sizeof(buffer), &found) == 0 && found != nullptr)
        return found->gr_name;
    return std::to_string(status.st_gid);
}

void ReportLockedNode(const std::string& node, int error)
{
    const std::string group = OwningGroup(node);
    if (group.empty()) {
        std::fprintf(stderr, "wnaspi32: cannot open %s: %s\n", node.c_str(), strerror(error));
        return;
    }
    std::fprintf(stderr,
                 "wnaspi32: cannot open %s: %s; reading this device needs membership of the "
                 "group \"%s\" that owns the node\n",
                 node.c_str(), strerror(error), group.c_str());
}

}  // namespace

std::unique_ptr<CSgDevice> CSgDevice::Open(const SysfsScsiDevice& found)
{
    const int descriptor = open(found.node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // The failure is reported but not returned: the device is still built with the negative
    // descriptor.
    if (descriptor < 0)
        ReportLockedNode(found.node, errno);
    return std::unique_ptr<CSgDevice>(
        new CSgDevice(descriptor, InquiryFromAttributes(found.deviceDir)));
}

CSgDevice::CSgDevice(int descriptor, InquiryFields sysfsInquiry)
    : CTargetDevice(std::move(sysfsInquiry)), m_descriptor(descriptor)
{
}

CSgDevice::~CSgDevice()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
}

CommandOutcome CSgDevice::Send(const uint8_t* cdb, uint8_t* data, uint32_t transfer,
                               uint32_t& received)
{
    // The CDB is copied into a zeroed 16-byte array at the length CdbLengthOfReadCommand gives, so
    // the kernel reads cmd_len bytes from a buffer this function owns.
    uint8_t command[16] = {};
    const uint8_t cdbLength = CdbLengthOfReadCommand(cdb[0]);
    std::memcpy(command, cdb, cdbLength);
    uint8_t sense[SENSE_LEN] = {};

    sg_io_hdr_t header{};
    header.interface_id = 'S';
    header.dxfer_direction = transfer > 0 ? SG_DXFER_FROM_DEV : SG_DXFER_NONE;
    header.cmd_len = cdbLength;
    header.cmdp = command;
    header.dxfer_len = transfer;
    header.dxferp = transfer > 0 ? data : nullptr;
    header.mx_sb_len = sizeof(sense);
    header.sbp = sense;
    header.timeout = kTimeoutMilliseconds;

    int result;
    do {
        result = ioctl(m_descriptor, SG_IO, &header);
    } while (result < 0 && errno == EINTR);

    SgReply reply;
    reply.ioctlError = result < 0 ? errno : 0;
    if (result == 0) {
        reply.scsiStatus = header.status;
        reply.hostStatus = header.host_status;
        reply.driverStatus = header.driver_status;
        // The sense pointer refers to this stack buffer, which MapSgReply reads before Send
        // returns.
        reply.sense = sense;
        reply.senseLength = std::min<size_t>(header.sb_len_wr, sizeof(sense));
        // resid: the bytes the device did not send.
        const uint32_t residual = header.resid > 0 ? static_cast<uint32_t>(header.resid) : 0;
        // A negative resid counts as 0 and one above transfer is clamped: transfer 2048 with resid
        // 48 gives 2000 received.
        received = transfer - std::min(residual, transfer);
    } else {
        received = 0;
    }
    return MapSgReply(reply);
}

}  // namespace aspi
