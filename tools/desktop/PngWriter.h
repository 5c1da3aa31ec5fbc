// A minimal PNG encoder for small pictures: 8-bit RGBA, no filtering, the
// image data in stored (uncompressed) deflate blocks. Every viewer reads it;
// an icon of 32 by 32 pixels stays about 4 KB.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/desktop/XpmImage.h"

namespace desktop {

std::vector<uint8_t> EncodePng(const RgbaImage& image);

// The checksums the format uses, exposed for the tests.
uint32_t Crc32(const uint8_t* data, size_t length, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t length);

}  // namespace desktop
