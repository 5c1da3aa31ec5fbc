/*
 * Parses XPM rows into 0xAARRGGBB pixels and turns them into icons. ReadXpm checks the header,
 * reads the palette lines into a map keyed by character and then looks up every pixel in it.
 * MakeIcon copies the pixels into a top-down 32-bit DIB section and pairs it with a blank mask for
 * CreateIconIndirect. The two load functions read the built-in 32- and 16-pixel images through
 * IconOf, which takes the row count from the image's own header.
 */
#include "win/XpmIcon.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "res/AppIcon.h"

namespace {

bool ReadColour(const std::string& text, uint32_t& colour)
{
    // "None" becomes 0, the only colour with alpha 0; every "#rrggbb" colour gets alpha 0xFF, so
    // "#3ac978" gives 0xFF3AC978.
    if (text == "None") {
        colour = 0;
        return true;
    }
    // Exactly six hex digits are required, so short forms such as "#fff" and colour names are
    // rejected.
    if (text.size() != 7 || text[0] != '#')
        return false;
    unsigned value = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    colour = 0xFF000000u | value;
    return true;
}

// The program's own images carry no length: their header gives it.
HICON IconOf(const char* const* rows)
{
    int width = 0, height = 0, colours = 0;
    // Only the first three numbers are read here, enough to count the rows. ReadXpm then checks
    // the fourth number and the width.
    if (std::sscanf(rows[0], "%d %d %d", &width, &height, &colours) != 3 || height <= 0 ||
        colours <= 0)
        return nullptr;
    XpmImage image;
    // The rows are the header, one per colour and one per pixel row, so a 32-row image with 4
    // colours has 37.
    return ReadXpm(rows, 1 + static_cast<size_t>(colours) + static_cast<size_t>(height), image)
               ? MakeIcon(image)
               : nullptr;
}

}  // namespace

bool ReadXpm(const char* const* rows, size_t rowCount, XpmImage& image)
{
    if (rows == nullptr || rowCount == 0 || rows[0] == nullptr)
        return false;
    int width = 0, height = 0, colours = 0, perPixel = 0;
    // Only images of 1 to 256 pixels on a side with one character per pixel are accepted.
    if (std::sscanf(rows[0], "%d %d %d %d", &width, &height, &colours, &perPixel) != 4 ||
        width <= 0 || height <= 0 || width > 256 || height > 256 || colours <= 0 || perPixel != 1)
        return false;
    // Every row the header promises must exist before any row is read.
    if (rowCount < 1 + static_cast<size_t>(colours) + static_cast<size_t>(height))
        return false;
    std::map<char, uint32_t> palette;
    for (int i = 0; i < colours; ++i) {
        const char* line = rows[1 + i];
        // "<key> c <colour>"
        if (line == nullptr || std::strlen(line) < 5 || std::strncmp(line + 1, " c ", 3) != 0)
            return false;
        uint32_t colour = 0;
        if (!ReadColour(line + 4, colour))
            return false;
        // A repeated key keeps the later colour.
        palette[line[0]] = colour;
    }
    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        const char* line = rows[1 + colours + y];
        // A row that is longer or shorter than the width fails the whole image.
        if (line == nullptr || std::strlen(line) != static_cast<size_t>(width))
            return false;
        for (int x = 0; x < width; ++x) {
            const auto found = palette.find(line[x]);
            if (found == palette.end())
                return false;
            image.pixels[static_cast<size_t>(y) * width + x] = found->second;
        }
    }
    return true;
}

HICON MakeIcon(const XpmImage& image)
{
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height)
        return nullptr;
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof(header);
    header.bV5Width = image.width;
    header.bV5Height = -image.height;  // top down
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    // BI_BITFIELDS with these masks lays out each 32-bit pixel as 0xAARRGGBB, the same order as
    // XpmImage, so the pixels are copied as they are.
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HBITMAP colour = ::CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header),
                                        DIB_RGB_COLORS, &bits, nullptr, 0);
    ::ReleaseDC(nullptr, screen);
    if (colour == nullptr || bits == nullptr)
        return nullptr;
    std::memcpy(bits, image.pixels.data(), image.pixels.size() * sizeof(uint32_t));
    // The alpha channel decides; the mask only has to be there.
    HBITMAP mask = ::CreateBitmap(image.width, image.height, 1, 1, nullptr);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = colour;
    info.hbmMask = mask;
    // CreateIconIndirect copies both bitmaps, so they are deleted right after it.
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(colour);
    ::DeleteObject(mask);
    return icon;
}

HICON LoadAppIconLarge()
{
    // Null when the image cannot be read or the icon cannot be made.
    return IconOf(kAppIcon32Xpm);
}

HICON LoadAppIconSmall()
{
    return IconOf(kAppIcon16Xpm);
}
