// A cue sheet: the text that names a CD image's data files (FILE), the
// tracks in each with their sector layout (TRACK nn MODE1/2352 and the
// like) and where each begins (INDEX nn mm:ss:ff, 75 frames a second).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace aspi {

// Sheets are a few lines per track; anything larger is no sheet.
constexpr size_t kMaxCueSheetBytes = 64 * 1024;

struct CueTrack {
    int number = 0;
    std::string type;  // as written, upper case: "MODE1/2352", "AUDIO", ...
    uint32_t sectorLength = 0;
    bool audio = false;
    size_t file = 0;      // index into CueSheet::files
    int64_t index0 = -1;  // frames from the start of the file; -1: not given
    int64_t index1 = -1;
    int line = 0;
};

struct CueSheet {
    std::vector<std::string> files;  // as the sheet names them
    std::vector<CueTrack> tracks;
};

// Whether bytes read like a sheet: text without NUL bytes, within the size
// limit, with a FILE and a TRACK line.
bool LooksLikeCueSheet(const uint8_t* bytes, size_t size);

// False, with the line and the reason in error, when the text is no sheet
// this reader can follow.
bool ParseCueSheet(std::string_view text, CueSheet& sheet, std::string& error);

// A name a sheet gives for a data file, as a path relative to the sheet's
// folder with "/" between parts ("\" is taken as a separator too). False for
// a name that could reach outside the folder: absolute paths, drive letters,
// "..".
bool RelativeNameInsideFolder(const std::string& name, std::string& relative);

// The first data track: which file it is in and where its sectors lie
// there. The sheet's own sector length for the track is a claim that the
// data file may contradict, so the track is placed in sectors, to be laid
// out by whatever length the file's sectors have.
struct CueDataTrack {
    const CueTrack* track = nullptr;
    // What lies in its file before its first sector (its INDEX 00, or its
    // INDEX 01 when it has no INDEX 00): the sound tracks in front of it,
    // whose sectors have their own length, or, when it comes first in its
    // file but not at 00:00:00, sectors of its own.
    uint64_t soundBytes = 0;
    uint64_t leadSectors = 0;
    uint64_t pregapSectors = 0;  // from its first sector to INDEX 01, where its data begins
    // Whether it runs to the end of the file, or else for how many sectors
    // from its first one: up to the next track in the same file.
    bool toEndOfFile = true;
    uint64_t sectorCount = 0;
    // The user data's place in a raw sector of the sheet's mode.
    uint32_t userOffset = 0;

    uint64_t FirstSector(uint32_t sectorLength) const
    {
        return soundBytes + leadSectors * sectorLength;
    }
    uint64_t Start(uint32_t sectorLength) const
    {
        return FirstSector(sectorLength) + pregapSectors * sectorLength;
    }
    uint64_t End(uint32_t sectorLength, uint64_t fileSize) const
    {
        return toEndOfFile ? fileSize : FirstSector(sectorLength) + sectorCount * sectorLength;
    }
};

// False, with the reason, when the sheet has no data track this reader can
// serve or its positions contradict each other.
bool LocateFirstDataTrack(const CueSheet& sheet, CueDataTrack& found, std::string& error);

}  // namespace aspi
