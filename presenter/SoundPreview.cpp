#include "presenter/SoundPreview.h"

#include "log/Log.h"
#include "sound/SamplePreview.h"
#include "sound/SoundLibrary.h"

CSoundPreview::~CSoundPreview()
{
    Stop();
}

akai::Outcome CSoundPreview::Play(const PreviewSound& sound)
{
    // A sample that cannot be played is said in a message box, as the
    // window's alerts are; one that cannot be read goes to the message line.
    const PreviewOutcome outcome = PlaySamplePreview(sound, m_sample);
    if (outcome.failed)
        LogAlert("%s", outcome.message.c_str());
    return outcome.readFailure.empty() ? akai::Outcome::Done()
                                       : akai::Outcome::Failed(outcome.readFailure);
}

std::optional<uint32_t> CSoundPreview::Position()
{
    const int64_t frame = SoundPosition(m_sample);
    if (frame < 0)
        return std::nullopt;
    return static_cast<uint32_t>(frame);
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
