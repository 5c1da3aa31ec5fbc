#include "sound/FrameGenerators.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <new>

namespace {

// What one channel's generator makes and where it has got to. `frames` is
// set before the generator is registered and cleared by its done callback,
// on either thread, so it is atomic; `next` is touched only by the
// generator once it is registered.
struct ChannelVoice {
    std::atomic<const StereoFrames*> frames{nullptr};
    uint64_t next = 0;
};

std::unique_ptr<ChannelVoice[]> g_voices;
int g_voiceCount = 0;

// The channel effect: overwrites the piece about to be mixed with the next
// frames of the channel's sound. A piece beyond the sound's end, which the
// carrier's length rules out, is left silent.
void SDLCALL GenerateFrames(int /*channel*/, void* stream, int length, void* voicePointer)
{
    auto* voice = static_cast<ChannelVoice*>(voicePointer);
    const StereoFrames* frames = voice->frames.load(std::memory_order_acquire);
    if (frames == nullptr || length <= 0 || voice->next >= frames->outputFrames) {
        return;
    }
    const uint64_t count = std::min<uint64_t>(static_cast<std::size_t>(length) / kStereoFrameBytes,
                                              frames->outputFrames - voice->next);
    MakeStereoFrames(*frames, voice->next, static_cast<std::size_t>(count),
                     static_cast<Uint8*>(stream));
    voice->next += count;
}

// The mixer removes a channel's effects when its sound ends or is halted.
void SDLCALL GeneratorRemoved(int /*channel*/, void* voicePointer)
{
    static_cast<ChannelVoice*>(voicePointer)->frames.store(nullptr, std::memory_order_release);
}

}  // namespace

bool OpenGenerators(int channelCount)
{
    g_voices.reset(channelCount > 0 ? new (std::nothrow)
                                          ChannelVoice[static_cast<std::size_t>(channelCount)]
                                    : nullptr);
    g_voiceCount = g_voices ? channelCount : 0;
    return g_voices != nullptr;
}

void CloseGenerators()
{
    g_voices.reset();
    g_voiceCount = 0;
}

void ClearChannel(int channel)
{
    if (channel < 0 || channel >= g_voiceCount) {
        return;
    }
    Mix_HaltChannel(channel);
    Mix_UnregisterAllEffects(channel);
}

bool StartGenerator(int channel, const StereoFrames& frames)
{
    if (channel < 0 || channel >= g_voiceCount) {
        return false;
    }
    // Registering locks the output, so the audio thread sees both values.
    ChannelVoice& voice = g_voices[static_cast<std::size_t>(channel)];
    voice.next = 0;
    voice.frames.store(&frames, std::memory_order_release);
    if (Mix_RegisterEffect(channel, GenerateFrames, GeneratorRemoved, &voice) == 0) {
        voice.frames.store(nullptr, std::memory_order_release);
        return false;
    }
    return true;
}

void StopGenerators(const StereoFrames& frames)
{
    for (int channel = 0; channel < g_voiceCount; ++channel) {
        if (g_voices[static_cast<std::size_t>(channel)].frames.load(std::memory_order_acquire) ==
            &frames) {
            ClearChannel(channel);
        }
    }
}
