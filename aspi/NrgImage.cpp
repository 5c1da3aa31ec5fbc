/*
 * Finds a Nero-style footer at the end of an image, follows it to the chunk list, walks that list
 * up to END! and reads the first DAOX or DAOI track table into an NrgLayout. ProbeNrg then picks
 * the first track whose sectors hold data and describes it as a SectorLayout of 2048-byte blocks.
 * Offsets and lengths are checked against the room before the footer before anything is read from
 * them. A contradiction gives kRefused with a reason in error, and the caller must not use the
 * layout then.
 */
#include "aspi/NrgImage.h"

#include <cstdio>
#include <cstring>

namespace aspi {

namespace {

constexpr size_t kNewFooterLength = 12;
constexpr size_t kOldFooterLength = 8;
constexpr size_t kChunkHeaderLength = 8;
// A DAO chunk: its length again, the catalogue number, the disc type, then
// the first and last track numbers.
constexpr size_t kDaoHeaderLength = 22;
constexpr size_t kDaoFirstTrack = 20;
constexpr size_t kDaoLastTrack = 21;
// Each track: ISRC (12), sector length (2), mode (1), 3 more bytes, then
// the pregap start, the track start and its end.
constexpr size_t kDaoTrackSectorLength = 12;
constexpr size_t kDaoTrackMode = 14;
constexpr size_t kDaoTrackOffsets = 18;
// The largest table the wide form can need is 22 + 99 × (18 + 24) = 4180 bytes. It caps the buffer
// that a chunk's claimed length can make the walk allocate, and it covers the narrow form too.
constexpr size_t kMaxDaoChunkLength = kDaoHeaderLength + 99 * (kDaoTrackOffsets + 3 * 8);

// Reads width bytes as an unsigned big-endian number, most significant byte first. For example,
// {0x01, 0x02} gives 258. A width up to 8 fits the result.
uint64_t BigEndian(const uint8_t* bytes, size_t width)
{
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i)
        value = value << 8 | bytes[i];
    return value;
}

// A chunk's four-byte id for a message: as text when it is printable
// letters and signs, as hex otherwise, never as raw bytes.
std::string ChunkId(const uint8_t* bytes)
{
    bool printable = true;
    for (size_t i = 0; i < 4; ++i)
        printable = printable && bytes[i] > 0x20 && bytes[i] < 0x7F;
    if (printable)
        return std::string(reinterpret_cast<const char*>(bytes), 4);
    // Holds "0x", eight hex digits and the terminator.
    char hex[11];
    std::snprintf(hex, sizeof hex, "0x%02X%02X%02X%02X", bytes[0], bytes[1], bytes[2], bytes[3]);
    return hex;
}

// Appends one NrgTrack per table entry to layout.tracks. wide picks 8-byte offsets (DAOX) over
// 4-byte ones (DAOI). It needs layout.chunkList set already, because each track must end before
// the list. On false, tracks pushed before the bad entry stay in layout.
bool ReadDaoChunk(const std::vector<uint8_t>& body, bool wide, NrgLayout& layout,
                  std::string& error)
{
    const size_t offsetWidth = wide ? 8 : 4;
    // Each entry has 18 fixed bytes plus three offsets: 30 bytes in DAOI and 42 in DAOX.
    const size_t trackLength = kDaoTrackOffsets + 3 * offsetWidth;
    if (body.size() < kDaoHeaderLength) {
        error = "its track table is shorter than its header";
        return false;
    }
    const unsigned first = body[kDaoFirstTrack];
    const unsigned last = body[kDaoLastTrack];
    if (first == 0 || last < first || last > 99) {
        error = "its track numbers " + std::to_string(first) + " to " + std::to_string(last) +
                " make no sense";
        return false;
    }
    // last is at least first here, so count is 1 to 99. For example, tracks 1 to 3 in DAOX need 22
    // + 3 × 42 = 148 bytes of body.
    const size_t count = last - first + 1;
    if (kDaoHeaderLength + count * trackLength > body.size()) {
        error = "its " + std::to_string(count) + " tracks run past the end of the chunk";
        return false;
    }
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* entry = body.data() + kDaoHeaderLength + i * trackLength;
        NrgTrack track;
        track.sectorLength = static_cast<uint32_t>(BigEndian(entry + kDaoTrackSectorLength, 2));
        track.mode = entry[kDaoTrackMode];
        track.index0 = BigEndian(entry + kDaoTrackOffsets, offsetWidth);
        track.index1 = BigEndian(entry + kDaoTrackOffsets + offsetWidth, offsetWidth);
        track.end = BigEndian(entry + kDaoTrackOffsets + 2 * offsetWidth, offsetWidth);
        const std::string name = "track " + std::to_string(first + i);
        if (track.sectorLength == 0) {
            error = name + " has sectors of 0 bytes";
            return false;
        }
        // Offsets must rise from pregap to start to end, and the whole track must lie before the
        // chunk list. This keeps later reads of its sectors out of the list and the footer.
        if (track.index0 > track.index1 || track.index1 > track.end ||
            track.end > layout.chunkList) {
            error = name + " lies outside the data before the chunk list";
            return false;
        }
        // Only the part from index1 on is checked; the pregap may have any length. For example,
        // end − index1 = 4704 with 2352-byte sectors is two sectors.
        if ((track.end - track.index1) % track.sectorLength != 0) {
            error = name + " is not a whole number of " + std::to_string(track.sectorLength) +
                    "-byte sectors";
            return false;
        }
        layout.tracks.push_back(track);
    }
    return true;
}

}  // namespace

