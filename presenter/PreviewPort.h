// The sound the presenter starts and stops: the preview of a sample or a
// stereo pair, given as values. The window implements it over its sound
// output; tests replace it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "disk/Outcome.h"
#include "sound/PreviewSound.h"

// Interleaved frames of one or two channels, valid until the preview
// changes; no frames when there is nothing to show.
struct WaveformSource {
    const int16_t* words = nullptr;
    size_t frames = 0;
    int channels = 0;
};

class PreviewPort {
public:
    virtual ~PreviewPort() = default;
    // Plays the sound in place of the last preview, from its `from` frame
    // through its loops. Failed, with the reason, when its files could not
    // be read.
    virtual akai::Outcome Play(const PreviewSound& sound) = 0;
    virtual bool IsPlaying() = 0;
    // Stops the last preview and lets go of it.
    virtual void Stop() = 0;
    // The frames the last preview holds.
    virtual WaveformSource Frames() = 0;
    // The frame the sound has reached; nothing while it is silent.
    virtual std::optional<uint32_t> Position() = 0;
};
