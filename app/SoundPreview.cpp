#include "app/SoundPreview.h"

#include "log/Log.h"
#include "sound/SamplePreview.h"
#include "sound/SoundLibrary.h"

CSoundPreview::~CSoundPreview()
{
    Stop();
}

void CSoundPreview::Play(CAkaiDisk& disk)
{
    // A sample that cannot be played is said in a message box, as the
    // window's alerts are.
    const PreviewOutcome outcome = PlaySamplePreview(disk, m_sample);
    if (outcome.failed)
        LogAlert("%s", outcome.message.c_str());
}

bool CSoundPreview::IsPlaying()
{
    return m_sample != nullptr && FSOUND_Sample_IsPlaying(m_sample);
}

void CSoundPreview::Stop()
{
    // Freeing the sample stops its sound.
    if (m_sample != nullptr) {
        FSOUND_Sample_Free(m_sample);
        m_sample = nullptr;
    }
}

WaveformSource CSoundPreview::Frames()
{
    const int16_t* words = nullptr;
    int frames = 0;
    int channels = 0;
    if (m_sample == nullptr || !FSOUND_Sample_PeekFrames(m_sample, &words, &frames, &channels) ||
        frames <= 0 || channels <= 0)
        return {};
    return {words, static_cast<size_t>(frames), channels};
}
