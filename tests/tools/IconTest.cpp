// The icon tool's PNG files, read back through zlib and a few lines of PNG
// unfiltering written here, so the check does not lean on the writer's own
// library.
#include <gtest/gtest.h>
#include <zlib.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/WindowIcon.h"

namespace {

// Reads four bytes as a big-endian number, the order PNG uses for its lengths and sizes: 00 00 00
// 0D gives 13.
uint32_t Be32(const std::vector<uint8_t>& bytes, size_t offset)
{
    return uint32_t{bytes[offset]} << 24 | uint32_t{bytes[offset + 1]} << 16 |
           uint32_t{bytes[offset + 2]} << 8 | bytes[offset + 3];
}

// Picks whichever of left (a), above (b) and upper left (c) is nearest to a + b - c, ties going to
// a, then b. With a = 10, b = 20, c = 15, p is 15, so pa = 5, pb = 5 and pc = 0, and c is chosen.
int Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

// The RGBA pixels of an 8-bit RGBA, non-interlaced PNG: every chunk's CRC
// checked by zlib's crc32, the image data inflated by zlib and unfiltered.
std::vector<uint8_t> PixelsOf(const std::vector<uint8_t>& png, uint32_t& width, uint32_t& height)
{
    // A PNG opens with this fixed eight-byte signature; chunks start right after it.
    EXPECT_GE(png.size(), 8u);
    EXPECT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    std::vector<uint8_t> data;
    // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, hence the 12 bytes
    // beyond the length.
    for (size_t at = 8; at + 12 <= png.size();) {
        const uint32_t length = Be32(png, at);
        if (at + 12 + length > png.size()) {
            ADD_FAILURE() << "chunk runs past the end";
            return {};
        }
        const std::string type(png.begin() + at + 4, png.begin() + at + 8);
        // The CRC covers the type and the data, length + 4 bytes starting at the type, and not the
        // length field.
        EXPECT_EQ(crc32(0, png.data() + at + 4, length + 4), Be32(png, at + 8 + length)) << type;
        // IHDR data: width at offset 0, height at 4, bit depth at 8, colour type at 9 and
        // interlace method at 12, which is why those bytes sit at at + 16, at + 17 and at + 20.
        if (type == "IHDR") {
            width = Be32(png, at + 8);
            height = Be32(png, at + 12);
            EXPECT_EQ(png[at + 16], 8);  // bits
            EXPECT_EQ(png[at + 17], 6);  // RGBA
            EXPECT_EQ(png[at + 20], 0);  // not interlaced
        }
        // The IDAT chunks are joined first because the zlib stream may run across several of them.
        if (type == "IDAT")
            data.insert(data.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
        at += 12 + length;
    }
    const size_t stride = size_t{width} * 4;
    // Each row is one filter byte followed by width * 4 bytes; 32 pixels wide gives rows of 129
    // bytes and 4128 bytes in all.
    std::vector<uint8_t> raw(size_t{height} * (1 + stride));
    uLongf rawLength = raw.size();
    EXPECT_EQ(uncompress(raw.data(), &rawLength, data.data(), data.size()), Z_OK);
    // The inflated length must fill the buffer exactly, which catches data that is short as well
    // as data that does not fit.
    EXPECT_EQ(rawLength, raw.size());
    std::vector<uint8_t> pixels(size_t{height} * stride);
    for (uint32_t y = 0; y < height; ++y) {
        const uint8_t filter = raw[y * (1 + stride)];
        const uint8_t* in = &raw[y * (1 + stride) + 1];
        uint8_t* out = &pixels[y * stride];
        // Rows are decoded in order, so the row above is already unfiltered in pixels and serves
        // as b and c.
        const uint8_t* up = y > 0 ? out - stride : nullptr;
        for (size_t x = 0; x < stride; ++x) {
            // Neighbours are the same channel one pixel back, four bytes earlier; outside the
            // image they count as zero.
            const int a = x >= 4 ? out[x - 4] : 0;
            const int b = up != nullptr ? up[x] : 0;
            const int c = x >= 4 && up != nullptr ? up[x - 4] : 0;
            // Indexed by PNG filter type: 0 none, 1 sub, 2 up, 3 average, 4 Paeth.
            const int predictors[] = {0, a, b, (a + b) / 2, Paeth(a, b, c)};
            EXPECT_LT(filter, 5);
            // The sum wraps modulo 256 as the format requires, so 200 + 100 stores 44.
            out[x] = static_cast<uint8_t>(in[x] + predictors[filter % 5]);
        }
    }
    return pixels;
}

// The icon as the tool writes it for that size.
std::vector<uint8_t> IconFile(int size)
{
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) /
                                       ("quillaxon-icon-" + std::to_string(size) + ".png");
    // Both paths are single-quoted for the shell, so spaces in the temporary folder do not split
    // them.
    const std::string command = std::string("'") + QUILLAXON_ICON_PATH + "' " +
                                std::to_string(size) + " '" + file.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(file, std::ios::binary);
    // If the tool wrote nothing the bytes are empty, and PixelsOf then fails on the signature.
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    // Removed once read, so a later run cannot read a stale file.
    std::filesystem::remove(file);
    return bytes;
}

// The decoded icon in RGBA byte order.
std::vector<uint8_t> RgbaOf(const QImage& image)
{
    // Converting first fixes the byte order at R, G, B, A whatever format the image was made in.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    std::vector<uint8_t> pixels;
    for (int y = 0; y < rgba.height(); ++y)
        pixels.insert(pixels.end(), rgba.constScanLine(y),
                      rgba.constScanLine(y) + rgba.width() * 4);
    return pixels;
}

TEST(Icon, TheIconDataBecomesAPngOfTheSamePixels)
{
    for (int size : {32, 16}) {
        SCOPED_TRACE(size);
        uint32_t width = 0, height = 0;
        const std::vector<uint8_t> pixels = PixelsOf(IconFile(size), width, height);
        EXPECT_EQ(width, uint32_t(size));
        EXPECT_EQ(height, uint32_t(size));
        ASSERT_EQ(pixels.size(), size_t(size) * size * 4);
        // The PNG must match the pixels that the app's own icon decodes to, byte for byte.
        EXPECT_EQ(pixels, RgbaOf(AppIconImage(size)));
        // Top left is transparent.
        EXPECT_EQ(pixels[3], 0);
    }
}

TEST(Icon, TheDecodedIconHasTheColoursOfItsData)
{
    const std::vector<uint8_t> pixels = RgbaOf(AppIconImage(32));
    ASSERT_EQ(pixels.size(), 32u * 32u * 4u);
    EXPECT_EQ(pixels[3], 0);
    // The outline ("k") is #101828.
    const size_t outline = (2 * 32 + 2) * 4;
    EXPECT_EQ(std::vector<uint8_t>(pixels.begin() + outline, pixels.begin() + outline + 4),
              (std::vector<uint8_t>{0x10, 0x18, 0x28, 0xFF}));
}

}  // namespace
