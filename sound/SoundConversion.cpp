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
// stereo frames: copied as they are, or each mono word put on both sides. A
// copy is all it takes, so it is not left to SDL's converter, which goes
// through float in several passes.
void LayOutFrames(const StereoFrames& sample, uint64_t first, std::size_t count, Uint8* out)
{
    const std::size_t sampleFrameBytes = static_cast<std::size_t>(sample.channels) * 2;
    const Uint8* word = sample.pcm + static_cast<std::size_t>(first) * sampleFrameBytes;
    if (sample.channels == 2) {
        std::memcpy(out, word, count * kStereoFrameBytes);
        return;
    }
    for (std::size_t i = 0; i < count; ++i, word += 2, out += kStereoFrameBytes) {
        std::memcpy(out, word, 2);
        std::memcpy(out + 2, word, 2);
    }
}

// Word k of one channel of interleaved 16-bit frames; the first and the last
// frame stand in for those beyond either end.
inline float WordAt(const StereoFrames& sample, int channel, std::ptrdiff_t k)
{
    const std::size_t index = k < 0 ? 0
                              : static_cast<std::size_t>(k) >= sample.frames
                                  ? sample.frames - 1
                                  : static_cast<std::size_t>(k);
    Sint16 word;
    std::memcpy(&word,
                sample.pcm + 2 * (index * static_cast<std::size_t>(sample.channels) +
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
// between its own points and laid out as stereo frames. Done here because
// SDL's own resampler, a long filter run in float, takes several times as
// long.
//
// Output frame j lies at source position j * rate / outputRate: in source
// interval i = floor(j * rate / outputRate), at offset j * rate - i *
// outputRate counted in steps of 1 / outputRate. Both are found exactly in
// integers for the first frame asked for; from there the offset counts up in
// steps of rate and each interval's cubic is made once.
void RaiseFrames(const StereoFrames& sample, uint64_t first, std::size_t count, Uint8* out)
{
    const auto rate = static_cast<uint64_t>(sample.rate);
    const auto outputRate = static_cast<uint64_t>(sample.outputRate);
    const auto through = [&](int channel, std::ptrdiff_t i) {
        return Cubic(WordAt(sample, channel, i - 1), WordAt(sample, channel, i),
                     WordAt(sample, channel, i + 1), WordAt(sample, channel, i + 2));
    };
    const float scale = 1.0f / static_cast<float>(sample.outputRate);
    const uint64_t position = first * rate;
    const uint64_t firstInterval = position / outputRate;
    int64_t offset = static_cast<int64_t>(position - firstInterval * outputRate);

    Uint8* frame = out;
    Uint8* const end = out + count * kStereoFrameBytes;
    for (auto i = static_cast<std::ptrdiff_t>(firstInterval); frame < end; ++i) {
        const Cubic left = through(0, i);
        const Cubic right = sample.channels == 2 ? through(1, i) : left;
        for (; offset < sample.outputRate && frame < end;
             offset += sample.rate, frame += kStereoFrameBytes) {
            const float t = static_cast<float>(offset) * scale;
            const Sint16 firstWord = ToWord(left.At(t));
            const Sint16 sides[2] = {firstWord,
                                     sample.channels == 2 ? ToWord(right.At(t)) : firstWord};
            std::memcpy(frame, sides, kStereoFrameBytes);
        }
        offset -= sample.outputRate;
    }
}

// SDL's converter, for every other pair of formats and rates.
bool ConvertWithSdl(const Uint8* pcm, std::size_t frames, int channels, int rate,
                    const OutputFormat& output, ConvertedSound& converted)
{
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

}  // namespace

bool IsMadeFrameByFrame(int rate, const OutputFormat& output)
{
    return IsStereoS16(output) && rate > 0 && rate <= output.rate;
}

bool DescribeStereoFrames(const Uint8* pcm, std::size_t frames, int channels, int rate,
                          const OutputFormat& output, StereoFrames& described)
{
    if (pcm == nullptr || frames == 0 || channels < 1 || channels > 2 ||
        !IsMadeFrameByFrame(rate, output) ||
        frames > UINT64_MAX / static_cast<uint64_t>(output.rate)) {
        return false;
    }
    // The output frames that fall within the sample.
    const uint64_t outputFrames = static_cast<uint64_t>(frames) *
                                  static_cast<uint64_t>(output.rate) / static_cast<uint64_t>(rate);
    if (outputFrames == 0 || outputFrames > UINT32_MAX / kStereoFrameBytes) {
        return false;
    }
    described = StereoFrames{pcm, frames, channels, rate, output.rate, outputFrames};
    return true;
}

void MakeStereoFrames(const StereoFrames& described, uint64_t first, std::size_t count, Uint8* out)
{
    if (described.rate == described.outputRate) {
        LayOutFrames(described, first, count, out);
    } else {
        RaiseFrames(described, first, count, out);
    }
}

bool ConvertToOutput(const Uint8* pcm, std::size_t frames, int channels, int rate,
                     const OutputFormat& output, ConvertedSound& converted)
{
    if (pcm == nullptr || frames == 0 || channels < 1 || channels > 2 || rate <= 0 ||
        output.rate <= 0 || output.channels < 1 || output.channels > 255) {
        return false;
    }
    if (!IsMadeFrameByFrame(rate, output)) {
        return ConvertWithSdl(pcm, frames, channels, rate, output, converted);
    }
    StereoFrames described;
    if (!DescribeStereoFrames(pcm, frames, channels, rate, output, described)) {
        return false;
    }
    const auto outputBytes = static_cast<std::size_t>(described.outputFrames) * kStereoFrameBytes;
    SdlBytes stereo(static_cast<Uint8*>(SDL_malloc(outputBytes)));
    if (!stereo) {
        return false;
    }
    MakeStereoFrames(described, 0, static_cast<std::size_t>(described.outputFrames), stereo.get());
    converted.bytes = std::move(stereo);
    converted.size = static_cast<Uint32>(outputBytes);
    return true;
}
