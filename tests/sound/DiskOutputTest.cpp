// Plays samples into a recording output and checks what it was given:
// signed 16-bit stereo frames at 44100 Hz, silence around the sound.
#include "sound/SoundLibrary.h"
#include "tests/sound/SoundTestSupport.h"
#include "tests/sound/SquareWave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kOutputRate = 44100;

struct PlayCase {
    const char* name;
    int channels;
    int rate;
    int frames;
    SquareWave sourceLeft;
    SquareWave sourceRight;  // stereo only
    int volume;
    int pan;
    // What each output channel should carry, in output frames.
    SquareWave heardLeft;
    SquareWave heardRight;
};

std::ostream& operator<<(std::ostream& out, const PlayCase& c)
{
    return out << c.name;
}

class DiskOutputTest : public ::testing::TestWithParam<PlayCase> {
protected:
    void SetUp() override { m_output = &UseRecordingOutput(); }
    void TearDown() override { CloseSoundOutput(); }

    // Plays the case's sample to its end and returns the whole output.
    std::vector<int16_t> Play(const PlayCase& c)
    {
        EXPECT_TRUE(FSOUND_Init(kOutputRate, 32, FSOUND_INIT_GLOBALFOCUS));
        const std::vector<int16_t> frames =
            MakeFrames(c.frames, c.sourceLeft, c.channels == 2 ? &c.sourceRight : nullptr);
        CSoundSample* sample = LoadSample(frames, c.channels, c.rate, c.volume, c.pan);
        EXPECT_NE(sample, nullptr);
        const int channel = FSOUND_PlaySound(FSOUND_FREE, sample);
        EXPECT_GE(channel, 0);
        if (channel >= 0) {
            EXPECT_TRUE(m_output->PlayUntilSilent());
        }
        CloseSoundOutput();
        FSOUND_Sample_Free(sample);
        return m_output->Recorded();
    }

    RecordingOutput* m_output = nullptr;
};

TEST_P(DiskOutputTest, PlaysWholeSampleAtItsPitchOnTheRightChannels)
{
    const PlayCase& c = GetParam();
    const std::vector<int16_t> output = Play(c);
    const Span span = FindSignal(output);
    ASSERT_GT(span.Length(), 0) << "nothing was played";

    const double ratio = static_cast<double>(kOutputRate) / c.rate;
    const double expectedLength = c.frames * ratio;
    if (c.rate == kOutputRate) {
        // Nothing to resample: every frame comes through exactly.
        ASSERT_EQ(span.Length(), c.frames);
        for (int64_t i = 0; i < c.frames; ++i) {
            ASSERT_EQ(output[2 * (span.first + i)], SquareValue(c.heardLeft, i))
                << "left, frame " << i;
            ASSERT_EQ(output[2 * (span.first + i) + 1], SquareValue(c.heardRight, i))
                << "right, frame " << i;
        }
        return;
    }

    // Resampling may blur an edge by a source frame or so; a lost tail would
    // cost a whole mixing buffer (1024 frames).
    EXPECT_NEAR(static_cast<double>(span.Length()), expectedLength, 2 * ratio);
    const SquareWave heard[2] = {c.heardLeft, c.heardRight};
    for (int side = 0; side < 2; ++side) {
        SCOPED_TRACE(side == 0 ? "left" : "right");
        const std::vector<int16_t> samples = ChannelOf(output, side, span);
        EXPECT_NEAR(MeanPeriod(samples), heard[side].period, 0.002 * heard[side].period);
        EXPECT_NEAR(MedianMagnitude(samples), std::abs(heard[side].amplitude),
                    0.03 * std::abs(heard[side].amplitude));
    }
    if (c.channels == 1 && c.heardLeft.amplitude == c.heardRight.amplitude) {
        EXPECT_EQ(ChannelOf(output, 0, span), ChannelOf(output, 1, span))
            << "a centred mono sample sounds the same on both sides";
    }
}

// Periods in the heard waves are the source periods times 44100 / rate: the
// pitch is kept.
const PlayCase kCases[] = {
    {"mono22050", 1, 22050, 11000, {50, 12000}, {}, 255, 128, {100, 12000}, {100, 12000}},
    {"stereo44100", 2, 44100, 8000, {40, 8000}, {100, -16000}, 255, 128, {40, 8000}, {100, -16000}},
    {"stereo11025", 2, 11025, 4200, {30, 10000}, {70, -6000}, 255, 128, {120, 10000}, {280, -6000}},
    {"mono44100PannedLeft", 1, 44100, 6000, {60, 9000}, {}, 255, 0, {60, 9000}, {}},
    {"mono44100PannedRight", 1, 44100, 6000, {60, 9000}, {}, 255, 255, {}, {60, 9000}},
    {"mono44100HalfVolume", 1, 44100, 6000, {60, 9000}, {}, 128, 128, {60, 4500}, {60, 4500}},
};

INSTANTIATE_TEST_SUITE_P(Cases, DiskOutputTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