// Starts from an empty layout, so tracks from an earlier call never carry over.
Probe ReadNrgLayout(const CByteSource& file, uint64_t size, NrgLayout& layout, std::string& error)
{
    layout = NrgLayout{};
    uint8_t footer[kNewFooterLength] = {};
    size_t footerLength = 0;
    // NER5 is tried before NERO. The size checks keep a file too short for a footer from being
    // read before its start.
    if (size >= kNewFooterLength && ReadExactly(file, size - kNewFooterLength, footer, 12) &&
        std::memcmp(footer, "NER5", 4) == 0) {
        footerLength = kNewFooterLength;
        layout.newFooter = true;
        layout.chunkList = BigEndian(footer + 4, 8);
    } else if (size >= kOldFooterLength &&
               ReadExactly(file, size - kOldFooterLength, footer, kOldFooterLength) &&
               std::memcmp(footer, "NERO", 4) == 0) {
        footerLength = kOldFooterLength;
        layout.chunkList = BigEndian(footer + 4, 4);
    } else {
        return Probe::kNo;
    }
    const uint64_t listEnd = size - footerLength;
    // The list must start before the footer. For example, a 1000-byte file with an NER5 footer has
    // listEnd 988, so chunkList must be below 988.
    if (layout.chunkList >= listEnd) {
        error = "the footer points at byte " + std::to_string(layout.chunkList) +
                ", past the chunk list's room of " + std::to_string(listEnd) + " bytes";
        return Probe::kRefused;
    }

    uint64_t at = layout.chunkList;
    bool haveTracks = false;
    // kMaxNrgChunks bounds a list that keeps going without END!.
    for (int chunk = 0;; ++chunk) {
        if (chunk == kMaxNrgChunks) {
            error = "the chunk list has more than " + std::to_string(kMaxNrgChunks) +
                    " chunks without an END!";
            return Probe::kRefused;
        }
        uint8_t header[kChunkHeaderLength] = {};
        // listEnd − at cannot wrap. at starts below listEnd, and each step adds at most the room
        // that is left.
        if (listEnd - at < kChunkHeaderLength ||
            !ReadExactly(file, at, header, kChunkHeaderLength)) {
            error = "the chunk list runs off the end of the file without an END! chunk";
            return Probe::kRefused;
        }
        const std::string name(reinterpret_cast<const char*>(header), 4);
        const uint64_t length = BigEndian(header + 4, 4);
        // END! ends the walk whatever length it gives.
        if (name == "END!")
            break;
        // The header check left at least 8 bytes of room, so this subtraction cannot wrap.
        if (length > listEnd - at - kChunkHeaderLength) {
            error = "chunk " + ChunkId(header) + " at byte " + std::to_string(at) +
                    " runs off the end of the file";
            return Probe::kRefused;
        }
        // Only the first DAOX or DAOI is read. Later ones and every other chunk are stepped over
        // by their length.
        if (!haveTracks && (name == "DAOX" || name == "DAOI")) {
            // Checked before the body is allocated, so a huge claimed length is refused without
            // reserving that memory.
            if (length > kMaxDaoChunkLength) {
                error = "chunk " + name + " is " + std::to_string(length) +
                        " bytes, more than 99 tracks need";
                return Probe::kRefused;
            }
            std::vector<uint8_t> body(static_cast<size_t>(length));
            if (!ReadExactly(file, at + kChunkHeaderLength, body.data(), body.size())) {
                error = "chunk " + name + " cannot be read";
                return Probe::kRefused;
            }
            std::string why;
            if (!ReadDaoChunk(body, name == "DAOX", layout, why)) {
                error = "chunk " + name + ": " + why;
                return Probe::kRefused;
            }
            haveTracks = true;
        }
        at += kChunkHeaderLength + length;
    }
    if (!haveTracks) {
        error = "the chunk list has no DAOX or DAOI chunk with the tracks";
        return Probe::kRefused;
    }
    return Probe::kYes;
}

// Skips audio tracks by their mode and tracks with no sectors after index1. A raw track is judged
// by its first sector. RawUserOffsetAt's error string tells a failed read apart from a 0 offset,
// and 0 means no sync pattern.
Probe ProbeNrg(const CByteSource& file, uint64_t size, SectorLayout& layout, std::string& error)
{
    NrgLayout nrg;
    const Probe found = ReadNrgLayout(file, size, nrg, error);
    if (found != Probe::kYes)
        return found;
    for (size_t i = 0; i < nrg.tracks.size(); ++i) {
        const NrgTrack& track = nrg.tracks[i];
        if (track.mode == kNrgModeAudio || track.mode == kNrgModeAudioSubchannel ||
            track.end == track.index1)
            continue;
        uint32_t userOffset = 0;
        if (track.sectorLength == kRawSectorLength ||
            track.sectorLength == kRawSubchannelSectorLength) {
            userOffset = RawUserOffsetAt(file, track.index1, error);
            if (!error.empty()) {
                // Tracks are named by their position in the table, counting from 1.
                error = "track " + std::to_string(i + 1) + ": " + error;
                return Probe::kRefused;
            }
            if (userOffset == 0)
                continue;  // no sync pattern: sound, not data
        } else if (track.sectorLength != kUserDataLength) {
            error = "track " + std::to_string(i + 1) + " has " +
                    std::to_string(track.sectorLength) +
                    "-byte sectors; only 2048, 2352 and 2448 can be read";
            return Probe::kRefused;
        }
        // The blocks start at index1. userOffset stays 0 for a 2048-byte track, whose sectors hold
        // only user data.
        layout.start = track.index1;
        layout.sectorLength = track.sectorLength;
        layout.userOffset = userOffset;
        layout.blockCount = WholeBlocks(track.index1, track.end, track.sectorLength, userOffset);
        return Probe::kYes;
    }
    error = "it has no data track, only audio";
    return Probe::kRefused;
}

}  // namespace aspi
