#include "sound/SoundLibrary.h"

#include "sound/ChannelLevels.h"
#include "sound/SampleMemory.h"
#include "sound/SoundConversion.h"
#include "sound/SoundOutput.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace {

// The output previews play on, made when first opened unless a caller handed
// in another. `opening` counts successful openings, so a sound made for an
// earlier output (perhaps at another rate) is never played on a later one.
struct OutputState {
    std::unique_ptr<SoundOutput> output;
    unsigned opening = 0;
};
OutputState g_output;

bool IsOutputOpen()
{
    return g_output.output && g_output.output->IsOpen();
}

}  // namespace

class CSoundSample {
public:
    int m_frames = 0;
    int m_channels = 0;
    int m_rate = 0;
    int m_volume = 0;
    int m_pan = 0;

    // The caller's PCM data, frames × channels × 2 bytes.
    SampleMemory m_data;
    std::size_t m_dataBytes = 0;

    // The open lock, as it was handed out.
    bool m_locked = false;
    void* m_lockPointer = nullptr;
    unsigned int m_lockBytes = 0;

    // The sound made at the last unlock, as the output's frames: made from
    // m_data while it plays, or (a rate above the output's) from m_converted,
    // the whole sound converted at once. Voices refer to m_sound.
    bool m_made = false;
    StereoFrames m_sound;
    ConvertedSound m_converted;
    unsigned m_opening = 0;

    ~CSoundSample() { DropSound(); }

    // Stops the sound wherever it plays and frees it. Once its voices have
    // ended, no pull reads the data any more.
    void DropSound()
    {
        if (m_made && IsOutputOpen()) {
            g_output.output->Voices().StopVoicesOf(m_sound);
        }
        m_made = false;
        m_sound = StereoFrames{};
        m_converted.bytes.reset();
        m_converted.size = 0;
    }

    // The sound made frame by frame as it plays: nothing to do beforehand
    // but to describe it, so it starts at once however long it is.
    bool MakeWhilePlaying(const OutputFormat& output)
    {
        return DescribeStereoFrames(m_data.Bytes(), static_cast<std::size_t>(m_frames), m_channels,
                                    m_rate, output, m_sound);
    }

    // The whole sound converted at once, for the rare rate above the output's;
    // it then plays as frames at the output's own rate.
    bool ConvertWhole(const OutputFormat& output)
    {
        ConvertedSound sound;
        if (!ConvertToOutput(m_data.Bytes(), static_cast<std::size_t>(m_frames), m_channels, m_rate,
                             output, sound) ||
            sound.size == 0) {
            return false;
        }
        const std::size_t frames = sound.size / kStereoFrameBytes;
        if (!DescribeStereoFrames(sound.bytes.get(), frames, 2, output.rate, output, m_sound)) {
            return false;
        }
        m_converted = std::move(sound);
        return true;
    }
};

void UseSoundOutput(std::unique_ptr<SoundOutput> output)
{
    CloseSoundOutput();
    g_output.output = std::move(output);
}

bool FSOUND_Init(int mixRate, int channelCount, unsigned int /*flags*/)
{
    if (IsOutputOpen()) {
        return true;
    }
    if (mixRate <= 0 || channelCount <= 0) {
        return false;
    }
    if (!g_output.output) {
        g_output.output = MakeSystemSoundOutput();
    }
    if (!g_output.output || !g_output.output->Open(mixRate, channelCount)) {
        return false;
    }
    ++g_output.opening;
    return true;
}

bool FSOUND_SetBufferSize(int milliseconds)
{
    return milliseconds > 0;
}

CSoundSample* FSOUND_Sample_Alloc(int /*slot*/, int frames, unsigned int mode, int rate, int volume,
                                  int pan, int /*priority*/)
{
    constexpr unsigned int kMono = FSOUND_16BITS | FSOUND_SIGNED | FSOUND_MONO;
    constexpr unsigned int kStereo = FSOUND_16BITS | FSOUND_SIGNED | FSOUND_STEREO;
    if ((mode != kMono && mode != kStereo) || frames <= 0 || rate <= 0) {
        return nullptr;
    }
    const int channels = mode == kStereo ? 2 : 1;
    // The whole sample must be one lock, whose byte count is an int.
    if (frames > INT_MAX / (channels * 2)) {
        return nullptr;
    }
    const std::size_t bytes = static_cast<std::size_t>(frames) * channels * 2;

    std::unique_ptr<CSoundSample> sample(new (std::nothrow) CSoundSample);
    if (!sample) {
        return nullptr;
    }
    // Zeroed, so whatever the caller leaves unwritten plays as silence, but
    // without a pass over it: the caller is about to write it all anyway.
    if (!sample->m_data.Allocate(bytes)) {
        return nullptr;
    }
    sample->m_dataBytes = bytes;
    sample->m_frames = frames;
    sample->m_channels = channels;
    sample->m_rate = rate;
    sample->m_volume = std::clamp(volume, 0, 255);
    sample->m_pan = std::clamp(pan, 0, 255);
    return sample.release();
}

