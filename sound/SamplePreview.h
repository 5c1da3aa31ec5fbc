// The preview: the disk's current sample, or the stereo pair it belongs to,
// read whole into a sound-library sample and started on a free channel.
#pragma once

#include <string>

class CAkaiDisk;
class CSoundSample;

// Frees `sample` first (so the last preview is released even when nothing new
// plays), then, when the current file is a sample, allocates a new one into
// `sample`, fills it from the disk and plays it. A pair plays as one stereo
// sound, left first, whichever half is current; its length is that of the
// longer half and its rate that of the right half. A header that cannot be
// read, or a sample that cannot be made, plays nothing and says nothing; a
// sample that finds no free channel comes back as failed, with the message
// "Cannot play sample" for the caller to show. The allocated sample stays
// held in `sample` until the next call, also when it could not be played.
// The file cursor may afterwards rest on the right half of a pair.
struct PreviewOutcome {
    bool failed = false;
    std::string message;  // for the user, when failed
};
[[nodiscard]] PreviewOutcome PlaySamplePreview(CAkaiDisk& disk, CSoundSample*& sample);
