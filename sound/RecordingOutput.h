// An output that plays into memory: it pulls frames only when asked and keeps
// every frame it pulled, silence included, so what was played can be looked
// at frame by frame. It stands in for a system's output wherever none is
// wanted or none is to be had.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "sound/SoundOutput.h"

class RecordingOutput : public SoundOutput {
public:
    // With `opens` false it behaves as an output that cannot be opened.
    explicit RecordingOutput(bool opens = true) : m_opens(opens) {}
    ~RecordingOutput() override { Close(); }

    // Pulls `frames` frames, as a device does for one pass, and keeps them.
    // Nothing happens while the output is closed.
    void Play(std::size_t frames);
    // Pulls pass after pass until nothing plays. False when something still
    // plays after `mostFrames` frames.
    bool PlayUntilSilent(std::size_t mostFrames = 60 * 44100);

    // Interleaved stereo words, left first, of everything pulled since the
    // output was last opened.
    const std::vector<int16_t>& Recorded() const { return m_recorded; }

    // Frames pulled per pass, as a system's output does.
    static constexpr std::size_t kPassFrames = 1024;

protected:
    bool OpenDevice(int rate) override;
    void CloseDevice() override {}

private:
    bool m_opens;
    std::vector<int16_t> m_recorded;
};
