// A Nero-style image: the tracks' sectors one after another, then a list of
// chunks (a four-letter name, a 32-bit big-endian length, the body) ending
// with "END!", and a footer in the last bytes that points at the list:
// "NER5" and a 64-bit offset, or in the older form "NERO" and a 32-bit one.
// The DAOX (64-bit) or DAOI (32-bit) chunk gives each track's sector length
// and its start and end in the file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "aspi/ByteSource.h"
#include "aspi/SectorLayout.h"

namespace aspi {

struct NrgTrack {
    uint32_t sectorLength = 0;
    uint8_t mode = 0;
    uint64_t index0 = 0;  // file offsets
    uint64_t index1 = 0;
    uint64_t end = 0;
};

struct NrgLayout {
    bool newFooter = false;  // NER5
    uint64_t chunkList = 0;
    std::vector<NrgTrack> tracks;
};

// Chunks the walk reads at most before it gives up on a list without END!.
constexpr int kMaxNrgChunks = 256;
constexpr uint8_t kNrgModeAudio = 0x07;
constexpr uint8_t kNrgModeAudioSubchannel = 0x10;

// kNo without a footer; kRefused, with the reason, when the footer, the
// chunk list or the track table cannot be followed.
Probe ReadNrgLayout(const CByteSource& file, uint64_t size, NrgLayout& layout, std::string& error);

// The first track whose sectors hold data, as 2048-byte blocks: a 2048-byte
// track, or a raw one whose first sector begins with a sync pattern.
Probe ProbeNrg(const CByteSource& file, uint64_t size, SectorLayout& layout, std::string& error);

}  // namespace aspi
