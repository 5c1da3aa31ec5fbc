// Which container an image file is, by its content first and its name
// second, and where the device's 2048-byte blocks lie in it:
// - raw sectors (a sync pattern at the start of every sector, 2352 or 2448
//   bytes apart): .bin, .img, .mdf and the like without their side files;
// - a Nero-style image, by the footer in its last bytes;
// - a cue sheet, by its FILE and TRACK lines or a name ending in ".cue":
//   its first data track, in the file the sheet names beside it, with its
//   sectors as that file holds them;
// - anything else is a plain image, read as stored.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "aspi/ByteSource.h"
#include "aspi/SectorLayout.h"

namespace aspi {

enum class ImageKind { kPlain, kRawSectors, kNrg, kCueSheet };

enum class Recognition {
    kPlain,            // read as stored, by today's block length rule
    kContainer,        // found.layout says where the blocks are
    kRefused,          // error says why the container cannot be followed
    kDataFileMissing,  // the sheet's data file cannot be opened; error names it
};

// Opens a file that a sheet names, given as a path relative to the sheet's
// folder that stays inside it. nullptr, with the reason, when it cannot.
using FileOpener =
    std::function<std::unique_ptr<CByteSource>(const std::string& relative, std::string& reason)>;

struct RecognisedImage {
    ImageKind kind = ImageKind::kPlain;
    SectorLayout layout;
    // A sheet's data file; null when the blocks are in the image itself.
    std::unique_ptr<CByteSource> dataFile;
    // Where a sheet and its data file disagree: what the data holds and how
    // it is read. Empty when they agree.
    std::string note;
};

Recognition RecogniseImage(const CByteSource& image, const std::string& name,
                           const FileOpener& openBeside, RecognisedImage& found,
                           std::string& error);

// True when name ends in extension (".cue", ".iso"), in any case.
bool HasExtension(const std::string& name, const std::string& extension);

}  // namespace aspi
