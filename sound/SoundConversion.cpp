#include "sound/SoundConversion.h"

#include <climits>
#include <cstring>
#include <utility>

bool ConvertToOutput(const Uint8* pcm, std::size_t frames, int channels, int rate,
                     const OutputFormat& output, ConvertedSound& converted)
{
    if (pcm == nullptr || frames == 0 || channels < 1 || channels > 2 || rate <= 0 ||
        output.rate <= 0 || output.channels < 1 || output.channels > 255) {
        return false;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(channels), rate, output.format,
                          static_cast<Uint8>(output.channels), output.rate) < 0) {
        return false;
    }

    // SDL converts in place in a buffer len_mult times the input, and counts
    // its lengths in int.
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * 2;
    if (frames > static_cast<std::size_t>(INT_MAX) / frameBytes) {
        return false;
    }
    const std::size_t inputBytes = frames * frameBytes;
    const std::size_t multiple = cvt.len_mult > 0 ? static_cast<std::size_t>(cvt.len_mult) : 1;
    if (inputBytes > static_cast<std::size_t>(INT_MAX) / multiple) {
        return false;
    }
    SdlBytes work(static_cast<Uint8*>(SDL_malloc(inputBytes * multiple)));
    if (!work) {
        return false;
    }
    std::memcpy(work.get(), pcm, inputBytes);

    std::size_t outputBytes = inputBytes;
    if (cvt.needed) {
        cvt.buf = work.get();
        cvt.len = static_cast<int>(inputBytes);
        if (SDL_ConvertAudio(&cvt) < 0 || cvt.len_cvt < 0 ||
            static_cast<std::size_t>(cvt.len_cvt) > inputBytes * multiple) {
            return false;
        }
        outputBytes = static_cast<std::size_t>(cvt.len_cvt);
    }

    // Give back the working space the conversion did not use.
    if (outputBytes > 0 && outputBytes < inputBytes * multiple) {
        if (Uint8* smaller = static_cast<Uint8*>(SDL_realloc(work.get(), outputBytes))) {
            work.release();
            work.reset(smaller);
        }
    }
    converted.bytes = std::move(work);
    converted.size = static_cast<Uint32>(outputBytes);
    return true;
}
