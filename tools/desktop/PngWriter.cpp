/*
 * Encodes an RgbaImage as a PNG byte stream made of the signature, an IHDR chunk, one IDAT chunk
 * and an IEND chunk. PutChunk frames each chunk with its big-endian length, its type, its data and
 * a CRC-32 computed over the type and data. The pixel rows, each preceded by filter byte 0, go
 * through StoredZlib. StoredZlib wraps them in a zlib stream of uncompressed deflate blocks and
 * ends it with the Adler-32 of the raw rows. Crc32 builds its lookup table once, on the first
 * call, and reuses it after that.
 */
#include "tools/desktop/PngWriter.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace desktop {

namespace {

// Largest payload of one stored deflate block.
constexpr size_t kStoredBlockBytes = 65535;

// Writes the value most significant byte first, as every PNG integer is stored.
void PutBe32(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, std::string_view type, const std::vector<uint8_t>& data)
{
    PutBe32(out, static_cast<uint32_t>(data.size()));
    // The CRC starts after the length field, because the length is not part of the checksum; start
    // marks where the type begins.
    const size_t start = out.size();
    out.insert(out.end(), type.begin(), type.end());
    out.insert(out.end(), data.begin(), data.end());
    PutBe32(out, Crc32(out.data() + start, out.size() - start));
}

// The zlib stream of raw bytes in stored blocks.
std::vector<uint8_t> StoredZlib(const std::vector<uint8_t>& raw)
{
    std::vector<uint8_t> out{0x78, 0x01};  // deflate, 32 KB window, no dictionary
    size_t done = 0;
    // A do-while, so empty input still yields one final block of length 0. With 70000 raw bytes,
    // the first block holds 65535 bytes and is not last, and the second holds 4465 and is last.
    do {
        const size_t length = std::min(kStoredBlockBytes, raw.size() - done);
        const bool last = done + length == raw.size();
        // The block header byte has bit 0 set on the final block and type bits 00 (stored); it
        // keeps the stream byte-aligned for the LEN and NLEN fields that follow.
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<uint8_t>(length));
        out.push_back(static_cast<uint8_t>(length >> 8));
        // NLEN, the one's complement of LEN, is stored little-endian like LEN.
        out.push_back(static_cast<uint8_t>(~length));
        out.push_back(static_cast<uint8_t>(~length >> 8));
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(done),
                   raw.begin() + static_cast<std::ptrdiff_t>(done + length));
        done += length;
    } while (done < raw.size());
    // The Adler-32 covers the uncompressed rows, not the block headers, and is stored big-endian.
    PutBe32(out, Adler32(raw.data(), raw.size()));
    return out;
}

}  // namespace

// The crc argument continues a running checksum: because the value is inverted on entry and on
// exit, Crc32(b, m, Crc32(a, n)) equals the CRC of a followed by b.
uint32_t Crc32(const uint8_t* data, size_t length, uint32_t crc)
{
    // The local static is initialised once, on the first call, and that initialisation is
    // thread-safe.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    crc = ~crc;
    for (size_t i = 0; i < length; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t Adler32(const uint8_t* data, size_t length)
{
    // Empty input returns 1. Reducing after every byte keeps a and b below the modulus, so the
    // sums cannot overflow 32 bits.
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < length; ++i) {
        a = (a + data[i]) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// Precondition: pixels holds at least width * height * 4 bytes; the row copies below read that
// many bytes without checking.
std::vector<uint8_t> EncodePng(const RgbaImage& image)
{
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

    std::vector<uint8_t> header;
    PutBe32(header, image.width);
    PutBe32(header, image.height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    PutChunk(png, "IHDR", header);

    // Each row is preceded by its filter type, 0 (none).
    const size_t rowBytes = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> raw;
    // The raw data is height * (1 + 4 * width) bytes. For a 32 by 32 icon that is 32 * 129 = 4128
    // bytes, which fits in one stored block.
    for (uint32_t y = 0; y < image.height; ++y) {
        raw.push_back(0);
        const auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(y * rowBytes);
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(rowBytes));
    }
    PutChunk(png, "IDAT", StoredZlib(raw));
    // IEND carries no data, so its CRC covers only the four type letters.
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace desktop
