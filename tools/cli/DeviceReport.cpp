/*
 * Prints the table of the devices command. ReportDevices selects each device in turn, reads its
 * vendor and product identification, and asks Capacity for a size text. Capacity issues READ
 * CAPACITY and decodes the transfer buffer, falling back to the block length alone or to the
 * disk's last failure. HumanSize gives sizes in units of 1024.
 */
#include "tools/cli/DeviceReport.h"

#include <cinttypes>

#include "disk/AkaiDisk.h"
#include "disk/DiskTree.h"
#include "platform/ByteOrder.h"

namespace cli {

using akai::LastFailure;
using akai::Trimmed;

namespace {

std::string Capacity(CAkaiDisk& disk)
{
    if (disk.ReadCapacity() != SS_COMP)
        return LastFailure(disk, "capacity not readable");
    // READ CAPACITY leaves its 8 bytes in the transfer buffer: the last block
    // address, then the block length.
    const uint8_t* data = disk.m_transferBuffer;
    if (data == nullptr || disk.m_transferLength < 8)
        return std::to_string(disk.m_blockSize) + "-byte blocks";
    // The reply holds the last block address, so one is added: a last address of 2047 with
    // 512-byte blocks gives 2048 blocks, or 1048576 bytes, shown as "1.0 MB".
    const uint64_t blocks = uint64_t{byteorder::ReadBe32(data)} + 1;
    const uint64_t bytes = blocks * static_cast<uint32_t>(disk.m_blockSize);
    // All ones: the last address does not fit in 32 bits, and READ(10) reaches
    // no further than that.
    if (blocks == uint64_t{1} << 32)
        return std::to_string(disk.m_blockSize) + "-byte blocks, " + std::to_string(blocks) +
               " blocks or more: only the first " + std::to_string(bytes >> 40) +
               " TiB can be reached";
    return std::to_string(disk.m_blockSize) + "-byte blocks, " + std::to_string(blocks) +
           " blocks, " + HumanSize(bytes);
}

// An INQUIRY text as shown: printable ASCII only, trailing blanks dropped.
std::string Printable(const char* text)
{
    std::string shown;
    for (const char* c = text; *c != '\0'; ++c)
        shown += (*c >= 0x20 && *c < 0x7F) ? *c : '?';
    return Trimmed(shown);
}

}  // namespace

std::string HumanSize(uint64_t bytes)
{
    char text[32];
    // 1536 bytes gives "1.5 KB"; every threshold is a power of 1024.
    if (bytes < 1024) {
        std::snprintf(text, sizeof text, "%" PRIu64 " bytes", bytes);
    } else if (bytes < 1024 * 1024) {
        std::snprintf(text, sizeof text, "%.1f KB", bytes / 1024.0);
    } else if (bytes < uint64_t{1024} * 1024 * 1024) {
        std::snprintf(text, sizeof text, "%.1f MB", bytes / (1024.0 * 1024.0));
    } else {
        std::snprintf(text, sizeof text, "%.1f GB", bytes / (1024.0 * 1024.0 * 1024.0));
    }
    return text;
}

int ReportDevices(CAkaiDisk& disk, std::FILE* out)
{
    const int count = disk.GetDeviceCount();
    for (int i = 0; i < count; ++i) {
        // The listing stops at the first device that cannot be selected, but the count is still
        // returned in full.
        if (!disk.SelectDevice(i))
            break;
        // Room for 8 and 16 characters plus the terminating zero, zero-filled so the text ends
        // even if fewer characters are written.
        char vendor[9] = {};
        char product[17] = {};
        disk.GetVendorId(vendor);
        disk.GetProductId(product);
        const std::string capacity = Capacity(disk);
        std::fprintf(out, "%d  %d:%d:%d  %-8s  %-16s  %s\n", i, disk.GetHostAdapter(),
                     disk.GetTarget(), disk.GetLun(), Printable(vendor).c_str(),
                     Printable(product).c_str(), capacity.c_str());
    }
    return count;
}

}  // namespace cli
