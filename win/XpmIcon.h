// The application icon from its XPM images (res/AppIcon.h): each image read
// into 32-bit pixels with transparency, then made into an icon the window
// and its task-bar button show.
#pragma once

#include "win/NativeWindows.h"

#include <cstdint>
#include <vector>

// An image's pixels, rows top down, 0xAARRGGBB; transparent where the image
// has "None".
struct XpmImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// False for data that is not an XPM of one character per pixel and "#rrggbb"
// or "None" colours; every row is checked against the header before it is
// read.
bool ReadXpm(const char* const* rows, size_t rowCount, XpmImage& image);

// The icon of that image; null when it cannot be made. The caller destroys it.
HICON MakeIcon(const XpmImage& image);

// The application icon at 32 and 16 pixels; null when it cannot be made.
HICON LoadAppIconLarge();
HICON LoadAppIconSmall();
