// The program's icon data (XPM, one character per pixel) as RGBA pixels, so
// it can be installed as a picture file for the desktop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

struct RgbaImage {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> pixels;  // row by row, 4 bytes a pixel: R, G, B, A
};

// Decodes XPM data of one character per pixel whose colours are "#rrggbb"
// or "None" (transparent). False with the reason for anything else: a
// malformed header or colour, a row of the wrong length, an unknown pixel.
bool DecodeXpm(const char* const* xpm, size_t lineCount, RgbaImage& image, std::string& error);

}  // namespace desktop
