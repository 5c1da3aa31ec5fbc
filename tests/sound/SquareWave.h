// Square waves to play, and what to measure in what was played.
#pragma once

#include <cstdint>
#include <vector>

// A square wave: each period is `amplitude` for its first half and
// -`amplitude` for the second; a negative amplitude starts low. Amplitude 0
// is silence.
struct SquareWave {
    int period = 0;
    int amplitude = 0;
};

int16_t SquareValue(const SquareWave& wave, int64_t frame);

// Interleaved frames of one or two waves (the second only when stereo).
std::vector<int16_t> MakeFrames(int frames, const SquareWave& left, const SquareWave* right);

// The span of frames in which either channel is non-zero, as [first, last].
struct Span {
    int64_t first = -1;
    int64_t last = -1;
    int64_t Length() const { return first < 0 ? 0 : last - first + 1; }
};
Span FindSignal(const std::vector<int16_t>& stereo);

// One channel of interleaved stereo frames, limited to a span.
std::vector<int16_t> ChannelOf(const std::vector<int16_t>& stereo, int channel, const Span& span);

// The mean distance between rises through zero (from below zero to zero or
// above); 0 when there are fewer than two.
double MeanPeriod(const std::vector<int16_t>& samples);

// The median of the magnitudes: for a square wave, its amplitude.
int MedianMagnitude(const std::vector<int16_t>& samples);
