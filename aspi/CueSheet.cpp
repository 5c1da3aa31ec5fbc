/*
 * Turns cue sheet text into a CueSheet and then places its first data track in its data file.
 * ParseCueSheet splits the text into lines and words, keeps only FILE, TRACK and INDEX, and ties
 * each track to the last FILE before it and each index to the last TRACK. LocateFirstDataTrack
 * must run on a parsed sheet. It converts frame positions into byte and sector counts. The
 * CueDataTrack it fills points into sheet.tracks, so the sheet must outlive it and stay unchanged.
 * LooksLikeCueSheet is a cheaper test that only looks for FILE and TRACK lines, and
 * RelativeNameInsideFolder turns a FILE name into a path kept inside the sheet's folder.
 */
#include "aspi/CueSheet.h"

#include <cctype>
#include <cstring>

#include "aspi/DecimalDigits.h"

namespace aspi {

namespace {

constexpr int kMaxTracks = 99;
constexpr int kMaxFiles = 99;
constexpr int64_t kFramesPerSecond = 75;

// One word of a line; quoted tells a quoted empty name ("") apart from no word and marks a name
// that already holds its blanks.
struct Token {
    std::string text;
    bool quoted = false;
};

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The words of one line; a quoted word may hold blanks.
bool Tokenise(std::string_view line, std::vector<Token>& tokens)
{
    tokens.clear();
    size_t at = 0;
    while (at < line.size()) {
        if (IsBlank(line[at])) {
            ++at;
            continue;
        }
        Token token;
        if (line[at] == '"') {
            const size_t close = line.find('"', at + 1);
            if (close == std::string_view::npos)
                return false;
            token.text = std::string(line.substr(at + 1, close - at - 1));
            token.quoted = true;
            at = close + 1;
        } else {
            const size_t begin = at;
            while (at < line.size() && !IsBlank(line[at]))
                ++at;
            token.text = std::string(line.substr(begin, at - begin));
        }
        tokens.push_back(std::move(token));
    }
    return true;
}

// One row per type name a TRACK line may give; sectorLength is the sheet's claim, later checked
// against the data file.
struct TrackType {
    const char* name;
    uint32_t sectorLength;
    bool audio;
    // Where a raw sector of the type's mode holds its user data; 0: a type
    // this reader does not serve as data.
    uint32_t userOffset;
};

constexpr TrackType kTrackTypes[] = {
    {"AUDIO", 2352, true, 0},        {"CDG", 2448, true, 0},
    {"MODE1/2048", 2048, false, 16}, {"MODE1/2352", 2352, false, 16},
    {"MODE2/2352", 2352, false, 24}, {"MODE2/2336", 2336, false, 0},
    {"CDI/2336", 2336, false, 0},    {"CDI/2352", 2352, false, 0},
};

const TrackType* FindTrackType(const std::string& name)
{
    for (const TrackType& type : kTrackTypes) {
        if (name == type.name)
            return &type;
    }
    return nullptr;
}

// mm:ss:ff as frames.
bool ParseTime(const std::string& text, int64_t& frames)
{
    const size_t first = text.find(':');
    const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos)
        return false;
    int64_t minutes = 0;
    int64_t seconds = 0;
    int64_t frame = 0;
    if (!ParseDigits(text.substr(0, first), 3, minutes) ||
        !ParseDigits(text.substr(first + 1, second - first - 1), 2, seconds) ||
        !ParseDigits(text.substr(second + 1), 2, frame) || seconds >= 60 ||
        frame >= kFramesPerSecond)
        return false;
    frames = (minutes * 60 + seconds) * kFramesPerSecond + frame;
    return true;
}

std::string LineError(int line, const std::string& what)
{
    return "cue sheet line " + std::to_string(line) + ": " + what;
}

// The next line of text from begin on, and where the one after it begins.
// Lines end in LF, CR LF or a lone CR: sheets are written on every system.
std::string_view NextLine(std::string_view text, size_t& begin)
{
    // begin is only ever below text.size() here. For "a\r\nb" the line is "a" and begin moves to
    // 3; a final line break leaves begin at or past the end, so no empty last line is produced.
    size_t end = text.find_first_of("\r\n", begin);
    if (end == std::string_view::npos)
        end = text.size();
    const std::string_view line = text.substr(begin, end - begin);
    begin = end + 1;
    if (end < text.size() && text[end] == '\r' && begin < text.size() && text[begin] == '\n')
        ++begin;
    return line;
}

bool StartsWithWord(std::string_view line, const char* word)
{
    size_t at = 0;
    while (at < line.size() && IsBlank(line[at]))
        ++at;
    const size_t length = std::strlen(word);
    if (line.size() - at < length)
        return false;
    for (size_t i = 0; i < length; ++i) {
        if (std::toupper(static_cast<unsigned char>(line[at + i])) != word[i])
            return false;
    }
    return line.size() - at == length || IsBlank(line[at + length]);
}

}  // namespace

