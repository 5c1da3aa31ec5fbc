// The disks the export tests save samples from: one volume of samples and
// stereo pairs on 512- and 2048-byte blocks, and a disk that ends inside the
// right half of its only pair.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "disk/AkaiDisk.h"
#include "disk/AkaiLayout.h"
#include "tools/imagewriter/DiskDescription.h"

namespace export_images {

// The files of the volume, in directory order.
enum FileIndex : int {
    kProgram,
    kTone,       // 22050 words at 22050 Hz
    kShortLeft,  // 300 words, its right half 500
    kShortRight,
    kLongLeft,  // 500 words, its right half 300
    kLongRight,
    kRatesLeft,  // 32000 Hz, its right half 11025 Hz
    kRatesRight,
    kClaimsLeft,  // headers claiming more words than the files hold
    kClaimsRight,
    kWideLeft,  // 20000 frames: more than a stream buffer holds
    kWideRight,
};

// The same on both block lengths.
constexpr const char* kDisk512 = "export512";
constexpr const char* kDisk2048 = "export2048";
imagewriter::DiskDescription ExportDisk(uint32_t blockLength);
// The pair CUT -L (index 0) and CUT -R (index 1); the image ends one block
// into the right half (kCutDiskBytes long).
constexpr const char* kCutDisk = "cut";
imagewriter::DiskDescription CutDisk();
constexpr uint64_t kCutDiskBytes = 3 * akai::kUnitBytes + 512;
// One volume of samples whose headers carry loops (LoopExportTests.cpp).
constexpr const char* kLoopDisk = "loops";
imagewriter::DiskDescription LoopDisk();

// The files of the loop disk's only volume, in directory order.
enum LoopFile : int {
    kNoLoops,      // a loop record, but none in use
    kOneHold,      // one loop held until release
    kEight,        // all eight in use, hold and timed
    kLengthZero,   // the first has no length
    kPastTheEnd,   // the first ends one word past the last
    kPastTheFile,  // the header claims more words than the file holds
    kBelowZero,    // the first would start before word 0
    kPairLeft,     // its second loop lies past its own words
    kPairRight,    // longer, with loops of its own
};

// One mono sample for each case of tests/support/LongHeaderSamples.h, in
// the order of the cases, then a pair of S3000 samples: its left half with the
// long header, its right half with the short one.
constexpr const char* kLongHeaderDisk = "longheaders";
imagewriter::DiskDescription LongHeaderDisk();
// The file at that index of the disk as it lies there.
imagewriter::FileDescription LongHeaderFile(size_t index);

// A pair and a mono sample, each longer than two pieces of the export's
// reader (about 1 MB each), on 512- and 2048-byte blocks: the left half has
// the long header and the right the short one, so the two halves' pieces end
// at different frames, and the right half is the shorter.
constexpr const char* kPieces512 = "pieces512";
constexpr const char* kPieces2048 = "pieces2048";
imagewriter::DiskDescription PiecesDisk(uint32_t blockLength);

struct SampleFile {
    std::string name;
    uint16_t rate;
    std::vector<int16_t> words;         // what the file holds
    std::optional<uint32_t> wordCount;  // the header's claim, when it differs
    // Words that lie behind the file's end (as its directory entry gives
    // it) in its last block: loaded with it, but not part of it.
    std::vector<int16_t> behind;
};

// The sample at that index of the export volume.
const SampleFile& Sample(FileIndex index);

// The disk of this key opened, its first volume's files listed and the
// cursor on the file of that index.
std::unique_ptr<CAkaiDisk> OpenAt(const std::string& key, int index);

}  // namespace export_images