bool FSOUND_Sample_Lock(CSoundSample* sample, int offset, int bytes, void** pointer1,
                        void** pointer2, unsigned int* length1, unsigned int* length2)
{
    if (sample == nullptr || pointer1 == nullptr || length1 == nullptr || offset < 0 ||
        bytes <= 0 ||
        static_cast<std::size_t>(offset) + static_cast<std::size_t>(bytes) > sample->m_dataBytes) {
        return false;
    }
    // A sound made while it plays reads the data on the audio thread, so it
    // stops before the data can change; the unlock makes it anew anyway.
    sample->DropSound();
    sample->m_locked = true;
    sample->m_lockPointer = sample->m_data.Bytes() + offset;
    sample->m_lockBytes = static_cast<unsigned int>(bytes);
    *pointer1 = sample->m_lockPointer;
    *length1 = sample->m_lockBytes;
    if (pointer2 != nullptr) {
        *pointer2 = nullptr;
    }
    if (length2 != nullptr) {
        *length2 = 0;
    }
    return true;
}

bool FSOUND_Sample_Unlock(CSoundSample* sample, void* pointer1, void* pointer2,
                          unsigned int length1, unsigned int length2)
{
    if (sample == nullptr || !sample->m_locked || pointer1 != sample->m_lockPointer ||
        length1 != sample->m_lockBytes || pointer2 != nullptr || length2 != 0) {
        return false;
    }
    sample->m_locked = false;
    sample->m_lockPointer = nullptr;
    sample->m_lockBytes = 0;

    // The data may have changed under the old sound, so it goes either way.
    sample->DropSound();
    if (!IsOutputOpen()) {
        return false;
    }
    const OutputFormat& format = g_output.output->Format();
    const bool made = IsMadeFrameByFrame(sample->m_rate, format) ? sample->MakeWhilePlaying(format)
                                                                 : sample->ConvertWhole(format);
    if (!made) {
        return false;
    }
    sample->m_made = true;
    sample->m_opening = g_output.opening;
    return true;
}

int FSOUND_PlaySound(int channel, CSoundSample* sample)
{
    if (sample == nullptr || sample->m_locked || !sample->m_made || !IsOutputOpen() ||
        sample->m_opening != g_output.opening) {
        return -1;
    }
    VoiceMixer& voices = g_output.output->Voices();
    if (channel == FSOUND_FREE) {
        channel = voices.FreeChannel();
    }
    if (!voices.StartVoice(channel, sample->m_sound, MixerVolume(sample->m_volume),
                           PanGains(sample->m_pan))) {
        return -1;
    }
    return channel;
}

namespace {

// The output frame at which the sample's frame `frame` sounds: its sound
// spans the same time at the output's rate.
uint64_t OutputFrameOf(const CSoundSample& sample, uint64_t frame)
{
    if (sample.m_frames <= 0)
        return 0;
    return frame * sample.m_sound.outputFrames / static_cast<uint64_t>(sample.m_frames);
}

}  // namespace

int PlaySoundFrom(CSoundSample* sample, uint32_t from, const std::vector<PlayedLoop>& loops)
{
    if (sample == nullptr || sample->m_locked || !sample->m_made || !IsOutputOpen() ||
        sample->m_opening != g_output.opening) {
        return -1;
    }
    std::vector<VoiceLoop> voiceLoops;
    for (const PlayedLoop& loop : loops) {
        voiceLoops.push_back({OutputFrameOf(*sample, loop.first),
                              OutputFrameOf(*sample, uint64_t{loop.last} + 1), loop.count});
    }
    VoiceMixer& voices = g_output.output->Voices();
    const int channel = voices.FreeChannel();
    if (!voices.StartVoice(channel, sample->m_sound, MixerVolume(sample->m_volume),
                           PanGains(sample->m_pan), OutputFrameOf(*sample, from), voiceLoops)) {
        return -1;
    }
    return channel;
}

int64_t SoundPosition(const CSoundSample* sample)
{
    if (sample == nullptr || !sample->m_made || !IsOutputOpen() ||
        sample->m_sound.outputFrames == 0)
        return -1;
    const std::optional<uint64_t> next = g_output.output->Voices().Position(sample->m_sound);
    if (!next)
        return -1;
    return static_cast<int64_t>(*next * static_cast<uint64_t>(sample->m_frames) /
                                sample->m_sound.outputFrames);
}

bool FSOUND_Sample_PeekFrames(const CSoundSample* sample, const int16_t** words, int* frames,
                              int* channels)
{
    if (sample == nullptr || words == nullptr || frames == nullptr || channels == nullptr ||
        sample->m_locked || sample->m_data.Bytes() == nullptr)
        return false;
    *words = reinterpret_cast<const int16_t*>(sample->m_data.Bytes());
    *frames = sample->m_frames;
    *channels = sample->m_channels;
    return true;
}

bool FSOUND_Sample_IsPlaying(const CSoundSample* sample)
{
    return sample != nullptr && sample->m_made && IsOutputOpen() &&
           g_output.output->Voices().IsPlaying(sample->m_sound);
}

void FSOUND_Sample_Free(CSoundSample* sample)
{
    delete sample;
}

void CloseSoundOutput()
{
    if (g_output.output) {
        g_output.output->Close();
    }
}
