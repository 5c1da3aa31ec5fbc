/*
 * Turns XPM lines of one character per pixel into RGBA pixels. DecodeXpm checks the header's four
 * numbers, then reads the colour lines into a 256-entry palette indexed by each line's key
 * character. It then maps every pixel row through that palette into image. ParseColour accepts
 * only "None" or a seven-character "#rrggbb". Fail records the reason and returns false, so each
 * check rejects with a single return. A failure found in the rows leaves image with its new size
 * and partly filled pixels.
 */
#include "tools/desktop/XpmImage.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <optional>

namespace desktop {

namespace {

// Caps each side, so the pixel buffer is at most 1024 * 1024 * 4 = 4194304 bytes.
constexpr uint32_t kMaxSide = 1024;

using Rgba = std::array<uint8_t, 4>;

std::optional<Rgba> ParseColour(const char* text)
{
    // "None" becomes transparent black: every channel, alpha included, is 0.
    if (std::strcmp(text, "None") == 0)
        return Rgba{0, 0, 0, 0};
    unsigned red = 0, green = 0, blue = 0;
    int used = 0;
    // The length check and %n landing at 7 together reject anything after the six hex digits. For
    // example, "#ff8000" gives red 255, green 128, blue 0 and alpha 255.
    if (std::strlen(text) != 7 ||
        std::sscanf(text, "#%2x%2x%2x%n", &red, &green, &blue, &used) != 3 || used != 7)
        return std::nullopt;
    return Rgba{static_cast<uint8_t>(red), static_cast<uint8_t>(green), static_cast<uint8_t>(blue),
                255};
}

// Stores the reason and returns false, so a caller can write return Fail(...) in one line.
bool Fail(std::string& error, const std::string& reason)
{
    error = reason;
    return false;
}

}  // namespace

bool DecodeXpm(const char* const* xpm, size_t lineCount, RgbaImage& image, std::string& error)
{
    if (xpm == nullptr || lineCount == 0 || xpm[0] == nullptr)
        return Fail(error, "no header");
    unsigned width = 0, height = 0, colours = 0, perPixel = 0;
    if (std::sscanf(xpm[0], "%u %u %u %u", &width, &height, &colours, &perPixel) != 4)
        return Fail(error, "malformed header");
    if (perPixel != 1)
        return Fail(error, "only one character per pixel is supported");
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return Fail(error, "image size out of range");
    // The data must have exactly one header line, one line per colour and one line per row. A 32
    // by 32 image with 4 colours therefore needs 37 lines.
    if (colours == 0 || colours > 256 || 1 + static_cast<size_t>(colours) + height != lineCount)
        return Fail(error, "line count does not match the header");

    std::array<std::optional<Rgba>, 256> palette{};
    for (unsigned i = 0; i < colours; ++i) {
        const char* line = xpm[1 + i];
        // "<key> c <colour>"
        if (line == nullptr || std::strlen(line) < 5 || std::strncmp(line + 1, " c ", 3) != 0)
            return Fail(error, "malformed colour line " + std::to_string(i + 1));
        const auto colour = ParseColour(line + 4);
        if (!colour)
            return Fail(error, "unsupported colour \"" + std::string(line + 4) + "\"");
        // The key is cast to unsigned char, so characters above 127 index entries 128 to 255. A
        // repeated key overwrites the earlier colour.
        palette[static_cast<unsigned char>(line[0])] = colour;
    }

    image.width = width;
    image.height = height;
    // Zeroed first, so the buffer has its full size before any row is checked.
    image.pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    for (unsigned y = 0; y < height; ++y) {
        const char* row = xpm[1 + colours + y];
        // A row must be exactly width characters long; any extra character is rejected as well.
        if (row == nullptr || std::strlen(row) != width)
            return Fail(error, "row " + std::to_string(y) + " has the wrong length");
        for (unsigned x = 0; x < width; ++x) {
            const auto& colour = palette[static_cast<unsigned char>(row[x])];
            if (!colour)
                return Fail(error, "row " + std::to_string(y) + " uses an undeclared colour");
            // The pixel at (x, y) starts at byte (y * width + x) * 4.
            std::memcpy(&image.pixels[(static_cast<size_t>(y) * width + x) * 4], colour->data(), 4);
        }
    }
    return true;
}

}  // namespace desktop
