// The icon data decoded and written as PNG, read back through zlib.
#include <gtest/gtest.h>
#include <zlib.h>

#include "res/AppIcon.h"
#include "tools/desktop/PngWriter.h"

namespace {

using desktop::RgbaImage;

uint32_t Be32(const std::vector<uint8_t>& bytes, size_t offset)
{
    return uint32_t{bytes[offset]} << 24 | uint32_t{bytes[offset + 1]} << 16 |
           uint32_t{bytes[offset + 2]} << 8 | bytes[offset + 3];
}

// The pixels of a PNG written by EncodePng: every chunk's CRC checked by
// zlib's own crc32, the image data inflated by zlib, the filter bytes
// dropped.
std::vector<uint8_t> PixelsOf(const std::vector<uint8_t>& png, uint32_t& width, uint32_t& height)
{
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    std::vector<uint8_t> data;
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = Be32(png, at);
        const std::string type(png.begin() + at + 4, png.begin() + at + 8);
        EXPECT_EQ(crc32(0, png.data() + at + 4, length + 4), Be32(png, at + 8 + length)) << type;
        if (type == "IHDR") {
            width = Be32(png, at + 8);
            height = Be32(png, at + 12);
            EXPECT_EQ(png[at + 16], 8);  // bits
            EXPECT_EQ(png[at + 17], 6);  // RGBA
        }
        if (type == "IDAT")
            data.insert(data.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
        at += 12 + length;
    }
    std::vector<uint8_t> raw(static_cast<size_t>(height) * (1 + width * 4));
    uLongf rawLength = raw.size();
    EXPECT_EQ(uncompress(raw.data(), &rawLength, data.data(), data.size()), Z_OK);
    EXPECT_EQ(rawLength, raw.size());
    std::vector<uint8_t> pixels;
    for (uint32_t y = 0; y < height; ++y) {
        const size_t row = y * (1 + width * 4);
        EXPECT_EQ(raw[row], 0);
        pixels.insert(pixels.end(), raw.begin() + row + 1, raw.begin() + row + 1 + width * 4);
    }
    return pixels;
}

TEST(Icon, TheIconDataBecomesAPngOfTheSamePixels)
{
    RgbaImage image;
    std::string error;
    ASSERT_TRUE(desktop::DecodeXpm(kAppIcon32Xpm, 1 + 9 + 32, image, error)) << error;
    ASSERT_EQ(image.width, 32u);
    // Top left is transparent; the outline ("k") is #101828.
    EXPECT_EQ(image.pixels[3], 0);
    const size_t outline = (2 * 32 + 2) * 4;
    EXPECT_EQ(
        std::vector<uint8_t>(image.pixels.begin() + outline, image.pixels.begin() + outline + 4),
        (std::vector<uint8_t>{0x10, 0x18, 0x28, 0xFF}));

    uint32_t width = 0, height = 0;
    EXPECT_EQ(PixelsOf(desktop::EncodePng(image), width, height), image.pixels);
    EXPECT_EQ(width, 32u);
    EXPECT_EQ(height, 32u);
}

TEST(Icon, ALargePictureSpansSeveralStoredBlocks)
{
    RgbaImage image{200, 100, std::vector<uint8_t>(200 * 100 * 4)};
    for (size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = static_cast<uint8_t>(i * 7);
    uint32_t width = 0, height = 0;
    EXPECT_EQ(PixelsOf(desktop::EncodePng(image), width, height), image.pixels);
}

TEST(Icon, MalformedDataIsRefused)
{
    struct Case {
        std::vector<const char*> lines;
        const char* error;
    };
    const Case cases[] = {
        {{"2 1 1"}, "malformed header"},
        {{"2 1 1 2", "a c None", "aa"}, "only one character per pixel"},
        {{"2 2 1 1", "a c None", "aa"}, "line count"},
        {{"2 1 1 1", "a c red", "aa"}, "unsupported colour"},
        {{"2 1 1 1", "a c #12345", "aa"}, "unsupported colour"},
        {{"2 1 1 1", "a c None", "a"}, "wrong length"},
        {{"2 1 1 1", "a c None", "ab"}, "undeclared colour"},
        {{"0 1 1 1", "a c None", ""}, "size out of range"},
    };
    for (const Case& c : cases) {
        RgbaImage image;
        std::string error;
        EXPECT_FALSE(desktop::DecodeXpm(c.lines.data(), c.lines.size(), image, error)) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
