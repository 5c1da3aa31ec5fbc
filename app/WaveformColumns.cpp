/*
 * Reduces one channel of interleaved 16-bit frames to a lowest and highest word per pixel column,
 * with each column covering an even share of the frames.
 */
#include "app/WaveformColumns.h"

#include <algorithm>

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
        size_t first = c * frames / result.size();
        size_t end = (c + 1) * frames / result.size();
        // With more columns than frames a range can come out empty, and it then takes one frame.
        // For example, 3 frames over 5 columns gives column 0 the range 0 to 1 rather than 0 to 0.
        if (end <= first)
            end = std::min(frames, first + 1);
        first = std::min(first, frames - 1);
        int16_t low = words[first * stride + channel];
        int16_t high = low;
        // Kept free of branches so the compiler can vectorise the loop.
        const int16_t* word = words + first * stride + channel;
        for (size_t i = first; i < end; ++i, word += stride) {
            low = std::min(low, *word);
            high = std::max(high, *word);
        }
        result[c] = {low, high};
    }
    return result;
}
