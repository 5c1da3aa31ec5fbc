// CD images in the containers people keep them in, written from 2048-byte
// blocks: raw sectors (with or without subchannel), sound sectors for audio
// tracks, cue sheets and Nero-style images with either footer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cd_containers {

constexpr uint32_t kBlock = 2048;
constexpr uint32_t kRaw = 2352;
constexpr uint32_t kRawWithSubchannel = 2448;

// Each 2048-byte block as a raw sector: the sync pattern, an address
// header with the mode byte (1, or 2 with a form 1 subheader), the user
// data, then filler where the error codes would be and, for 2448-byte
// sectors, 96 bytes of subchannel. A last partial block is padded with
// zeros. The filler is not zero, so a read at the wrong offset shows.
std::vector<uint8_t> RawSectors(const std::vector<uint8_t>& blocks, int mode,
                                uint32_t sectorLength = kRaw);

// count 2352-byte sectors of sound: no sync pattern anywhere.
std::vector<uint8_t> AudioSectors(size_t count);

// A sector count as a cue sheet's mm:ss:ff.
std::string CueTime(uint64_t sectors);

struct NrgTrack {
    std::vector<uint8_t> sectors;
    uint32_t sectorLength = kBlock;
    uint8_t mode = 0;                  // 0x07: audio
    std::vector<uint8_t> pregap = {};  // before index 1, in sectors of sectorLength
};

// The tracks one after another, a chunk list (a CUEX chunk, the DAOX or
// DAOI chunk, END!) and the footer: NER5 with 64-bit offsets, or NERO with
// 32-bit ones.
std::vector<uint8_t> NrgImage(const std::vector<NrgTrack>& tracks, bool newFooter);

// Big-endian numbers into bytes, for the tests that spoil a container.
void PutBigEndian(std::vector<uint8_t>& bytes, size_t offset, uint64_t value, size_t width);

}  // namespace cd_containers
