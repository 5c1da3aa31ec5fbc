#include "sound/SoundConversion.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// The output the mixer is normally opened with: signed 16-bit words in the
// machine's order, two to a frame.
bool IsStereoS16(const OutputFormat& output)
{
    return output.format == AUDIO_S16SYS && output.channels == 2;
}

// A sample at the output's own rate needs no more than its words laid out as
// stereo frames: copied as they are, or each mono word put on both sides. One
// pass, where SDL's converter would go through float in several and ask for
// four times the input as working space.
bool LayOutAsStereo(const Uint8* pcm, std::size_t frames, int channels,
                    ConvertedSound& converted)
{
    constexpr std::size_t kStereoFrameBytes = 4;
    if (frames > static_cast<std::size_t>(UINT32_MAX) / kStereoFrameBytes) {
        return false;
    }
    const std::size_t outputBytes = frames * kStereoFrameBytes;
    SdlBytes stereo(static_cast<Uint8*>(SDL_malloc(outputBytes)));
    if (!stereo) {
        return false;
    }
    if (channels == 2) {
        std::memcpy(stereo.get(), pcm, outputBytes);
    } else {
        const Uint8* word = pcm;
        Uint8* frame = stereo.get();
        for (std::size_t i = 0; i < frames; ++i, word += 2, frame += kStereoFrameBytes) {
            std::memcpy(frame, word, 2);
            std::memcpy(frame + 2, word, 2);
        }
    }
    converted.bytes = std::move(stereo);
    converted.size = static_cast<Uint32>(outputBytes);
    return true;
}

// Word k of one channel of interleaved 16-bit frames; the first and the last
// frame stand in for those beyond either end.
inline float WordAt(const Uint8* pcm, std::size_t frames, int channels, int channel,
                    std::ptrdiff_t k)
{
    const std::size_t index = k < 0 ? 0
                              : static_cast<std::size_t>(k) >= frames
                                  ? frames - 1
                                  : static_cast<std::size_t>(k);
    Sint16 word;
    std::memcpy(&word, pcm + 2 * (index * static_cast<std::size_t>(channels) +
                                  static_cast<std::size_t>(channel)),
                2);
    return word;
}

// The cubic between two points x1 and x2 that keeps the slopes their
// neighbours x0 and x3 give: a t^3 + b t^2 + c t + x1 for t from 0 to 1.
struct Cubic {
    float a, b, c, d;

    Cubic(float x0, float x1, float x2, float x3)
        : a(0.5f * (3.0f * (x1 - x2) + x3 - x0)),
          b(0.5f * (2.0f * x0 - 5.0f * x1 + 4.0f * x2 - x3)),
          c(0.5f * (x2 - x0)),
          d(x1)
    {
    }
    float At(float t) const { return ((a * t + b) * t + c) * t + d; }
};

// Rounded to the nearest word and held within the 16-bit range; written
// without branches, as it runs for every output frame.
inline Sint16 ToWord(float value)
{
    const float held = std::min(std::max(value, -32768.0f), 32767.0f);
    return static_cast<Sint16>(held + std::copysign(0.5f, held));
}

// A sample below the output's rate, raised to it by cubic interpolation
// between its own points and laid out as stereo frames, in one pass. SDL's
// own resampler, a long filter run in float, takes several times as long,
// which a person hears as a delay before a long sample starts.
bool RaiseToStereo(const Uint8* pcm, std::size_t frames, int channels, int rate,
                   int outputRate, ConvertedSound& converted)
{
    constexpr std::size_t kStereoFrameBytes = 4;
    // The output frames that fall within the sample: frame j lies at source
    // position j * rate / outputRate.
    const uint64_t outputFrames = static_cast<uint64_t>(frames) *
                                  static_cast<uint64_t>(outputRate) /
                                  static_cast<uint64_t>(rate);
    if (outputFrames == 0 || outputFrames > UINT32_MAX / kStereoFrameBytes) {
        return false;
    }
    const std::size_t outputBytes = static_cast<std::size_t>(outputFrames) * kStereoFrameBytes;
    SdlBytes stereo(static_cast<Uint8*>(SDL_malloc(outputBytes)));
    if (!stereo) {
        return false;
    }

    // Source interval by source interval, every output frame within it: its
    // offset into the interval counts in steps of rate up to outputRate.
    const auto through = [&](int channel, std::ptrdiff_t i) {
        return Cubic(WordAt(pcm, frames, channels, channel, i - 1),
                     WordAt(pcm, frames, channels, channel, i),
                     WordAt(pcm, frames, channels, channel, i + 1),
                     WordAt(pcm, frames, channels, channel, i + 2));
    };
    const float scale = 1.0f / static_cast<float>(outputRate);
    Uint8* frame = stereo.get();
    Uint8* const end = frame + outputBytes;
    int64_t offset = 0;
    for (std::ptrdiff_t i = 0; frame < end; ++i) {
        const Cubic left = through(0, i);
        const Cubic right = channels == 2 ? through(1, i) : left;
        for (; offset < outputRate && frame < end; offset += rate, frame += kStereoFrameBytes) {
            const float t = static_cast<float>(offset) * scale;
            const Sint16 first = ToWord(left.At(t));
            const Sint16 sides[2] = {first, channels == 2 ? ToWord(right.At(t)) : first};
            std::memcpy(frame, sides, kStereoFrameBytes);
        }
        offset -= outputRate;
    }
    converted.bytes = std::move(stereo);
    converted.size = static_cast<Uint32>(outputBytes);
    return true;
}

}  // namespace

bool ConvertToOutput(const Uint8* pcm, std::size_t frames, int channels, int rate,
                     const OutputFormat& output, ConvertedSound& converted)
{
    if (pcm == nullptr || frames == 0 || channels < 1 || channels > 2 || rate <= 0 ||
        output.rate <= 0 || output.channels < 1 || output.channels > 255) {
        return false;
    }
    if (rate == output.rate && IsStereoS16(output)) {
        return LayOutAsStereo(pcm, frames, channels, converted);
    }
    if (rate < output.rate && IsStereoS16(output)) {
        return RaiseToStereo(pcm, frames, channels, rate, output.rate, converted);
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
