/*
 * Builds CD image bytes for tests. RawSectors wraps 2048-byte blocks in raw-sector framing with
 * BCD addresses, and AudioSectors fills sound sectors with a repeating pattern. NrgImage lays the
 * tracks end to end and follows them with a chunk list and a footer, whose offsets point back into
 * the image. PutBigEndian writes every multi-byte field, both here and in tests that later
 * overwrite fields.
 */
#include "tests/support/CdContainers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace cd_containers {

namespace {

void Append(std::vector<uint8_t>& bytes, const char* text)
{
    bytes.insert(bytes.end(), text, text + std::strlen(text));
}

void AppendBigEndian(std::vector<uint8_t>& bytes, uint64_t value, size_t width)
{
    // Grow first, then fill the new tail in place.
    bytes.resize(bytes.size() + width);
    PutBigEndian(bytes, bytes.size() - width, value, width);
}

uint8_t Bcd(unsigned value)
{
    // Packs two decimal digits into one byte: 42 becomes 0x42.
    return static_cast<uint8_t>((value / 10) << 4 | (value % 10));
}

}  // namespace

void PutBigEndian(std::vector<uint8_t>& bytes, size_t offset, uint64_t value, size_t width)
{
    // Most significant byte first: 0x1234 with width 2 gives 0x12, 0x34.
    for (size_t i = 0; i < width; ++i)
        bytes[offset + i] = static_cast<uint8_t>(value >> (8 * (width - 1 - i)));
}

std::vector<uint8_t> RawSectors(const std::vector<uint8_t>& blocks, int mode, uint32_t sectorLength)
{
    // Rounds up, so 4097 bytes make 3 sectors.
    const size_t count = (blocks.size() + kBlock - 1) / kBlock;
    // Mode 1 user data follows the 16-byte header; mode 2 adds an 8-byte subheader, so its data
    // starts at 24.
    const size_t userOffset = mode == 1 ? 16 : 24;
    std::vector<uint8_t> sectors(count * sectorLength, 0);
    for (size_t s = 0; s < count; ++s) {
        uint8_t* sector = sectors.data() + s * sectorLength;
        // Filler first; the fields below overwrite it.
        for (size_t i = 0; i < sectorLength; ++i)
            sector[i] = static_cast<uint8_t>(0xA5 ^ (i * 13));
        // With the two zero bytes around it, this forms the 12-byte sync pattern 00, ten FF, 00.
        std::memset(sector + 1, 0xFF, 10);
        sector[0] = 0x00;
        sector[11] = 0x00;
        // Sector 0 gets address 150: 150 / 4500 = 0 minutes, 150 / 75 % 60 = 2 seconds, 150 % 75 =
        // 0 frames.
        const unsigned address = static_cast<unsigned>(s) + 150;  // the 2-second lead-in
        sector[12] = Bcd(address / (60 * 75));
        sector[13] = Bcd(address / 75 % 60);
        sector[14] = Bcd(address % 75);
        sector[15] = static_cast<uint8_t>(mode);
        if (mode == 2)
            std::memset(sector + 16, 0, 8);  // form 1 subheader, twice
        const size_t from = s * kBlock;
        // Only the last block can be short; here it copies just what remains.
        const size_t length = std::min<size_t>(kBlock, blocks.size() - from);
        // Clears the filler inside the user area, so a short last block is padded with zeros.
        std::memset(sector + userOffset, 0, kBlock);
        std::memcpy(sector + userOffset, blocks.data() + from, length);
    }
    return sectors;
}

std::vector<uint8_t> AudioSectors(size_t count)
{
    std::vector<uint8_t> sectors(count * kRaw);
    for (size_t i = 0; i < sectors.size(); ++i)
        sectors[i] = static_cast<uint8_t>(0x40 + (i * 5) % 61);
    return sectors;
}

std::string CueTime(uint64_t sectors)
{
    char text[16];
    // 4500 sectors give 01:00:00, and 150 give 00:02:00.
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", static_cast<unsigned>(sectors / 75 / 60),
                  static_cast<unsigned>(sectors / 75 % 60), static_cast<unsigned>(sectors % 75));
    return text;
}

std::vector<uint8_t> NrgImage(const std::vector<NrgTrack>& tracks, bool newFooter)
{
    const size_t width = newFooter ? 8 : 4;
    std::vector<uint8_t> image;
    std::vector<uint8_t> table;
    for (const NrgTrack& track : tracks) {
        // Offsets are byte positions in the image, starting at 0 with the first track's pregap.
        const uint64_t pregapStart = image.size();
        image.insert(image.end(), track.pregap.begin(), track.pregap.end());
        const uint64_t start = image.size();
        image.insert(image.end(), track.sectors.begin(), track.sectors.end());
        // Each table entry is 12 + 2 + 1 + 3 + 3 * width bytes: 30 with 4-byte offsets, 42 with
        // 8-byte ones.
        table.resize(table.size() + 12, '0');  // ISRC
        AppendBigEndian(table, track.sectorLength, 2);
        table.push_back(track.mode);
        table.insert(table.end(), {0, 0, 1});
        AppendBigEndian(table, pregapStart, width);
        AppendBigEndian(table, start, width);
        AppendBigEndian(table, image.size(), width);
    }
    // The footer points back to this offset, where the chunks begin.
    const uint64_t chunkList = image.size();

    Append(image, "CUEX");
    AppendBigEndian(image, 16, 4);
    image.resize(image.size() + 16, 0x01);

    std::vector<uint8_t> dao;
    // The 22 covers this 4-byte field plus 14 + 2 + 1 + 1, so the field equals dao's final size.
    AppendBigEndian(dao, 22 + table.size(), 4);
    dao.resize(dao.size() + 14, '0');     // catalogue number and padding
    dao.insert(dao.end(), {0x00, 0x00});  // disc type
    // First track number 1, last track number equal to the track count.
    dao.push_back(1);
    dao.push_back(static_cast<uint8_t>(tracks.size()));
    dao.insert(dao.end(), table.begin(), table.end());
    Append(image, newFooter ? "DAOX" : "DAOI");
    AppendBigEndian(image, dao.size(), 4);
    image.insert(image.end(), dao.begin(), dao.end());

    Append(image, "END!");
    AppendBigEndian(image, 0, 4);
    Append(image, newFooter ? "NER5" : "NERO");
    // The footer's offset has the same width as the track offsets.
    AppendBigEndian(image, chunkList, width);
    return image;
}

}  // namespace cd_containers
