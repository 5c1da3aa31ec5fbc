// Turning samples into the mixer's format, below the mixer: the words laid out
// as stereo frames at the output's rate, and samples below that rate raised
// to it by interpolation, and samples above it lowered to it.
#include "sound/SoundConversion.h"
#include "tests/sound/SquareWave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <numbers>
#include <ostream>
#include <vector>

namespace {

const OutputFormat kStereo44100{44100, OutputWords::Signed16, 2};

// The converted sound as interleaved stereo words.
std::vector<int16_t> Convert(const std::vector<int16_t>& words, int channels, int rate)
{
    ConvertedSound sound;
    const bool converted =
        ConvertToOutput(reinterpret_cast<const uint8_t*>(words.data()), words.size() / channels,
                        channels, rate, kStereo44100, sound);
    EXPECT_TRUE(converted);
    std::vector<int16_t> stereo(converted ? sound.size / 2 : 0);
    if (!stereo.empty())
        std::memcpy(stereo.data(), sound.bytes.get(), sound.size);
    return stereo;
}

std::vector<int16_t> Side(const std::vector<int16_t>& stereo, int side)
{
    std::vector<int16_t> words;
    for (size_t i = side; i < stereo.size(); i += 2)
        words.push_back(stereo[i]);
    return words;
}

TEST(ConversionTest, AMonoSampleAtTheOutputRateSoundsWordForWordOnBothSides)
{
    const std::vector<int16_t> words = {1, -2, 32767, -32768, 0, 77};
    const std::vector<int16_t> stereo = Convert(words, 1, 44100);
    EXPECT_EQ(Side(stereo, 0), words);
    EXPECT_EQ(Side(stereo, 1), words);
}

TEST(ConversionTest, AStereoSampleAtTheOutputRateKeepsItsFrames)
{
    const std::vector<int16_t> frames = {1, -1, 2, -2, 32767, -32768};
    EXPECT_EQ(Convert(frames, 2, 44100), frames);
}

struct RaiseCase {
    const char* name;
    int rate;
    size_t frames;
    size_t outputFrames;
    size_t step;  // output frames from one source point to the next
};

void PrintTo(const RaiseCase& c, std::ostream* out)
{
    *out << c.name;
}

class RaiseTest : public testing::TestWithParam<RaiseCase> {};

// A ramp: the interpolation passes through every source point, and between
// them a straight line stays straight.
TEST_P(RaiseTest, PassesThroughEverySourcePointAndKeepsARampStraight)
{
    const RaiseCase& c = GetParam();
    std::vector<int16_t> words(c.frames);
    for (size_t i = 0; i < c.frames; ++i)
        words[i] = static_cast<int16_t>(-20000 + 64 * static_cast<int>(i));
    const std::vector<int16_t> stereo = Convert(words, 1, c.rate);
    ASSERT_EQ(stereo.size(), 2 * c.outputFrames);
    const std::vector<int16_t> left = Side(stereo, 0);
    EXPECT_EQ(Side(stereo, 1), left);
    for (size_t i = 0; i < c.frames; ++i)
        ASSERT_EQ(left[i * c.step], words[i]) << "source point " << i;
    // Inside, away from the ends the first and last points stand in for.
    for (size_t j = c.step; j + 2 * c.step < c.outputFrames; ++j) {
        const double expected = -20000.0 + 64.0 * static_cast<double>(j) / c.step;
        ASSERT_NEAR(left[j], expected, 0.5) << "output frame " << j;
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, RaiseTest,
                         testing::Values(RaiseCase{"Half", 22050, 400, 800, 2},
                                         RaiseCase{"Quarter", 11025, 300, 1200, 4}),
                         [](const testing::TestParamInfo<RaiseCase>& info) {
                             return info.param.name;
                         });

TEST(ConversionTest, ARaisedPairKeepsItsSidesApart)
{
    std::vector<int16_t> frames;
    for (int i = 0; i < 100; ++i) {
        frames.push_back(5000);
        frames.push_back(-7000);
    }
    const std::vector<int16_t> stereo = Convert(frames, 2, 22050);
    ASSERT_EQ(stereo.size(), 400u);
    EXPECT_EQ(Side(stereo, 0), std::vector<int16_t>(200, 5000));
    EXPECT_EQ(Side(stereo, 1), std::vector<int16_t>(200, -7000));
}

// Between two full-scale points the curve overshoots the 16-bit range: it is
// held at the limit, never wrapped round to the other sign.
TEST(ConversionTest, AnOvershootIsHeldAtFullScale)
{
    const std::vector<int16_t> words = {0, 32767, 32767, 0, -32768, -32768, 0};
    const std::vector<int16_t> left = Side(Convert(words, 1, 22050), 0);
    ASSERT_EQ(left.size(), 14u);
    EXPECT_EQ(left[3], 32767);   // between the two highest points
    EXPECT_EQ(left[9], -32768);  // between the two lowest
}

TEST(ConversionTest, AnUnevenRatioEndsWithinTheSample)
{
    // 32000 Hz to 44100 Hz: 441 output frames for every 320 source points.
    const std::vector<int16_t> stereo = Convert(std::vector<int16_t>(640, 1234), 1, 32000);
    EXPECT_EQ(stereo.size(), 2u * 882);
    EXPECT_EQ(Side(stereo, 0), std::vector<int16_t>(882, 1234));
}

// Frames made piece by piece, as a playing sound asks for them, against the
// whole conversion: the same words, whatever the pieces' sizes and wherever
// in a source interval a piece begins.
struct PieceCase {
    const char* name;
    int channels;
    int rate;
    size_t frames;
};

void PrintTo(const PieceCase& c, std::ostream* out)
{
    *out << c.name;
}

class PieceTest : public testing::TestWithParam<PieceCase> {};

TEST_P(PieceTest, FramesMadeInPiecesEqualTheWholeConversion)
{
    const PieceCase& c = GetParam();
    // Words that change at every point and reach both ends of the range, so
    // every cubic differs and some overshoot.
    std::vector<int16_t> words(c.frames * c.channels);
    uint32_t seed = 12345;
    for (int16_t& word : words) {
        seed = seed * 1103515245u + 12345u;
        word = static_cast<int16_t>(seed >> 16);
    }
    const std::vector<int16_t> whole = Convert(words, c.channels, c.rate);
    ASSERT_FALSE(whole.empty());

    const auto* pcm = reinterpret_cast<const uint8_t*>(words.data());
    StereoFrames described;
    ASSERT_TRUE(DescribeStereoFrames(pcm, c.frames, c.channels, c.rate, kStereo44100, described));
    ASSERT_EQ(described.outputFrames * 2, whole.size());

    const size_t pieceSizes[] = {1, 3, 1024, 7, 441, 2, 999};
    std::vector<int16_t> pieces(whole.size());
    uint64_t first = 0;
    for (size_t n = 0; first < described.outputFrames; ++n) {
        const size_t count = std::min<uint64_t>(pieceSizes[n % std::size(pieceSizes)],
                                                described.outputFrames - first);
        MakeStereoFrames(described, first, count,
                         reinterpret_cast<uint8_t*>(pieces.data() + 2 * first));
        first += count;
    }
    EXPECT_EQ(pieces, whole);
}

// Lengths chosen so the sample ends part way through an output interval
// where the rates allow it.
INSTANTIATE_TEST_SUITE_P(Cases, PieceTest,
                         testing::Values(PieceCase{"Mono44100", 1, 44100, 5003},
                                         PieceCase{"Stereo44100", 2, 44100, 4001},
                                         PieceCase{"Mono22050", 1, 22050, 3001},
                                         PieceCase{"Stereo22050", 2, 22050, 2999},
                                         PieceCase{"Mono31250", 1, 31250, 4007},
                                         PieceCase{"Stereo11025", 2, 11025, 1003},
                                         PieceCase{"Mono32000", 1, 32000, 3203},
                                         PieceCase{"Stereo8000", 2, 8000, 777}),
                         [](const testing::TestParamInfo<PieceCase>& info) {
                             return info.param.name;
                         });

// A sample above the output's rate: a tone the output can carry comes through
// at its pitch and level; one it cannot carry is taken out rather than
// folded back into a false tone below; a steady level stays exactly as it was.
struct LowerCase {
    const char* name;
    int rate;
    double hertz;  // 0: a steady level
    double heard;  // the level heard, as a share of the level given
};

void PrintTo(const LowerCase& c, std::ostream* out)
{
    *out << c.name;
}

class LowerTest : public testing::TestWithParam<LowerCase> {};

TEST_P(LowerTest, KeepsWhatTheOutputCarriesAndTakesOutTheRest)
{
    const LowerCase& c = GetParam();
    constexpr double kLevel = 10000.0;
    std::vector<int16_t> words(static_cast<size_t>(c.rate) / 5);  // 0.2 s
    for (size_t i = 0; i < words.size(); ++i) {
        const double phase = 2.0 * std::numbers::pi * c.hertz * static_cast<double>(i) / c.rate;
        words[i] =
            static_cast<int16_t>(std::lround(c.hertz == 0.0 ? kLevel : kLevel * std::sin(phase)));
    }
    const std::vector<int16_t> stereo = Convert(words, 1, c.rate);
    ASSERT_EQ(stereo.size(), 2 * (words.size() * 44100 / static_cast<size_t>(c.rate)));
    const std::vector<int16_t> left = Side(stereo, 0);
    EXPECT_EQ(Side(stereo, 1), left);
    if (c.hertz == 0.0) {
        EXPECT_EQ(left, std::vector<int16_t>(left.size(), static_cast<int16_t>(kLevel)));
        return;
    }
    // Away from the ends, where the first and last words stand in for those
    // beyond them.
    const std::vector<int16_t> inside(left.begin() + 500, left.end() - 500);
    double power = 0.0;
    for (const int16_t word : inside)
        power += static_cast<double>(word) * word;
    const double level = std::sqrt(2.0 * power / static_cast<double>(inside.size()));
    EXPECT_NEAR(level / kLevel, c.heard, 0.02);
    if (c.heard > 0.0) {
        EXPECT_NEAR(MeanPeriod(inside), 44100.0 / c.hertz, 0.01 * 44100.0 / c.hertz);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LowerTest,
                         testing::Values(LowerCase{"ToneAt48000", 48000, 1000.0, 1.0},
                                         LowerCase{"HighToneAt65535", 65535, 15000.0, 1.0},
                                         LowerCase{"ToneTheOutputCannotCarry", 48000, 23500.0, 0.0},
                                         LowerCase{"SteadyLevel", 96000, 0.0, 1.0}),
                         [](const testing::TestParamInfo<LowerCase>& info) {
                             return info.param.name;
                         });

TEST(ConversionTest, OnlySamplesAtOrBelowTheRateOfTheMixersOwnOutputAreMadeFrameByFrame)
{
    EXPECT_TRUE(IsMadeFrameByFrame(44100, kStereo44100));
    EXPECT_TRUE(IsMadeFrameByFrame(1, kStereo44100));
    EXPECT_FALSE(IsMadeFrameByFrame(48000, kStereo44100));
    EXPECT_FALSE(IsMadeFrameByFrame(0, kStereo44100));
    EXPECT_FALSE(IsMadeFrameByFrame(22050, OutputFormat{44100, OutputWords::Signed16, 1}));
    EXPECT_FALSE(IsMadeFrameByFrame(22050, OutputFormat{44100, OutputWords::Float32, 2}));

    const int16_t word = 1;
    StereoFrames described;
    EXPECT_FALSE(DescribeStereoFrames(reinterpret_cast<const uint8_t*>(&word), 1, 1, 48000,
                                      kStereo44100, described))
        << "above the output's rate";
    EXPECT_FALSE(DescribeStereoFrames(nullptr, 1, 1, 22050, kStereo44100, described));
    EXPECT_FALSE(DescribeStereoFrames(reinterpret_cast<const uint8_t*>(&word), 0, 1, 22050,
                                      kStereo44100, described));
    // Four bytes for every output frame must fit in 32 bits.
    EXPECT_FALSE(DescribeStereoFrames(reinterpret_cast<const uint8_t*>(&word), size_t{1} << 30, 1,
                                      44099, kStereo44100, described));
}

}  // namespace
