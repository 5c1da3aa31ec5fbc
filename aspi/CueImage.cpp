#include "aspi/CueImage.h"

#include <cstring>
#include <vector>

#include "aspi/CueSheet.h"

namespace aspi {

namespace {

struct Reading {
    uint32_t sectorLength = kUserDataLength;
    uint32_t userOffset = 0;
};

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

int ModeOf(uint32_t userOffset)
{
    return userOffset == UserOffsetForMode(1) ? 1 : 2;
}

// A data file that is a sheet itself would be read as sectors of text.
bool NamesASheet(const CByteSource& file, uint64_t size, std::string_view text,
                 const std::string& named, std::string& error)
{
    if (size == 0 || size > kMaxCueSheetBytes)
        return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!ReadExactly(file, 0, bytes.data(), bytes.size()))
        return false;
    if (bytes.size() == text.size() && std::memcmp(bytes.data(), text.data(), text.size()) == 0) {
        error = "the cue sheet names itself (" + Quoted(named) + ") as its data file";
        return true;
    }
    if (LooksLikeCueSheet(bytes.data(), bytes.size())) {
        error = "the cue sheet names " + Quoted(named) + ", another cue sheet, as its data file";
        return true;
    }
    return false;
}

// The length of the raw sectors the file holds where a raw reading of that
// length puts the track's data: a sync pattern there, and the next one that
// far on. The sheet's own length is tried first, so the data overrules it
// only by what it shows. 0 when the file holds no raw sectors there.
uint32_t RawLengthHeld(const CByteSource& file, uint64_t size, const CueDataTrack& data)
{
    const uint32_t claimed = data.track->sectorLength;
    for (uint32_t candidate : {claimed, kRawSectorLength, kRawSubchannelSectorLength}) {
        if (candidate == kUserDataLength)
            continue;
        const StoredSectors stored = LookAtSectors(file, data.Start(candidate));
        // A synced sector whose track ends before the next one's sync
        // pattern could show fits the sheet's length as well as any.
        const bool alone =
            candidate == claimed && stored.synced && stored.rawLength == 0 &&
            data.End(candidate, size) < data.Start(candidate) + candidate + kSyncLength;
        if (stored.rawLength == candidate || alone)
            return candidate;
    }
    return 0;
}

// The track as plain 2048-byte sectors, where the file holds no raw ones.
// A raw sheet is contradicted, which the note says; where the file is no
// whole number of plain sectors either, no reading fits.
bool ReadAsPlain(const CByteSource& file, uint64_t size, const CueDataTrack& data,
                 const std::string& says, Reading& reading, std::string& note, std::string& error)
{
    const CueTrack& track = *data.track;
    const uint64_t start = data.Start(kUserDataLength);
    reading = Reading{};
    if (LookAtSectors(file, start).rawLength != 0) {
        error = says + "a raw sector at byte " + std::to_string(start) +
                ", where the track begins read as plain, but none where it begins read as raw";
        return false;
    }
    if (track.sectorLength == kUserDataLength)
        return true;
    if (data.toEndOfFile && start <= size && (size - start) % kUserDataLength != 0) {
        const uint64_t rawStart = data.Start(track.sectorLength);
        const std::string sync = LookAtSectors(file, rawStart).synced
                                     ? "a sync pattern at byte " + std::to_string(rawStart) +
                                           ", but none " + std::to_string(track.sectorLength) +
                                           " bytes on"
                                     : "no sync pattern at byte " + std::to_string(rawStart);
        error = says + "neither raw sectors (" + sync + ") nor plain 2048-byte sectors (" +
                std::to_string(size - start) + " bytes from byte " + std::to_string(start) +
                ", no whole number of them)";
        return false;
    }
    note = says + "plain 2048-byte sectors: read as plain";
    return true;
}

// The track as raw sectors of rawLength, their mode from the header where
// its data begins. A note says where the length or the mode is not the
// sheet's.
bool ReadAsRaw(const CByteSource& file, const CueDataTrack& data, uint32_t rawLength,
               const std::string& says, Reading& reading, std::string& note, std::string& error)
{
    const CueTrack& track = *data.track;
    std::string why;
    uint32_t userOffset = RawUserOffsetAt(file, data.Start(rawLength), why);
    if (!why.empty()) {
        error = "track " + std::to_string(track.number) + ": " + why;
        return false;
    }
    if (userOffset == 0)
        userOffset = data.userOffset;  // the header could not be read: the sheet's mode
    reading = Reading{rawLength, userOffset};
    const std::string mode =
        userOffset != data.userOffset ? " of mode " + std::to_string(ModeOf(userOffset)) : "";
    const std::string held = says + "raw " + std::to_string(rawLength) + "-byte sectors" + mode;
    if (rawLength != track.sectorLength)
        note = held + ": read as raw";
    else if (!mode.empty())
        note = held + ": read as mode " + std::to_string(ModeOf(userOffset));
    return true;
}

// How the track's sectors are stored, by what the file holds, not by what
// the sheet says.
bool ChooseReading(const CByteSource& file, uint64_t size, const CueDataTrack& data,
                   const std::string& named, Reading& reading, std::string& note,
                   std::string& error)
{
    const std::string says =
        "the cue sheet says " + data.track->type + ", but " + Quoted(named) + " holds ";
    const uint32_t rawLength = RawLengthHeld(file, size, data);
    return rawLength == 0 ? ReadAsPlain(file, size, data, says, reading, note, error)
                          : ReadAsRaw(file, data, rawLength, says, reading, note, error);
}

}  // namespace

