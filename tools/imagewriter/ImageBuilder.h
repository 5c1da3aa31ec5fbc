// Lays a disk description out as an image in the sampler's format:
// partitions one after another from block 0, each beginning with its size in
// 8 KB units and its volume directory; a file directory per volume; the
// files in whole units behind them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "disk/AkaiLayout.h"
#include "tools/imagewriter/DiskDescription.h"

namespace imagewriter {

using akai::kUnitBytes;

// An image as the runs of bytes that were written over an otherwise empty
// disk of the given size, so large images are written sparse.
struct DiskImage {
    struct Extent {
        uint64_t offset = 0;
        std::vector<uint8_t> bytes;
    };
    uint64_t size = 0;
    std::vector<Extent> extents;  // later extents overwrite earlier ones

    // The whole image in memory.
    std::vector<uint8_t> ToBytes() const;
    // Writes the image to a file, replacing it. False on any failure.
    bool WriteFile(const std::string& path) const;
};

// False, with the reason in error, when the description does not fit the
// format (too many volumes or files, positions beyond 16 bits, a block
// length of 0).
bool BuildImage(const DiskDescription& disk, DiskImage& image, std::string* error = nullptr);

// The sampler's code for an ASCII character: digits 0-9, space 10, letters
// 11-36 (either case), "#" 37, "+" 38, "-" 39, "." 40; anything else 10.
uint8_t EncodeChar(char c);
// A name as 12 codes, padded with spaces; longer names are cut.
std::array<uint8_t, akai::kNameLength> EncodeName(std::string_view name);

// The file name extension under which the image provider gives an image
// this block length: ".iso" for 2048 bytes, ".img" for 512.
const char* ImageExtension(uint32_t blockLength);

}  // namespace imagewriter
