/*
 * Reduces one channel of interleaved 16-bit frames to each pixel column's lowest and highest word,
 * for drawing a waveform strip. SummariseColumns splits the frames evenly among the columns. It
 * then hands each range to LowAndHigh, which steps over the other channels by the stride.
 */
#include "presenter/WaveformColumns.h"

#include <algorithm>

namespace {

// The lowest and highest of count words, `stride` apart. The loop is written
// for the compiler to vectorise (see CMakeLists.txt): most samples are mono,
// with words side by side.
WaveColumn LowAndHigh(const int16_t* word, size_t count, size_t stride)
{
    // Starting from the first word needs count of at least 1, which SummariseColumns ensures.
    int low = word[0];
    int high = word[0];
    if (stride == 1) {
#pragma omp simd reduction(min : low) reduction(max : high)
        for (size_t i = 0; i < count; ++i) {
            low = std::min<int>(low, word[i]);
            high = std::max<int>(high, word[i]);
        }
    } else {
#pragma omp simd reduction(min : low) reduction(max : high)
        for (size_t i = 0; i < count; ++i) {
            low = std::min<int>(low, word[i * stride]);
            high = std::max<int>(high, word[i * stride]);
        }
    }
    return {static_cast<int16_t>(low), static_cast<int16_t>(high)};
}

}  // namespace

std::vector<WaveColumn> SummariseColumns(const int16_t* words, size_t frames, int channels,
                                         int channel, int columns)
{
    std::vector<WaveColumn> result;
    if (words == nullptr || frames == 0 || columns <= 0 || channels <= 0 || channel < 0 ||
        channel >= channels)
        return result;
    result.resize(static_cast<size_t>(columns));
    const size_t stride = static_cast<size_t>(channels);
    for (size_t c = 0; c < result.size(); ++c) {
        // With more columns than frames, a column may get an empty range: 3 frames over 6 columns
        // gives column 0 the range 0 to 0. That column is then widened to one frame, so each
        // column shows a frame.
        size_t first = c * frames / result.size();
        size_t end = (c + 1) * frames / result.size();
        if (end <= first)
            end = std::min(frames, first + 1);
        first = std::min(first, frames - 1);
        result[c] = LowAndHigh(words + first * stride + channel, end - first, stride);
    }
    return result;
}
