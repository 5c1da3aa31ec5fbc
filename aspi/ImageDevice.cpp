#include "aspi/ImageDevice.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <strings.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "aspi/ScsiCommands.h"

namespace aspi {

namespace {

constexpr uint8_t kTypeDisk = 0x00;
constexpr uint8_t kTypeCdRom = 0x05;

}  // namespace

bool HasIsoExtension(const std::string& path)
{
    const std::string name = BaseName(path);
    return name.size() >= 4 && strcasecmp(name.c_str() + name.size() - 4, ".iso") == 0;
}

std::string BaseName(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::unique_ptr<CImageDevice> CImageDevice::Open(const std::string& path)
{
    // O_NONBLOCK: a FIFO or a drive without a disc must not hang the scan.
    int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    const char* reason = nullptr;
    if (descriptor < 0) {
        reason = strerror(errno);
    } else {
        struct stat status {};
        if (fstat(descriptor, &status) != 0) {
            reason = strerror(errno);
        } else if (!S_ISREG(status.st_mode) && !S_ISBLK(status.st_mode)) {
            reason = "not a regular file or block device";
        }
        if (reason != nullptr) {
            close(descriptor);
            descriptor = -1;
        }
    }
    if (reason != nullptr)
        std::fprintf(stderr, "wnaspi32: cannot open image \"%s\": %s\n", path.c_str(), reason);
    return std::unique_ptr<CImageDevice>(new CImageDevice(path, descriptor));
}

CImageDevice::CImageDevice(const std::string& path, int descriptor) : m_descriptor(descriptor)
{
    struct stat status {};
    m_blockDevice = descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISBLK(status.st_mode);
    if (HasIsoExtension(path)) {
        m_blockLength = kCdBlockLength;
    } else if (m_blockDevice) {
        int logicalBlock = 0;
        if (ioctl(descriptor, BLKSSZGET, &logicalBlock) == 0 && logicalBlock > 0)
            m_blockLength = static_cast<uint32_t>(logicalBlock);
    }
    uint64_t size = 0;
    if (CurrentSize(size))
        m_size = size;

    m_inquiry.peripheralType = m_blockLength == kCdBlockLength ? kTypeCdRom : kTypeDisk;
    m_inquiry.removable = true;
    m_inquiry.vendor = "IMAGE";
    m_inquiry.product = BaseName(path);
    m_inquiry.revision = "1.0";
}

CImageDevice::~CImageDevice()
{
    if (m_descriptor >= 0)
        close(m_descriptor);
}

uint8_t CImageDevice::PeripheralType() const
{
    return m_inquiry.peripheralType;
}

uint32_t CImageDevice::BlockLengthForRead(CommandOutcome&)
{
    return m_blockLength;
}

CommandOutcome CImageDevice::Execute(const uint8_t* cdb, uint8_t* data, uint32_t transfer)
{
    switch (cdb[0]) {
    case kOpInquiry:
        return Inquiry(cdb, data, transfer);
    case kOpReadCapacity10:
        return ReadCapacity(data, transfer);
    case kOpRead10:
        return Read(cdb, data, transfer);
    default:
        return CheckCondition(kKeyIllegalRequest, kAscInvalidFieldInCdb);
    }
}

CommandOutcome CImageDevice::Inquiry(const uint8_t* cdb, uint8_t* data, uint32_t transfer) const
{
    return AnswerStandardInquiry(m_inquiry, cdb, data, transfer);
}

CommandOutcome CImageDevice::ReadCapacity(uint8_t* data, uint32_t transfer)
{
    if (m_descriptor < 0)
        return CheckCondition(kKeyNotReady, kAscMediumNotPresent);
    uint64_t size = 0;
    if (!CurrentSize(size))
        return CheckCondition(kKeyMediumError, kAscUnrecoveredReadError);
    m_size = size;
    const uint64_t blocks = BlockCount();
    // An empty file holds no block to address: like a drive without a disc.
    if (blocks == 0)
        return CheckCondition(kKeyNotReady, kAscMediumNotPresent);
    if (transfer < kReadCapacityLength)
        return CheckCondition(kKeyIllegalRequest, kAscInvalidFieldInCdb);
    // Beyond 32 bits the last address is reported as all ones.
    const uint64_t lastBlock = std::min<uint64_t>(blocks - 1, UINT32_MAX);
    WriteBe32(data, static_cast<uint32_t>(lastBlock));
    WriteBe32(data + 4, m_blockLength);
    std::memset(data + kReadCapacityLength, 0, transfer - kReadCapacityLength);
    return Completed();
}

CommandOutcome CImageDevice::Read(const uint8_t* cdb, uint8_t* data, uint32_t transfer) const
{
    if (m_descriptor < 0)
        return CheckCondition(kKeyNotReady, kAscMediumNotPresent);
    const uint64_t lba = ReadBe32(cdb + 2);
    const uint64_t count = ReadBe16(cdb + 7);
    if (lba + count > BlockCount())
        return CheckCondition(kKeyIllegalRequest, kAscLbaOutOfRange);

    const uint64_t wanted = std::min<uint64_t>(count * m_blockLength, transfer);
    const uint64_t offset = lba * m_blockLength;
    uint64_t done = 0;
    while (done < wanted) {
        const ssize_t got =
            pread(m_descriptor, data + done, wanted - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            if (errno == ENOMEDIUM)
                return CheckCondition(kKeyNotReady, kAscMediumNotPresent);
            return CheckCondition(kKeyMediumError, kAscUnrecoveredReadError);
        }
        if (got == 0)
            break;  // end of file: the partial last block is padded below
        done += static_cast<uint64_t>(got);
    }
    if (transfer > done)
        std::memset(data + done, 0, transfer - done);
    return Completed();
}

bool CImageDevice::CurrentSize(uint64_t& size) const
{
    if (m_descriptor < 0)
        return false;
    if (m_blockDevice)
        return ioctl(m_descriptor, BLKGETSIZE64, &size) == 0;
    struct stat status {};
    if (fstat(m_descriptor, &status) != 0 || status.st_size < 0)
        return false;
    size = static_cast<uint64_t>(status.st_size);
    return true;
}

uint64_t CImageDevice::BlockCount() const
{
    return m_size / m_blockLength + (m_size % m_blockLength != 0 ? 1 : 0);
}

}  // namespace aspi
