// What the preview benchmarks share: the sound the window would play, taken
// from its volume's one reading, and the preview's reads alone, to set the
// disk's share of a preview's time beside the whole.
#pragma once

#include <cstdint>
#include <vector>

#include "sound/PreviewSound.h"

class CAkaiDisk;

// The sound of file `file` of the first volume of the disk's first
// partition; no file is named when it cannot be read.
PreviewSound SoundOf(CAkaiDisk& disk, int file);

// Reads the sound's files as the preview does, each half's words into every
// other word of `words` for a pair. False when a read fails.
bool ReadSound(CAkaiDisk& disk, const PreviewSound& sound, std::vector<uint8_t> (&buffers)[2],
               std::vector<int16_t>& words);