Recognition ReadCueImage(std::string_view text, const FileOpener& openBeside,
                         RecognisedImage& found, std::string& error)
{
    CueSheet sheet;
    CueDataTrack data;
    if (!ParseCueSheet(text, sheet, error) || !LocateFirstDataTrack(sheet, data, error))
        return Recognition::kRefused;
    const std::string& named = sheet.files[data.track->file];
    std::string relative;
    if (!RelativeNameInsideFolder(named, relative)) {
        error = "the cue sheet names " + Quoted(named) + ", which lies outside the sheet's folder";
        return Recognition::kRefused;
    }
    std::string reason;
    std::unique_ptr<CByteSource> file = openBeside ? openBeside(relative, reason) : nullptr;
    if (!file) {
        error =
            "data file " + Quoted(named) + ": " + (reason.empty() ? "cannot be opened" : reason);
        return Recognition::kDataFileMissing;
    }
    uint64_t size = 0;
    if (!file->Size(size)) {
        error = "data file " + Quoted(named) + ": its size cannot be read";
        return Recognition::kRefused;
    }
    if (NamesASheet(*file, size, text, named, error))
        return Recognition::kRefused;
    if (size < kUserDataLength) {
        error =
            "data file " + Quoted(named) +
            (size == 0 ? " is empty"
                       : " is " + std::to_string(size) + " bytes long, shorter than one sector");
        return Recognition::kRefused;
    }

    const std::string track = "track " + std::to_string(data.track->number);
    const std::string past =
        ", past the end of " + Quoted(named) + " (" + std::to_string(size) + " bytes)";
    // Where the sheet itself puts the track beyond the file, no reading of
    // the file's sectors can find it.
    if (data.Start(data.track->sectorLength) > size) {
        error = track + " begins at byte " + std::to_string(data.Start(data.track->sectorLength)) +
                past;
        return Recognition::kRefused;
    }
    Reading reading;
    std::string note;
    if (!ChooseReading(*file, size, data, named, reading, note, error))
        return Recognition::kRefused;
    const uint64_t start = data.Start(reading.sectorLength);
    const uint64_t end = data.End(reading.sectorLength, size);
    if (start > size) {
        error = track + " begins at byte " + std::to_string(start) + past;
        return Recognition::kRefused;
    }
    if (end > size || start > end) {
        error = track + " ends at byte " + std::to_string(end) + past;
        return Recognition::kRefused;
    }
    const uint64_t blocks = WholeBlocks(start, end, reading.sectorLength, reading.userOffset);
    if (blocks == 0) {
        error = track + " holds no whole sector of " + Quoted(named);
        return Recognition::kRefused;
    }
    found.kind = ImageKind::kCueSheet;
    found.layout.start = start;
    found.layout.sectorLength = reading.sectorLength;
    found.layout.userOffset = reading.userOffset;
    found.layout.blockCount = blocks;
    found.dataFile = std::move(file);
    found.note = note;
    return Recognition::kContainer;
}

}  // namespace aspi
