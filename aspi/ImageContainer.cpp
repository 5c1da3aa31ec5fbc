/*
 * Decides how an image's bytes are read by trying the container kinds in a fixed order. It tries
 * the Nero-style footer first, then a raw sector sync, then a cue sheet recognised by content or
 * by name. The first probe that does not answer kNo decides the kind: kYes becomes kContainer, and
 * any other answer becomes kRefused with the probe's error. A cue sheet is read whole into memory
 * and passed to ReadCueImage together with the opener for its data file. Whatever no step claims
 * is plain.
 */
#include "aspi/ImageContainer.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "aspi/CueImage.h"
#include "aspi/CueSheet.h"
#include "aspi/NrgImage.h"

namespace aspi {

namespace {

// This runs only after a probe has answered something other than kNo.
Recognition FromProbe(Probe probe)
{
    return probe == Probe::kYes ? Recognition::kContainer : Recognition::kRefused;
}

}  // namespace

bool HasExtension(const std::string& name, const std::string& extension)
{
    if (name.size() < extension.size())
        return false;
    // Compares the tail of name with extension, folding case through tolower on unsigned char, so
    // "DISC.CUE" ends in ".cue". A name shorter than the extension returns false before its tail
    // is taken.
    return std::equal(extension.begin(), extension.end(), name.end() - extension.size(),
                      [](char wanted, char given) {
                          return std::tolower(static_cast<unsigned char>(given)) ==
                                 std::tolower(static_cast<unsigned char>(wanted));
                      });
}

Recognition RecogniseImage(const CByteSource& image, const std::string& name,
                           const FileOpener& openBeside, RecognisedImage& found, std::string& error)
{
    // The outputs are reset so that nothing from an earlier call remains in them.
    found = RecognisedImage{};
    error.clear();
    uint64_t size = 0;
    // An image whose size cannot be told, or is 0, is plain without any probe.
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
    // The text is read only when it is small enough. A larger file named ".cue" is refused below,
    // with its size in the error.
    if (size <= kMaxCueSheetBytes) {
        text.resize(static_cast<size_t>(size));
        textRead = ReadExactly(image, 0, text.data(), text.size());
    }
    const bool sheetByContent = textRead && LooksLikeCueSheet(text.data(), text.size());
    // With neither a sheet's content nor a ".cue" name, the image is plain. Either one alone
    // commits it to being read as a sheet.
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
    // ReadCueImage's answer, which may be kDataFileMissing, is returned unchanged.
    return ReadCueImage(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()),
                        openBeside, found, error);
}

}  // namespace aspi
