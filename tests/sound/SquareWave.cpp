/*
 * Generates square-wave samples, lays them out as interleaved frames and measures what comes back.
 * The measurements form a chain: FindSignal gives a span, ChannelOf uses that span to cut out one
 * channel, and MeanPeriod and MedianMagnitude read period and amplitude from those samples.
 */
#include "tests/sound/SquareWave.h"

#include <algorithm>
#include <cstdlib>

int16_t SquareValue(const SquareWave& wave, int64_t frame)
{
    if (wave.period <= 0 || wave.amplitude == 0) {
        return 0;
    }
    // Period 4 gives frames 0 and 1 high and frames 2 and 3 low. An odd period 5 gives only 2 high
    // frames (0 and 1) and then 3 low ones, because period / 2 rounds down.
    const bool firstHalf = (frame % wave.period) < wave.period / 2;
    return static_cast<int16_t>(firstHalf ? wave.amplitude : -wave.amplitude);
}

std::vector<int16_t> MakeFrames(int frames, const SquareWave& left, const SquareWave* right)
{
    const int channels = right != nullptr ? 2 : 1;
    // The stride is 1 for mono and 2 for stereo, so the left sample of frame i sits at i *
    // channels.
    std::vector<int16_t> data(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i) {
        data[static_cast<size_t>(i) * channels] = SquareValue(left, i);
        if (right != nullptr) {
            data[static_cast<size_t>(i) * 2 + 1] = SquareValue(*right, i);
        }
    }
    return data;
}

Span FindSignal(const std::vector<int16_t>& stereo)
{
    Span span;
    // Frames are counted as size / 2, so an odd trailing sample is ignored.
    const int64_t frames = static_cast<int64_t>(stereo.size() / 2);
    for (int64_t i = 0; i < frames; ++i) {
        if (stereo[2 * i] != 0 || stereo[2 * i + 1] != 0) {
            if (span.first < 0) {
                span.first = i;
            }
            span.last = i;
        }
    }
    return span;
}

std::vector<int16_t> ChannelOf(const std::vector<int16_t>& stereo, int channel, const Span& span)
{
    std::vector<int16_t> samples;
    // The i >= 0 test makes an empty span (first = -1) give no samples.
    for (int64_t i = span.first; i >= 0 && i <= span.last; ++i) {
        samples.push_back(stereo[2 * i + channel]);
    }
    return samples;
}

double MeanPeriod(const std::vector<int16_t>& samples)
{
    int64_t firstRise = -1;
    int64_t lastRise = -1;
    int rises = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        // For period 4 and amplitude 100, the samples 100,100,-100,-100,100 rise at index 4, and
        // then every 4 after.
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            if (firstRise < 0) {
                firstRise = static_cast<int64_t>(i);
            }
            lastRise = static_cast<int64_t>(i);
            ++rises;
        }
    }
    // Rises at 4, 8 and 12 give (12 - 4) / (3 - 1) = 4.
    return rises < 2 ? 0.0 : static_cast<double>(lastRise - firstRise) / (rises - 1);
}

int MedianMagnitude(const std::vector<int16_t>& samples)
{
    if (samples.empty()) {
        return 0;
    }
    std::vector<int> magnitudes;
    magnitudes.reserve(samples.size());
    for (int16_t s : samples) {
        magnitudes.push_back(std::abs(static_cast<int>(s)));
    }
    // For an even count this picks the upper middle: with 4 magnitudes it takes index 2.
    auto middle = magnitudes.begin() + static_cast<std::ptrdiff_t>(magnitudes.size() / 2);
    std::nth_element(magnitudes.begin(), middle, magnitudes.end());
    return *middle;
}
