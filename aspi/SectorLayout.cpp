/*
 * Recognises raw CD sectors by their content and works out where their 2048-byte user blocks lie.
 * LookAtSectors finds a sync pattern and measures the distance to the next one, RawUserOffsetAt
 * reads the mode byte of the same header, and WholeBlocks counts the blocks that fit.
 * ProbeRawSectors chains the three for a file that starts with a raw sector and fills a
 * SectorLayout from them.
 */
#include "aspi/SectorLayout.h"

#include <cstdio>

namespace aspi {

namespace {

// The mode byte follows the 12 sync bytes and the three address bytes of a raw sector header.
constexpr size_t kModeByte = 15;

}  // namespace

bool IsSyncPattern(const uint8_t* bytes)
{
    if (bytes[0] != 0x00 || bytes[kSyncLength - 1] != 0x00)
        return false;
    for (size_t i = 1; i < kSyncLength - 1; ++i) {
        if (bytes[i] != 0xFF)
            return false;
    }
    return true;
}

uint32_t UserOffsetForMode(uint8_t mode)
{
    switch (mode) {
    case 1:
        return 16;
    case 2:
        return 24;  // behind the 8-byte subheader of form 1
    default:
        return 0;
    }
}

uint64_t WholeBlocks(uint64_t start, uint64_t end, uint32_t sectorLength, uint32_t userOffset)
{
    if (sectorLength == 0 || end < start)
        return 0;
    // The last block only has to end by end, not fill its whole sector. For three raw 2352-byte
    // sectors with user offset 16: span 7056, the first block ends at 2064, (7056 − 2064) / 2352 =
    // 2, plus 1 gives 3.
    const uint64_t span = end - start;
    const uint64_t firstEnd = uint64_t{userOffset} + kUserDataLength;
    if (span < firstEnd)
        return 0;
    return (span - firstEnd) / sectorLength + 1;
}

uint32_t RawUserOffsetAt(const CByteSource& file, uint64_t offset, std::string& error)
{
    uint8_t header[kModeByte + 1] = {};
    if (!ReadExactly(file, offset, header, sizeof header) || !IsSyncPattern(header))
        return 0;
    const uint32_t userOffset = UserOffsetForMode(header[kModeByte]);
    if (userOffset == 0) {
        char text[96];
        std::snprintf(text, sizeof text, "the sector at byte %llu has mode %u, not 1 or 2",
                      static_cast<unsigned long long>(offset), header[kModeByte]);
        error = text;
    }
    return userOffset;
}

StoredSectors LookAtSectors(const CByteSource& file, uint64_t offset)
{
    StoredSectors found;
    uint8_t first[kSyncLength] = {};
    // This keeps offset + 2448 from wrapping, so both later reads address real offsets.
    if (offset > UINT64_MAX - kRawSubchannelSectorLength ||
        !ReadExactly(file, offset, first, sizeof first) || !IsSyncPattern(first))
        return found;
    found.synced = true;
    // 2352 is tried before 2448, and the first candidate with a sync pattern there wins.
    for (uint32_t candidate : {kRawSectorLength, kRawSubchannelSectorLength}) {
        uint8_t next[kSyncLength] = {};
        if (ReadExactly(file, offset + candidate, next, sizeof next) && IsSyncPattern(next)) {
            found.rawLength = candidate;
            break;
        }
    }
    return found;
}

Probe ProbeRawSectors(const CByteSource& file, uint64_t size, SectorLayout& layout,
                      std::string& error)
{
    const uint32_t sectorLength = LookAtSectors(file, 0).rawLength;
    if (sectorLength == 0)
        return Probe::kNo;
    const uint32_t userOffset = RawUserOffsetAt(file, 0, error);
    if (userOffset == 0)
        return Probe::kRefused;
    layout.start = 0;
    layout.sectorLength = sectorLength;
    layout.userOffset = userOffset;
    layout.blockCount = WholeBlocks(0, size, sectorLength, userOffset);
    return Probe::kYes;
}

}  // namespace aspi
