// The preview: a sample, or a stereo pair, read whole from where its files
// lie into a sound-library sample and started on a free channel.
#pragma once

#include <string>

#include "sound/PreviewSound.h"

class CSoundSample;

// Frees `sample` first (so the last preview is released even when nothing new
// plays), then, when the sound names its files, allocates a new one into
// `sample`, fills it from the device and plays it from the sound's `from`
// frame through its loops. A pair plays as one stereo sound, left first; its
// length is that of the longer half and its rate the sound's. A file that
// cannot be read comes back with the reason in readFailure; a sample that
// cannot be made plays nothing and says nothing; a sample that finds no free
// channel comes back as failed, with the message "Cannot play sample" for
// the caller to show. The allocated sample stays held in `sample` until the
// next call, also when it could not be played.
struct PreviewOutcome {
    bool failed = false;
    std::string message;  // for the user, when failed
    // Why the sample's files could not be read; empty when they could.
    std::string readFailure = {};
};
[[nodiscard]] PreviewOutcome PlaySamplePreview(const PreviewSound& sound, CSoundSample*& sample);
