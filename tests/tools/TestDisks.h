// The disks the command-line tests read, written by the shared image writer
// into a test's scratch folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/imagewriter/ImageBuilder.h"

namespace cli_test {

// count words from start, step apart.
std::vector<int16_t> Ramp(size_t count, int start, int step);

// Partition a: SYNTHS (S3000) with a program, TONE (mono, 22050 Hz), the pair
// PAD -L (300 words, 32000 Hz) / PAD -R (500 words, 16000 Hz) and HORN, which
// has no suffix but an -R partner; DRUMS (S3000) with KICK. Partition b:
// B SIDE (S1000) with ONE.
imagewriter::DiskDescription MusicDisk();
std::vector<int16_t> ToneWords();
std::vector<int16_t> PadLeftWords();
std::vector<int16_t> PadRightWords();
std::vector<int16_t> HornRightWords();

// Names that need care: two volumes named DRUMS, one named "..", one of
// spaces only; samples KICK twice, AUX, ".", spaces only, and a pair PAD next
// to a mono "PAD." (whose first ten characters differ, so it is no half).
imagewriter::DiskDescription TrickyNamesDisk();

// One volume LOSSES: GOOD1; NOWORDS (a header that claims no words); FARAWAY
// (a directory entry that points past the end of the disk); GOOD2; CUT, whose
// data the image cuts short (see CutImageSize).
imagewriter::DiskDescription FailingDisk();

// Writes the disk to path; the size of the written image is returned, cut to
// cutTo bytes when given. 0 on failure.
uint64_t WriteDisk(const imagewriter::DiskDescription& disk, const std::string& path,
                   std::optional<uint64_t> cutTo = std::nullopt);

// The failing disk's size cut halfway into CUT's data.
uint64_t CutImageSize();

}  // namespace cli_test
