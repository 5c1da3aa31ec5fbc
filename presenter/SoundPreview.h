// The preview the presenter plays, over the sound library: the last sample
// played is held until the next preview, or until it is stopped.
#pragma once

#include "presenter/PreviewPort.h"

class CSoundSample;

class CSoundPreview : public PreviewPort {
public:
    CSoundPreview() = default;
    ~CSoundPreview() override;
    CSoundPreview(const CSoundPreview&) = delete;
    CSoundPreview& operator=(const CSoundPreview&) = delete;

    akai::Outcome Play(const PreviewSound& sound) override;
    bool IsPlaying() override;
    void Stop() override;
    WaveformSource Frames() override;
    std::optional<uint32_t> Position() override;

private:
    CSoundSample* m_sample = nullptr;
};
