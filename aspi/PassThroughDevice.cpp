/*
 * Offers Windows CD-ROM drives and disks as pass-through devices. OpenPassThroughDevices lists the
 * system's device names and keeps those IsPassThroughDeviceName accepts. For each one it reads the
 * vendor and product through a storage property query, then opens the device for read and write. A
 * device that cannot be opened is still kept, with a null control. Send builds a
 * SCSI_PASS_THROUGH_DIRECT block for one allowed command, passes it through the CDeviceControl
 * seam and maps the answer with MapPassThroughReply. CHandleControl is the real form of the seam,
 * owning the device handle.
 */
#include "aspi/PassThroughDevice.h"

#include <windows.h>

#include <ntddscsi.h>
#include <winioctl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "aspi/PassThroughReply.h"
#include "aspi/ReadOnlyFilter.h"
#include "aspi/ScsiCommands.h"
#include "aspi/SenseData.h"
#include "platform/TextWindows.h"

namespace aspi {

namespace {

// The pass-through block and the sense area that follows it in one buffer.
struct PassThroughBlock {
    // SenseInfoOffset gives the distance of the sense array from the start of this block, so the
    // driver writes the sense into that array.
    SCSI_PASS_THROUGH_DIRECT request;
    ULONG alignment;
    uint8_t sense[32];
};

}  // namespace

CPassThroughDevice::CPassThroughDevice(std::unique_ptr<CDeviceControl> control,
                                       InquiryFields enumerated)
    : CTargetDevice(std::move(enumerated)), m_control(std::move(control))
{
}

// received is set to 0 first, so a command that is refused or fails reports no data. A transfer of
// 0 is sent with no buffer and no data direction.
CommandOutcome CPassThroughDevice::Send(const uint8_t* cdb, uint8_t* data, uint32_t transfer,
                                        uint32_t& received)
{
    // Only the reading commands reach a device, and only data-in.
    const uint8_t cdbLength = CdbLengthOfReadCommand(cdb[0]);
    received = 0;
    // A command block longer than the request's Cdb array is refused like an opcode that is not
    // allowed.
    if (cdbLength == 0 || cdbLength > sizeof(SCSI_PASS_THROUGH_DIRECT::Cdb))
        return CheckCondition(kKeyIllegalRequest, kAscInvalidFieldInCdb);

    PassThroughBlock block{};
    block.request.Length = sizeof block.request;
    block.request.CdbLength = cdbLength;
    block.request.SenseInfoLength = sizeof block.sense;
    block.request.DataIn = transfer > 0 ? SCSI_IOCTL_DATA_IN : SCSI_IOCTL_DATA_UNSPECIFIED;
    block.request.DataTransferLength = transfer;
    block.request.TimeOutValue = kTimeoutSeconds;
    // With direct pass-through the driver moves data straight into the caller's buffer, so data
    // must stay valid until the call returns.
    block.request.DataBuffer = transfer > 0 ? data : nullptr;
    block.request.SenseInfoOffset = offsetof(PassThroughBlock, sense);
    std::memcpy(block.request.Cdb, cdb, cdbLength);

    unsigned long returned = 0;
    unsigned long error = 0;
    PassThroughReply reply;
    // The same block is input and output, and the driver writes ScsiStatus, SenseInfoLength and
    // DataTransferLength back into it. On failure those fields are not read.
    if (!m_control->Control(IOCTL_SCSI_PASS_THROUGH_DIRECT, &block, sizeof block, sizeof block,
                            returned, error)) {
        reply.controlFailed = true;
        reply.systemError = error;
        return MapPassThroughReply(reply);
    }
    reply.scsiStatus = block.request.ScsiStatus;
    reply.sense = block.sense;
    // On return, SenseInfoLength is how much sense the driver wrote; it is capped at the 32-byte
    // array.
    reply.senseLength = std::min<size_t>(block.request.SenseInfoLength, sizeof block.sense);
    // On return, DataTransferLength is the number of bytes actually moved, capped at what was
    // asked. For example, 2048 asked and 1024 moved gives 1024.
    received = std::min<uint32_t>(block.request.DataTransferLength, transfer);
    return MapPassThroughReply(reply);
}

// Accepts a known prefix followed by one to three digits and nothing else. "CdRom0" and
// "PhysicalDrive12" pass; "CdRom", "CdRom1234" and "CdRomX" do not. The prefix is compared
// case-sensitively.
bool IsPassThroughDeviceName(const std::string& name, uint8_t& peripheralType)
{
    struct Kind {
        const char* prefix;
        uint8_t type;
    };
    static constexpr Kind kKinds[] = {{"CdRom", 0x05}, {"PhysicalDrive", 0x00}};
    for (const Kind& kind : kKinds) {
        const size_t length = std::strlen(kind.prefix);
        if (name.size() > length && name.size() <= length + 3 &&
            name.compare(0, length, kind.prefix) == 0 &&
            name.find_first_not_of("0123456789", length) == std::string::npos) {
            peripheralType = kind.type;
            return true;
        }
    }
    return false;
}

namespace {

// Owns the handle from construction and closes it on destruction. Copying is deleted so that the
// handle is closed only once.
class CHandleControl : public CDeviceControl {
public:
    explicit CHandleControl(HANDLE device) : m_device(device) {}
    ~CHandleControl() override { ::CloseHandle(m_device); }
    CHandleControl(const CHandleControl&) = delete;
    CHandleControl& operator=(const CHandleControl&) = delete;

