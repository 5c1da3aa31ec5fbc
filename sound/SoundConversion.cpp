#include "sound/SoundConversion.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <numbers>
#include <utility>
#include <vector>

namespace {

// The output the mixer is normally opened with: signed 16-bit words in the
// machine's order, two to a frame.
bool IsStereoS16(const OutputFormat& output)
{
    return output.words == OutputWords::Signed16 && output.channels == 2;
}

// A sample at the output's own rate needs no more than its words laid out as
// stereo frames: copied as they are, or each mono word put on both sides. A
// copy is all it takes.
void LayOutFrames(const StereoFrames& sample, uint64_t first, std::size_t count, uint8_t* out)
{
    const std::size_t sampleFrameBytes = static_cast<std::size_t>(sample.channels) * 2;
    const uint8_t* word = sample.pcm + static_cast<std::size_t>(first) * sampleFrameBytes;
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
    int16_t word;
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
inline int16_t ToWord(float value)
{
    const float held = std::min(std::max(value, -32768.0f), 32767.0f);
    return static_cast<int16_t>(held + std::copysign(0.5f, held));
}

// A sample below the output's rate, raised to it by cubic interpolation
// between its own points and laid out as stereo frames. Cheap enough to run
// while the sound plays, a piece at a time.
//
// Output frame j lies at source position j * rate / outputRate: in source
// interval i = floor(j * rate / outputRate), at offset j * rate - i *
// outputRate counted in steps of 1 / outputRate. Both are found exactly in
// integers for the first frame asked for; from there the offset counts up in
// steps of rate and each interval's cubic is made once.
void RaiseFrames(const StereoFrames& sample, uint64_t first, std::size_t count, uint8_t* out)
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

    uint8_t* frame = out;
    uint8_t* const end = out + count * kStereoFrameBytes;
    for (auto i = static_cast<std::ptrdiff_t>(firstInterval); frame < end; ++i) {
        const Cubic left = through(0, i);
        const Cubic right = sample.channels == 2 ? through(1, i) : left;
        for (; offset < sample.outputRate && frame < end;
             offset += sample.rate, frame += kStereoFrameBytes) {
            const float t = static_cast<float>(offset) * scale;
            const int16_t firstWord = ToWord(left.At(t));
            const int16_t sides[2] = {firstWord,
                                      sample.channels == 2 ? ToWord(right.At(t)) : firstWord};
            std::memcpy(frame, sides, kStereoFrameBytes);
        }
        offset -= sample.outputRate;
    }
}

// The low-pass edge as a share of half the output's rate, below it so that
// the filter's slope is over by half that rate; the zero crossings of its
// curve on either side of its centre; points of the curve per source frame
// in its table.
constexpr double kPassShare = 0.92;
constexpr int kZeroCrossings = 32;
constexpr int kTableSteps = 256;

// A sample above the output's rate: what the output cannot carry (from half
// its rate up) is taken out by a windowed-sinc low-pass below that edge, worked
// out at each output frame's own position in the sample, so the filter and
// the step to the output's points are one. The weights of each frame are
// made to add up to 1, so a steady level stays exactly as it was.
void LowerWhole(const StereoFrames& sample, uint8_t* out)
{
    const double cutoff = kPassShare * sample.outputRate / sample.rate;
    const double reach = kZeroCrossings / cutoff;  // in source frames
    const auto taps = static_cast<std::ptrdiff_t>(std::ceil(reach));

    // The filter's curve from its centre outwards, Blackman-windowed.
    std::vector<float> curve(static_cast<std::size_t>(std::ceil(reach * kTableSteps)) + 2);
    for (std::size_t m = 0; m < curve.size(); ++m) {
        const double t = static_cast<double>(m) / kTableSteps;
        if (t >= reach) {
            curve[m] = 0.0f;
            continue;
        }
        const double x = std::numbers::pi * cutoff * t;
        const double sinc = m == 0 ? 1.0 : std::sin(x) / x;
        const double u = std::numbers::pi * t / reach;
        const double window = 0.42 + 0.5 * std::cos(u) + 0.08 * std::cos(2.0 * u);
        curve[m] = static_cast<float>(sinc * window);
    }
    const auto weightAt = [&](double distance) {
        const double at = std::abs(distance) * kTableSteps;
        const auto m = static_cast<std::size_t>(at);
        if (m + 1 >= curve.size())
            return 0.0f;
        const auto part = static_cast<float>(at - static_cast<double>(m));
        return curve[m] + (curve[m + 1] - curve[m]) * part;
    };

    std::vector<float> weights(static_cast<std::size_t>(2 * taps));
    const auto rate = static_cast<uint64_t>(sample.rate);
    const auto outputRate = static_cast<uint64_t>(sample.outputRate);
    for (uint64_t j = 0; j < sample.outputFrames; ++j) {
        const uint64_t position = j * rate;
        const auto i = static_cast<std::ptrdiff_t>(position / outputRate);
        const double part = static_cast<double>(position % outputRate) / sample.outputRate;
        float total = 0.0f;
        for (std::ptrdiff_t k = 0; k < 2 * taps; ++k) {
            weights[static_cast<std::size_t>(k)] =
                weightAt(static_cast<double>(k - taps + 1) - part);
            total += weights[static_cast<std::size_t>(k)];
        }
        for (int side = 0; side < 2; ++side) {
            const int channel = sample.channels == 2 ? side : 0;
            float sum = 0.0f;
            for (std::ptrdiff_t k = 0; k < 2 * taps; ++k)
                sum += weights[static_cast<std::size_t>(k)] *
                       WordAt(sample, channel, i - taps + 1 + k);
            const int16_t word = ToWord(total != 0.0f ? sum / total : 0.0f);
            std::memcpy(out + j * kStereoFrameBytes + 2 * static_cast<std::size_t>(side), &word, 2);
        }
    }
}

// The output frames that fall within a sample; false when there are none or
// their bytes would not fit in 32 bits.
bool CountOutputFrames(std::size_t frames, int rate, int outputRate, uint64_t& outputFrames)
{
    if (rate <= 0 || outputRate <= 0 || frames > UINT64_MAX / static_cast<uint64_t>(outputRate))
        return false;
    outputFrames = static_cast<uint64_t>(frames) * static_cast<uint64_t>(outputRate) /
                   static_cast<uint64_t>(rate);
    return outputFrames != 0 && outputFrames <= UINT32_MAX / kStereoFrameBytes;
}

}  // namespace

