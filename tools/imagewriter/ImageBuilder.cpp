// Lays out partitions, volume and file directories and files.
#include "tools/imagewriter/ImageBuilder.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace imagewriter {

namespace {

// The volume directory begins at byte 202 of the partition header, so the header buffer is 202 +
// 16 * 100 = 1802 bytes.
constexpr size_t kVolumeDirectoryOffset = 202;
constexpr size_t kVolumeEntryBytes = 16;
constexpr size_t kMaxVolumes = 100;
constexpr size_t kFileEntryBytes = 24;
// A file directory always spans all 128 entries, 24 * 128 = 3072 bytes, with unused entries left
// zero.
constexpr size_t kMaxFiles = 128;
// Positions and partition sizes are 16-bit unit numbers.
constexpr uint32_t kMaxUnits = 0xFFFF;

void PutLe16(uint8_t* p, uint16_t value)
{
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

void PutName(uint8_t* p, const std::string& name)
{
    const auto codes = EncodeName(name);
    std::copy(codes.begin(), codes.end(), p);
}

// Rounds up, with a minimum of 1, so an empty file still takes one unit and gets a position of its
// own. With 8 KB units, a file of 8193 bytes takes 2 units.
uint32_t UnitsFor(size_t bytes)
{
    return std::max<uint32_t>(1, static_cast<uint32_t>((bytes + kUnitBytes - 1) / kUnitBytes));
}

// error may be null; the reason is then dropped and only false is returned.
bool Fail(std::string* error, const char* reason)
{
    if (error)
        *error = reason;
    return false;
}

}  // namespace

uint8_t EncodeChar(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<uint8_t>(c - '0');
    // The cast to unsigned char keeps toupper defined for negative char values. Characters that
    // are not digits or letters fall to the switch, and space reaches the default case, 10.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper >= 'A' && upper <= 'Z')
        return static_cast<uint8_t>(11 + (upper - 'A'));
    switch (c) {
    case '#':
        return 37;
    case '+':
        return 38;
    case '-':
        return 39;
    case '.':
        return 40;
    default:
        return 10;
    }
}

std::array<uint8_t, akai::kNameLength> EncodeName(std::string_view name)
{
    std::array<uint8_t, akai::kNameLength> codes;
    // Filled with the space code first, so a short name is padded and a name longer than the array
    // is cut.
    codes.fill(10);
    for (size_t i = 0; i < codes.size() && i < name.size(); ++i)
        codes[i] = EncodeChar(name[i]);
    return codes;
}

const char* ImageExtension(uint32_t blockLength)
{
    return blockLength == 2048 ? ".iso" : ".img";
}

// Places each partition from partitionUnit, counted from the start of the image. Unit 0 holds the
// header, then each volume gets one directory unit followed by its files' units. place records
// every run as an extent and keeps end at the furthest byte. For one volume with one 100-byte
// file, the directory is at unit 1, the file at unit 2 and the size is 3. The 2-byte terminator at
// unit 3 gives end = 24578, which rounds up to 25088 for 512-byte blocks.
bool BuildImage(const DiskDescription& disk, DiskImage& image, std::string* error)
{
    if (disk.blockLength == 0)
        return Fail(error, "block length 0");
    // Reset before building, so a failure part-way leaves image holding only the extents placed so
    // far.
    image = DiskImage{};
    uint64_t partitionUnit = 0;  // first unit of the partition, from block 0
    uint64_t end = 0;
    auto place = [&](uint64_t unit, std::vector<uint8_t> bytes) {
        const uint64_t offset = unit * kUnitBytes;
        end = std::max<uint64_t>(end, offset + bytes.size());
        image.extents.push_back({offset, std::move(bytes)});
    };

    for (const PartitionDescription& partition : disk.partitions) {
        if (partition.volumes.size() > kMaxVolumes)
            return Fail(error, "more than 100 volumes in a partition");
        std::vector<uint8_t> header(kVolumeDirectoryOffset + kVolumeEntryBytes * kMaxVolumes, 0);
        uint32_t nextUnit = 1;  // unit 0 holds the partition header

        for (size_t v = 0; v < partition.volumes.size(); ++v) {
            const VolumeDescription& volume = partition.volumes[v];
            if (volume.files.size() > kMaxFiles)
                return Fail(error, "more than 128 files in a volume");
            // The directory unit is taken before the files, so each volume's files lie directly
            // behind its directory.
            const uint32_t directoryUnit = nextUnit++;
            std::vector<uint8_t> directory(kFileEntryBytes * kMaxFiles, 0);
            for (size_t f = 0; f < volume.files.size(); ++f) {
                const FileDescription& file = volume.files[f];
                const uint32_t fileUnit = nextUnit;
                nextUnit += UnitsFor(file.content.size());
                // Allows nextUnit to reach 65536, so a file may end exactly at the unit limit
                // while its position still fits 16 bits.
                if (nextUnit > kMaxUnits + 1)
                    return Fail(error, "a file lies beyond 65535 units in its partition");
                uint8_t* entry = directory.data() + kFileEntryBytes * f;
                PutName(entry, file.name);
                entry[16] = file.type;
                const uint32_t size =
                    file.size.value_or(static_cast<uint32_t>(file.content.size()));
                entry[17] = static_cast<uint8_t>(size);
                entry[18] = static_cast<uint8_t>(size >> 8);
                entry[19] = static_cast<uint8_t>(size >> 16);
                PutLe16(entry + 20, file.position.value_or(static_cast<uint16_t>(fileUnit)));
                place(partitionUnit + fileUnit, file.content);
            }
            if (directoryUnit > kMaxUnits)
                return Fail(error, "a directory lies beyond 65535 units in its partition");
            uint8_t* entry = header.data() + kVolumeDirectoryOffset + kVolumeEntryBytes * v;
            PutName(entry, volume.name);
            PutLe16(entry + 12, volume.type);
            // The position is relative to the partition, while place gets the absolute unit.
            PutLe16(entry + 14, volume.position.value_or(static_cast<uint16_t>(directoryUnit)));
            place(partitionUnit + directoryUnit, std::move(directory));
        }
        // An explicit sizeUnits skips this check; it is written as given and moves the next
        // partition by that amount.
        if (!partition.sizeUnits && nextUnit > kMaxUnits)
            return Fail(error, "a partition larger than 65535 units");
        const uint16_t size = partition.sizeUnits.value_or(static_cast<uint16_t>(nextUnit));
        PutLe16(header.data(), size);
        place(partitionUnit, std::move(header));
        // The next partition begins size units later, so an overridden size can make partitions
        // overlap or leave a gap.
        partitionUnit += size;
    }

    // The terminator goes exactly where another partition would begin; DiskDescription defaults it
    // to 0xFFFF.
    if (disk.tableEnd) {
        std::vector<uint8_t> terminator(2);
        PutLe16(terminator.data(), *disk.tableEnd);
        place(partitionUnit, std::move(terminator));
    }
    // Rounds end up to whole blocks. The terminator is counted in end, so it is always inside the
    // size.
    image.size = (end + disk.blockLength - 1) / disk.blockLength * disk.blockLength;
    return true;
}

std::vector<uint8_t> DiskImage::ToBytes() const
{
    std::vector<uint8_t> bytes(size, 0);
    // Extents are copied in order, so a later extent overwrites an earlier one. Bytes past size
    // are cut off.
    for (const Extent& extent : extents) {
        if (extent.offset >= size)
            continue;
        const size_t n = std::min<uint64_t>(extent.bytes.size(), size - extent.offset);
        std::memcpy(bytes.data() + extent.offset, extent.bytes.data(), n);
    }
    return bytes;
}

bool DiskImage::WriteFile(const std::string& path) const
{
    // Binary, so no system turns a byte into a line end. Only the extents are
    // written; the rest of the size is left to the file system as a hole (or
    // zeros where it has none). An extent past the size lengthens the file.
    const std::filesystem::path file(std::u8string(path.begin(), path.end()));
    uint64_t end = size;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (!out)
            return false;
        for (const Extent& extent : extents) {
            if (extent.bytes.empty())
                continue;
            // Seeking past the current end leaves unwritten gaps between extents.
            out.seekp(static_cast<std::streamoff>(extent.offset));
            out.write(reinterpret_cast<const char*>(extent.bytes.data()),
                      static_cast<std::streamsize>(extent.bytes.size()));
            end = std::max<uint64_t>(end, extent.offset + extent.bytes.size());
        }
        // Closing flushes the buffered data; checking afterwards catches a write that failed
        // during that flush.
        out.close();
        if (!out)
            return false;
    }
    std::error_code error;
    // end is at least size and at least every extent's end, so this only lengthens the file to
    // cover a trailing gap.
    std::filesystem::resize_file(file, end, error);
    return !error;
}

}  // namespace imagewriter
