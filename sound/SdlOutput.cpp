#include "sound/SdlOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace {

// Frames the device asks for per pass: about 23 ms at 44100 Hz, short enough
// for a preview to start at once.
constexpr int kDeviceFrames = 1024;

// The mixer hook: the whole pass is the voices' frames.
void SDLCALL PullVoices(void* voices, Uint8* stream, int length)
{
    if (length > 0) {
        static_cast<VoiceMixer*>(voices)->Pull(
            stream, static_cast<std::size_t>(length) / kStereoFrameBytes);
    }
}

}  // namespace

bool SdlOutput::OpenDevice(int rate)
{
    // SDL would otherwise turn Ctrl+C and SIGTERM into events no one reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    // No changes allowed: SDL converts to the device itself.
    int opened = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_OpenAudioDevice(rate, AUDIO_S16SYS, 2, kDeviceFrames, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (Mix_QuerySpec(&opened, &format, &channels) == 0 || opened != rate ||
        format != AUDIO_S16SYS || channels != 2) {
        CloseDevice();
        return false;
    }
    // The mixer's own channels stay unused: every voice is mixed in the hook.
    Mix_AllocateChannels(0);
    Mix_HookMusic(PullVoices, &Voices());
    return true;
}

void SdlOutput::CloseDevice()
{
    // Closing waits for a pass under way, so no pull runs afterwards.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<SoundOutput> MakeSystemSoundOutput()
{
    return std::make_unique<SdlOutput>();
}