bool IsMadeFrameByFrame(int rate, const OutputFormat& output)
{
    return IsStereoS16(output) && rate > 0 && rate <= output.rate;
}

bool DescribeStereoFrames(const uint8_t* pcm, std::size_t frames, int channels, int rate,
                          const OutputFormat& output, StereoFrames& described)
{
    uint64_t outputFrames = 0;
    if (pcm == nullptr || channels < 1 || channels > 2 || !IsMadeFrameByFrame(rate, output) ||
        !CountOutputFrames(frames, rate, output.rate, outputFrames)) {
        return false;
    }
    described = StereoFrames{pcm, frames, channels, rate, output.rate, outputFrames};
    return true;
}

void MakeStereoFrames(const StereoFrames& described, uint64_t first, std::size_t count,
                      uint8_t* out)
{
    if (described.rate == described.outputRate) {
        LayOutFrames(described, first, count, out);
    } else {
        RaiseFrames(described, first, count, out);
    }
}

bool ConvertToOutput(const uint8_t* pcm, std::size_t frames, int channels, int rate,
                     const OutputFormat& output, ConvertedSound& converted)
{
    if (pcm == nullptr || channels < 1 || channels > 2 || !IsStereoS16(output) || rate <= 0 ||
        output.rate <= 0 || rate / kMostTimesTheOutputRate > output.rate) {
        return false;
    }
    uint64_t outputFrames = 0;
    if (!CountOutputFrames(frames, rate, output.rate, outputFrames)) {
        return false;
    }
    const StereoFrames described{pcm, frames, channels, rate, output.rate, outputFrames};
    const auto outputBytes = static_cast<std::size_t>(outputFrames) * kStereoFrameBytes;
    std::unique_ptr<uint8_t[]> stereo(new (std::nothrow) uint8_t[outputBytes]);
    if (!stereo) {
        return false;
    }
    if (rate <= output.rate) {
        MakeStereoFrames(described, 0, static_cast<std::size_t>(outputFrames), stereo.get());
    } else {
        LowerWhole(described, stereo.get());
    }
    converted.bytes = std::move(stereo);
    converted.size = static_cast<uint32_t>(outputBytes);
    return true;
}
