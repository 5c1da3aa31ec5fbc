#include "sound/SoundLibrary.h"

#include "sound/ChannelLevels.h"
#include "sound/FrameGenerators.h"
#include "sound/SampleMemory.h"
#include "sound/SilentCarrier.h"
#include "sound/SoundConversion.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

namespace {

// Frames the mixer renders per pass: about 23 ms at 44100 Hz, short enough
// for a preview to start at once.
constexpr int kMixFrames = 1024;

// The open output. `opening` counts successful openings, so a sound made for
// an earlier output (perhaps of another format) is never played on a later one.
struct OutputState {
    bool open = false;
    unsigned opening = 0;
    OutputFormat format;
    int channelCount = 0;
};
OutputState g_output;

// Closing the mixer removes every channel's effects, generators included,
// before the channels' table goes.
void CloseSdlAudio()
{
    Mix_CloseAudio();
    CloseGenerators();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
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

    // The sound made at the last unlock, in the output's format. Either its
    // frames (m_output) are made from m_data while it plays, over a silent
    // carrier of their length, or (a rate above the output's) it was
    // converted whole into m_converted. The chunk refers to the carrier's or
    // the converted bytes, so it is freed before them.
    bool m_madeWhilePlaying = false;
    StereoFrames m_output;
    SilentCarrier m_carrier;
    ConvertedSound m_converted;
    Mix_Chunk* m_chunk = nullptr;
    unsigned m_opening = 0;

    ~CSoundSample() { DropSound(); }

    // Stops the sound wherever it plays and frees it. Freeing the chunk
    // stops its channels and removes their effects; the generators are
    // cleared first all the same, so that none can outlive the data it
    // reads whatever the mixer does with a freed chunk's effects.
    void DropSound()
    {
        if (m_madeWhilePlaying) {
            StopGenerators(m_output);
            m_madeWhilePlaying = false;
        }
        if (m_chunk != nullptr) {
            Mix_FreeChunk(m_chunk);
            m_chunk = nullptr;
        }
        m_output = StereoFrames{};
        m_carrier.Unmap();
        m_converted.bytes.reset();
        m_converted.size = 0;
    }

    // The sound made frame by frame as it plays. The carrier is all the
    // memory it takes, and that only as address space.
    bool MakeWhilePlaying(const OutputFormat& output)
    {
        StereoFrames frames;
        if (!DescribeStereoFrames(m_data.Bytes(), static_cast<std::size_t>(m_frames), m_channels,
                                  m_rate, output, frames) ||
            !m_carrier.Map(static_cast<std::size_t>(frames.outputFrames) * kStereoFrameBytes)) {
            return false;
        }
        // The mixer only ever reads a chunk it did not allocate.
        m_chunk = Mix_QuickLoad_RAW(const_cast<Uint8*>(m_carrier.Bytes()),
                                    static_cast<Uint32>(m_carrier.Size()));
        if (m_chunk == nullptr) {
            m_carrier.Unmap();
            return false;
        }
        m_output = frames;
        m_madeWhilePlaying = true;
        return true;
    }

    // The whole sound converted at once, for the rare rate above the output's.
    bool ConvertWhole(const OutputFormat& output)
    {
        ConvertedSound sound;
        if (!ConvertToOutput(m_data.Bytes(), static_cast<std::size_t>(m_frames), m_channels, m_rate,
                             output, sound) ||
            sound.size == 0) {
            return false;
        }
        m_chunk = Mix_QuickLoad_RAW(sound.bytes.get(), sound.size);
        if (m_chunk == nullptr) {
            return false;
        }
        m_converted = std::move(sound);
        return true;
    }
};

bool FSOUND_Init(int mixRate, int channelCount, unsigned int /*flags*/)
{
    if (g_output.open) {
        return true;
    }
    if (mixRate <= 0 || channelCount <= 0) {
        return false;
    }
    // SDL would otherwise turn Ctrl+C and SIGTERM into events no one reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    // No changes allowed: SDL converts to the device itself, so the mixer
    // always works at exactly the rate and format asked for.
    if (Mix_OpenAudioDevice(mixRate, AUDIO_S16SYS, 2, kMixFrames, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    OutputFormat format;
    Uint16 sdlFormat = 0;
    if (Mix_QuerySpec(&format.rate, &sdlFormat, &format.channels) == 0 ||
        Mix_AllocateChannels(channelCount) != channelCount || !OpenGenerators(channelCount)) {
        CloseSdlAudio();
        return false;
    }
    format.format = sdlFormat;
    g_output.open = true;
    ++g_output.opening;
    g_output.format = format;
    g_output.channelCount = channelCount;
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
    if (!g_output.open) {
        return false;
    }
    const bool made = IsMadeFrameByFrame(sample->m_rate, g_output.format)
                          ? sample->MakeWhilePlaying(g_output.format)
                          : sample->ConvertWhole(g_output.format);
    if (!made) {
        return false;
    }
    Mix_VolumeChunk(sample->m_chunk, MixerVolume(sample->m_volume));
    sample->m_opening = g_output.opening;
    return true;
}

int FSOUND_PlaySound(int channel, CSoundSample* sample)
{
    if (sample == nullptr || sample->m_locked || sample->m_chunk == nullptr || !g_output.open ||
        sample->m_opening != g_output.opening) {
        return -1;
    }
    if (channel == FSOUND_FREE) {
        channel = Mix_GroupAvailable(-1);
        if (channel < 0) {
            return -1;
        }
    } else if (channel < 0 || channel >= g_output.channelCount) {
        return -1;
    }
    // A busy channel is stopped here, before the generator and the pan are
    // registered: starting on it would stop it, and remove them with it.
    ClearChannel(channel);
    // The generator first, so the pan works on the frames it makes.
    if (sample->m_madeWhilePlaying && !StartGenerator(channel, sample->m_output)) {
        return -1;
    }
    // Pan is set before the sound starts, so its first frames are panned too.
    const StereoGains gains = PanGains(sample->m_pan);
    if (gains.left != 255 || gains.right != 255) {
        Mix_SetPanning(channel, static_cast<Uint8>(gains.left), static_cast<Uint8>(gains.right));
    }
    Mix_Volume(channel, MIX_MAX_VOLUME);
    const int played = Mix_PlayChannel(channel, sample->m_chunk, 0);
    if (played < 0) {
        ClearChannel(channel);
    }
    return played;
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
    if (sample == nullptr || sample->m_chunk == nullptr || !g_output.open)
        return false;
    for (int channel = 0; channel < g_output.channelCount; ++channel) {
        if (Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == sample->m_chunk)
            return true;
    }
    return false;
}

void FSOUND_Sample_Free(CSoundSample* sample)
{
    delete sample;
}

void CloseSoundOutput()
{
    if (!g_output.open) {
        return;
    }
    CloseSdlAudio();
    g_output.open = false;
    g_output.format = OutputFormat{};
    g_output.channelCount = 0;
}
