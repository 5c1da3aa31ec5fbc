// A sample's words reduced to what a strip of pixel columns can show: the
// lowest and highest word under each column. One pass over the words, so a
// sample of many megabytes is summarised in a few milliseconds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct WaveColumn {
    int16_t low = 0;
    int16_t high = 0;
};

// The columns of one channel of interleaved frames: word `channel` of each
// frame of `channels` words. Column c covers frames [c * n / columns,
// (c + 1) * n / columns) of the n frames, and at least one frame, so a sample
// shorter than the strip still fills it. No columns for no frames or columns.
std::vector<WaveColumn> SummariseColumns(const int16_t* words, size_t frames, int channels,
                                         int channel, int columns);
