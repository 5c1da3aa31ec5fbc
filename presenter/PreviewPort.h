// The sound the presenter starts and stops: the preview of the disk's current
// sample. The window implements it over its sound output; tests replace it.
#pragma once

#include <cstddef>
#include <cstdint>

class CAkaiDisk;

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
    // Plays the disk's current sample, or the stereo pair it is half of, in
    // place of the last preview. The disk's last status tells whether it
    // could be read; its file cursor may rest on the other half of a pair.
    virtual void Play(CAkaiDisk& disk) = 0;
    virtual bool IsPlaying() = 0;
    // Stops the last preview and lets go of it.
    virtual void Stop() = 0;
    // The frames the last preview holds.
    virtual WaveformSource Frames() = 0;
};