bool LooksLikeCueSheet(const uint8_t* bytes, size_t size)
{
    // A NUL byte anywhere rules the bytes out before any line is read. The FILE and TRACK lines
    // may come in either order and anywhere in the text.
    if (size == 0 || size > kMaxCueSheetBytes || std::memchr(bytes, 0, size) != nullptr)
        return false;
    const std::string_view text(reinterpret_cast<const char*>(bytes), size);
    bool file = false;
    bool track = false;
    size_t begin = 0;
    while (begin < text.size()) {
        const std::string_view line = NextLine(text, begin);
        file = file || StartsWithWord(line, "FILE");
        track = track || StartsWithWord(line, "TRACK");
    }
    return file && track;
}

bool ParseCueSheet(std::string_view text, CueSheet& sheet, std::string& error)
{
    // The sheet is reset first, so a refused text leaves only what was parsed before the failing
    // line.
    sheet = CueSheet{};
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    std::vector<Token> tokens;
    int lineNumber = 0;
    size_t begin = 0;
    while (begin < text.size()) {
        const std::string_view line = NextLine(text, begin);
        ++lineNumber;
        if (!Tokenise(line, tokens)) {
            error = LineError(lineNumber, "a quotation mark is not closed");
            return false;
        }
        if (tokens.empty())
            continue;
        const std::string keyword = Upper(tokens[0].text);
        // Keywords are matched without regard to case; the words after them keep their case.
        if (keyword == "FILE") {
            if (tokens.size() < 2) {
                error = LineError(lineNumber, "FILE names no file");
                return false;
            }
            // An unquoted name with blanks: every word but the file type.
            std::string name = tokens[1].text;
            // For example, FILE my disc.bin BINARY gives "my disc.bin". A quoted name ignores any
            // further words.
            if (!tokens[1].quoted) {
                for (size_t i = 2; i + 1 < tokens.size(); ++i)
                    name += " " + tokens[i].text;
            }
            if (name.empty()) {
                error = LineError(lineNumber, "FILE names no file");
                return false;
            }
            // The system would take the name only up to the NUL: another
            // file, or the sheet's own folder.
            if (name.find('\0') != std::string::npos) {
                error = LineError(lineNumber, "the FILE name holds a NUL byte");
                return false;
            }
            // Checked before the push, so at most 99 names are kept.
            if (static_cast<int>(sheet.files.size()) == kMaxFiles) {
                error = LineError(lineNumber, "more than 99 files");
                return false;
            }
            sheet.files.push_back(name);
        } else if (keyword == "TRACK") {
            int64_t number = 0;
            // Two digits and at least 1 give 1 to 99. Track numbers are not checked for order or
            // repeats.
            if (tokens.size() < 3 || !ParseDigits(tokens[1].text, 2, number) || number < 1) {
                error = LineError(lineNumber, "TRACK needs a number from 1 to 99 and a type");
                return false;
            }
            if (sheet.files.empty()) {
                error = LineError(lineNumber, "TRACK before any FILE");
                return false;
            }
            if (static_cast<int>(sheet.tracks.size()) == kMaxTracks) {
                error = LineError(lineNumber, "more than 99 tracks");
                return false;
            }
            const std::string typeName = Upper(tokens[2].text);
            const TrackType* type = FindTrackType(typeName);
            if (type == nullptr) {
                error = LineError(lineNumber, "unknown track type \"" + tokens[2].text + "\"");
                return false;
            }
            CueTrack track;
            track.number = static_cast<int>(number);
            track.type = typeName;
            track.sectorLength = type->sectorLength;
            track.audio = type->audio;
            // The track belongs to the most recent FILE line, which the check above guarantees
            // exists.
            track.file = sheet.files.size() - 1;
            track.line = lineNumber;
            sheet.tracks.push_back(track);
        } else if (keyword == "INDEX") {
            int64_t number = 0;
            int64_t frames = 0;
            if (tokens.size() < 3 || !ParseDigits(tokens[1].text, 2, number) ||
                !ParseTime(tokens[2].text, frames)) {
                error = LineError(lineNumber, "INDEX needs a number and a time mm:ss:ff");
                return false;
            }
            if (sheet.tracks.empty()) {
                error = LineError(lineNumber, "INDEX before any TRACK");
                return false;
            }
            CueTrack& track = sheet.tracks.back();
            // Index numbers other than 00 and 01 are accepted and ignored; a repeated 00 or 01
            // overwrites the earlier time.
            if (number == 0)
                track.index0 = frames;
            else if (number == 1)
                track.index1 = frames;
        }
        // REM, TITLE, PERFORMER, FLAGS, PREGAP and the like say nothing
        // about where data lies.
    }
    if (sheet.tracks.empty()) {
        error = "the cue sheet names no track";
        return false;
    }
    return true;
}

