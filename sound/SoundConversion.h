// Turning a sample's PCM data into the output's format and rate.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>

// What the open output plays: rate in Hz, SDL sample format, channel count.
struct OutputFormat {
    int rate = 0;
    SDL_AudioFormat format = 0;
    int channels = 0;
};

struct SdlFree {
    void operator()(Uint8* bytes) const { SDL_free(bytes); }
};
using SdlBytes = std::unique_ptr<Uint8, SdlFree>;

struct ConvertedSound {
    SdlBytes bytes;
    Uint32 size = 0;
};

// Converts `frames` frames of interleaved signed 16-bit words in the machine's
// byte order, `channels` to a frame, at `rate` Hz. Into signed 16-bit stereo,
// the output the mixer opens, a sample at the output's rate is only laid out
// as stereo frames, and one below it is raised to that rate by cubic
// interpolation through its own points; every other conversion is SDL's.
// False when SDL cannot convert between the two formats, the result would not
// fit in memory SDL can address in one piece, or there is no memory.
bool ConvertToOutput(const Uint8* pcm, std::size_t frames, int channels, int rate,
                     const OutputFormat& output, ConvertedSound& converted);