    bool Control(unsigned long code, void* buffer, unsigned long inLength, unsigned long outLength,
                 unsigned long& returned, unsigned long& error) override
    {
        DWORD count = 0;
        // One buffer serves as both input and output, as the pass-through block needs. With no
        // OVERLAPPED structure, the call waits until the request completes.
        const BOOL done =
            ::DeviceIoControl(m_device, code, buffer, inLength, buffer, outLength, &count, nullptr);
        returned = count;
        error = done ? 0 : ::GetLastError();
        return done != FALSE;
    }

private:
    HANDLE m_device;
};

// Vendor and product as the storage driver reports them; the device is
// opened without access rights for this, which needs none.
void ReadIdentity(const std::wstring& path, InquiryFields& fields)
{
    const HANDLE device = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
    if (device == INVALID_HANDLE_VALUE)
        return;
    STORAGE_PROPERTY_QUERY query{};
    query.PropertyId = StorageDeviceProperty;
    query.QueryType = PropertyStandardQuery;
    uint8_t answer[1024] = {};
    DWORD count = 0;
    if (::DeviceIoControl(device, IOCTL_STORAGE_QUERY_PROPERTY, &query, sizeof query, answer,
                          sizeof answer, &count, nullptr) &&
        count >= sizeof(STORAGE_DEVICE_DESCRIPTOR)) {
        const auto* descriptor = reinterpret_cast<const STORAGE_DEVICE_DESCRIPTOR*>(answer);
        const auto text = [&](DWORD offset) {
            // Offsets count from the start of the reply. 0 means the driver gave no string, and an
            // offset at or past the bytes returned is ignored. strnlen stops at the end of the
            // reply, so a string without a terminator cannot run past count.
            if (offset == 0 || offset >= count)
                return std::string();
            const char* start = reinterpret_cast<const char*>(answer) + offset;
            return std::string(start, strnlen(start, count - offset));
        };
        fields.vendor = text(descriptor->VendorIdOffset);
        fields.product = text(descriptor->ProductIdOffset);
        fields.revision = text(descriptor->ProductRevisionOffset);
        fields.removable = descriptor->RemovableMedia != FALSE;
    }
    ::CloseHandle(device);
}

// Every name the system's device list holds.
std::vector<std::string> DeviceNames()
{
    // Starts at 65536 wide characters and doubles up to 16777216 while the system reports the
    // buffer as too small. Any other failure, or a list still too large at that size, gives an
    // empty list.
    for (DWORD size = 1 << 16; size <= (1u << 24); size *= 2) {
        std::vector<wchar_t> list(size);
        const DWORD length = ::QueryDosDeviceW(nullptr, list.data(), size);
        if (length == 0) {
            if (::GetLastError() == ERROR_INSUFFICIENT_BUFFER)
                continue;
            return {};
        }
        std::vector<std::string> names;
        // The reply is a series of names, each ended by a null, with an empty name at the end.
        // length also bounds the walk.
        for (size_t at = 0; at < length && list[at] != L'\0';) {
            const std::wstring name(list.data() + at);
            names.push_back(Utf8FromWide(name));
            at += name.size() + 1;
        }
        return names;
    }
    return {};
}

}  // namespace

std::vector<std::unique_ptr<CPassThroughDevice>> OpenPassThroughDevices()
{
    std::vector<std::string> names = DeviceNames();
    // CdRom0, CdRom1, ..., CdRom10, then PhysicalDrive0, ...: by kind, then
    // by number.
    const auto split = [](const std::string& name) {
        // The name is cut at its first digit and the number is compared as a value, so "CdRom10"
        // sorts after "CdRom2". A name without digits gets number 0.
        const size_t digits = name.find_first_of("0123456789");
        const std::string kind = name.substr(0, digits);
        const unsigned long number =
            digits == std::string::npos ? 0 : std::strtoul(name.c_str() + digits, nullptr, 10);
        return std::make_pair(kind, number);
    };
    std::sort(names.begin(), names.end(),
              [&split](const std::string& a, const std::string& b) { return split(a) < split(b); });
    std::vector<std::unique_ptr<CPassThroughDevice>> devices;
    for (const std::string& name : names) {
        InquiryFields fields;
        // Sets peripheralType. Names of any other kind are skipped before anything is opened.
        if (!IsPassThroughDeviceName(name, fields.peripheralType))
            continue;
        const std::string shown = "\\\\.\\" + name;
        const std::wstring path = WideFromUtf8(shown);
        // Runs before the real open, so vendor and product are filled in even when that open
        // fails.
        ReadIdentity(path, fields);
        // The pass-through asks for read and write access to the device;
        // only the reading commands are ever sent.
        const HANDLE device =
            ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
        std::unique_ptr<CDeviceControl> control;
        if (device == INVALID_HANDLE_VALUE) {
            const DWORD error = ::GetLastError();
            if (error == ERROR_ACCESS_DENIED)
                std::fprintf(stderr,
                             "wnaspi32: cannot open %s: %s; reading this device needs "
                             "administrator rights (run the program as administrator)\n",
                             shown.c_str(), ReasonOfSystemError(error).c_str());
            else
                std::fprintf(stderr, "wnaspi32: cannot open %s: %s\n", shown.c_str(),
                             ReasonOfSystemError(error).c_str());
        } else {
            control = std::make_unique<CHandleControl>(device);
        }
        devices.push_back(std::make_unique<CPassThroughDevice>(std::move(control), fields));
    }
    return devices;
}

}  // namespace aspi
