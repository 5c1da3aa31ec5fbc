#include "aspi/ImageContainer.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "aspi/CueSheet.h"
#include "aspi/NrgImage.h"

namespace aspi {

namespace {

Recognition FromProbe(Probe probe)
{
    return probe == Probe::kYes ? Recognition::kContainer : Recognition::kRefused;
}

Recognition ReadCueSheet(const std::vector<uint8_t>& text, const FileOpener& openBeside,
                         RecognisedImage& found, std::string& error)
{
    CueSheet sheet;
    CueDataTrack data;
    if (!ParseCueSheet(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()),
                       sheet, error) ||
        !LocateFirstDataTrack(sheet, data, error))
        return Recognition::kRefused;
    const std::string& named = sheet.files[data.track->file];
    std::string relative;
    if (!RelativeNameInsideFolder(named, relative)) {
        error = "the cue sheet names \"" + named + "\", which lies outside the sheet's folder";
        return Recognition::kRefused;
    }
    std::string reason;
    std::unique_ptr<CByteSource> file = openBeside ? openBeside(relative, reason) : nullptr;
    if (!file) {
        error = "data file \"" + named + "\": " + (reason.empty() ? "cannot be opened" : reason);
        return Recognition::kDataFileMissing;
    }
    uint64_t size = 0;
    if (!file->Size(size)) {
        error = "data file \"" + named + "\": its size cannot be read";
        return Recognition::kRefused;
    }
    const std::string track = "track " + std::to_string(data.track->number);
    const uint64_t end = data.toEndOfFile ? size : data.end;
    const std::string past =
        ", past the end of \"" + named + "\" (" + std::to_string(size) + " bytes)";
    if (data.start > size) {
        error = track + " begins at byte " + std::to_string(data.start) + past;
        return Recognition::kRefused;
    }
    if (end > size || data.start > end) {
        error = track + " ends at byte " + std::to_string(end) + past;
        return Recognition::kRefused;
    }
    uint32_t userOffset = 0;
    if (data.track->sectorLength != kUserDataLength) {
        // The sector's own mode byte decides; the sheet's type only when the
        // sector has no header.
        userOffset = RawUserOffsetAt(*file, data.start, error);
        if (!error.empty()) {
            error = track + ": " + error;
            return Recognition::kRefused;
        }
        if (userOffset == 0)
            userOffset = data.userOffset;
    }
    found.kind = ImageKind::kCueSheet;
    found.layout.start = data.start;
    found.layout.sectorLength = data.track->sectorLength;
    found.layout.userOffset = userOffset;
    found.layout.blockCount = WholeBlocks(data.start, end, data.track->sectorLength, userOffset);
    found.dataFile = std::move(file);
    return Recognition::kContainer;
}

}  // namespace

bool HasExtension(const std::string& name, const std::string& extension)
{
    if (name.size() < extension.size())
        return false;
    return std::equal(extension.begin(), extension.end(), name.end() - extension.size(),
                      [](char wanted, char given) {
                          return std::tolower(static_cast<unsigned char>(given)) ==
                                 std::tolower(static_cast<unsigned char>(wanted));
                      });
}

Recognition RecogniseImage(const CByteSource& image, const std::string& name,
                           const FileOpener& openBeside, RecognisedImage& found, std::string& error)
{
    found = RecognisedImage{};
    error.clear();
    uint64_t size = 0;
    if (!image.Size(size) || size == 0)
        return Recognition::kPlain;

    // The footer first: its track table says where the data track begins
    // and ends, while sectors synced from byte 0 may be a pregap before it
    // or be followed by sound tracks and the chunk list.
    Probe probe = ProbeNrg(image, size, found.layout, error);
    if (probe != Probe::kNo) {
        found.kind = ImageKind::kNrg;
        return FromProbe(probe);
    }
    probe = ProbeRawSectors(image, size, found.layout, error);
    if (probe != Probe::kNo) {
        found.kind = ImageKind::kRawSectors;
        return FromProbe(probe);
    }

    std::vector<uint8_t> text;
    bool textRead = false;
    if (size <= kMaxCueSheetBytes) {
        text.resize(static_cast<size_t>(size));
        textRead = ReadExactly(image, 0, text.data(), text.size());
    }
    const bool sheetByContent = textRead && LooksLikeCueSheet(text.data(), text.size());
    if (!sheetByContent && !HasExtension(name, ".cue"))
        return Recognition::kPlain;
    if (size > kMaxCueSheetBytes) {
        error = "at " + std::to_string(size) + " bytes it is too large for a cue sheet";
        return Recognition::kRefused;
    }
    if (!textRead) {
        error = "the cue sheet cannot be read";
        return Recognition::kRefused;
    }
    return ReadCueSheet(text, openBeside, found, error);
}

}  // namespace aspi
