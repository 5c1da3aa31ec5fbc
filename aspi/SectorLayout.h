// Where the 2048-byte blocks of user data of a CD data track lie in a file
// of stored sectors: plain 2048-byte sectors, or raw 2352-byte sectors
// (2448 with 96 bytes of subchannel behind each) that begin with a sync
// pattern and a header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "aspi/ByteSource.h"

namespace aspi {

constexpr uint32_t kUserDataLength = 2048;
constexpr uint32_t kRawSectorLength = 2352;
constexpr uint32_t kRawSubchannelSectorLength = 2448;
constexpr size_t kSyncLength = 12;

struct SectorLayout {
    uint64_t start = 0;  // file offset of the track's first sector
    uint32_t sectorLength = kUserDataLength;
    uint32_t userOffset = 0;  // where in a sector the user data begins
    uint64_t blockCount = 0;

    uint64_t BlockOffset(uint64_t block) const { return start + block * sectorLength + userOffset; }
};

// The 12 bytes begin with 00, ten FF, 00.
bool IsSyncPattern(const uint8_t* bytes);

// The user data's place in a raw sector by its mode byte (offset 15):
// 16 for mode 1, 24 for mode 2 form 1; 0 for any other mode byte.
uint32_t UserOffsetForMode(uint8_t mode);

// The blocks of user data that lie wholly between start and end.
uint64_t WholeBlocks(uint64_t start, uint64_t end, uint32_t sectorLength, uint32_t userOffset);

enum class Probe {
    kNo,       // not this kind of container
    kYes,      // layout filled in
    kRefused,  // looks like one but cannot be read; error says why
};

// What a file holds at an offset, by its content alone: raw sectors begin
// with the sync pattern, and the next one follows 2352 or 2448 bytes on.
struct StoredSectors {
    bool synced = false;     // a sync pattern at the offset
    uint32_t rawLength = 0;  // the distance to the next one, when it is 2352 or 2448
};
StoredSectors LookAtSectors(const CByteSource& file, uint64_t offset);

// A file of raw sectors from its first byte: a sync pattern at 0 and the
// next one 2352 or 2448 bytes on. The first sector's mode byte places the
// user data.
Probe ProbeRawSectors(const CByteSource& file, uint64_t size, SectorLayout& layout,
                      std::string& error);

// The user data's place in the raw sector at offset, from its mode byte.
// 0 when the sector is not there or has no sync pattern (error empty), or
// when its mode is not 1 or 2 (error says so).
uint32_t RawUserOffsetAt(const CByteSource& file, uint64_t offset, std::string& error);

}  // namespace aspi