bool RelativeNameInsideFolder(const std::string& name, std::string& relative)
{
    relative.clear();
    // Leading "/" or "\" makes the path absolute, and a colon in the second place is refused
    // whether or not a drive letter comes before it.
    if (name.empty() || name[0] == '/' || name[0] == '\\')
        return false;
    if (name.size() >= 2 && name[1] == ':')
        return false;  // a drive letter
    std::string part;
    // Looping one past the end, with a final "/", flushes the last part. For example
    // "disc\.\sub\a.bin" gives "disc/sub/a.bin". A name of only "." parts leaves relative empty
    // and is refused.
    for (size_t i = 0; i <= name.size(); ++i) {
        const char c = i < name.size() ? name[i] : '/';
        if (c == '/' || c == '\\') {
            if (part == "..")
                return false;
            if (!part.empty() && part != ".") {
                if (!relative.empty())
                    relative += '/';
                relative += part;
            }
            part.clear();
        } else {
            part += c;
        }
    }
    return !relative.empty();
}

bool LocateFirstDataTrack(const CueSheet& sheet, CueDataTrack& found, std::string& error)
{
    found = CueDataTrack{};
    size_t dataIndex = sheet.tracks.size();
    for (size_t i = 0; i < sheet.tracks.size(); ++i) {
        if (!sheet.tracks[i].audio) {
            dataIndex = i;
            break;
        }
    }
    if (dataIndex == sheet.tracks.size()) {
        error = "the cue sheet has no data track, only audio";
        return false;
    }
    const CueTrack& data = sheet.tracks[dataIndex];
    // The type name was stored only after FindTrackType found it during parsing, so it is found
    // again here.
    const TrackType* type = FindTrackType(data.type);
    if (type->userOffset == 0) {
        error = "track " + std::to_string(data.number) + " is " + data.type +
                ": only MODE1/2048, MODE1/2352 and MODE2/2352 data tracks can be read";
        return false;
    }

    // Walk the tracks of the data track's file in order: each begins at its
    // first index, and the bytes between two beginnings are sectors of the
    // earlier track's length. The data track's own length is left open.
    uint64_t soundBytes = 0;    // bytes of the tracks so far, up to the current one
    int64_t positionFrame = 0;  // the current track's first index, in frames
    const CueTrack* previous = nullptr;
    // Tracks in other files are skipped and change neither previous nor positionFrame. Tracks
    // after the data track's successor are never checked.
    for (size_t i = 0; i < sheet.tracks.size(); ++i) {
        const CueTrack& track = sheet.tracks[i];
        if (track.file != data.file)
            continue;
        if (track.index1 < 0) {
            error =
                LineError(track.line, "track " + std::to_string(track.number) + " has no INDEX 01");
            return false;
        }
        const int64_t first = track.index0 >= 0 ? track.index0 : track.index1;
        // Each track's first index must not come after its INDEX 01 and must not come before the
        // first index of the track in front of it in the same file.
        if (first > track.index1 || (previous != nullptr && first < positionFrame)) {
            error = LineError(track.line, "track " + std::to_string(track.number) +
                                              " begins before the track in front of it");
            return false;
        }
        // The track after the data track bounds it: the frames between their first indexes become
        // its sector count.
        if (previous == &data) {
            found.toEndOfFile = false;
            found.sectorCount = static_cast<uint64_t>(first - positionFrame);
            break;
        }
        // Example: AUDIO at 00:00:00, then MODE1/2352 with INDEX 00 at 00:02:00 (frame 150) and
        // INDEX 01 at 00:04:00 (frame 300). soundBytes becomes 150*2352 = 352800, and the pregap
        // is 150 sectors. Start(2352) is 705600 and Start(2048) is 660000.
        if (previous != nullptr)
            soundBytes += static_cast<uint64_t>(first - positionFrame) * previous->sectorLength;
        else if (&track != &data)
            soundBytes = static_cast<uint64_t>(first) * track.sectorLength;
        if (&track == &data) {
            found.track = &track;
            found.soundBytes = soundBytes;
            // Only a data track that comes first in its file has lead sectors; soundBytes then
            // stays 0, so its frames before the first index are counted in its own sector length.
            found.leadSectors = previous == nullptr ? static_cast<uint64_t>(first) : 0;
            found.pregapSectors = static_cast<uint64_t>(track.index1 - first);
            found.userOffset = type->userOffset;
        }
        positionFrame = first;
        previous = &track;
    }
    return true;
}

}  // namespace aspi
