// Sounds whose frames are made while they play, recorded through a recording
// output: what is heard word for word, a sound on two channels at once, a
// sample freed while it plays, and a busy channel taken over.
#include "sound/SoundConversion.h"
#include "sound/SoundLibrary.h"
#include "tests/sound/SoundTestSupport.h"
#include "tests/sound/SquareWave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kOutputRate = 44100;
const OutputFormat kOutput{kOutputRate, OutputWords::Signed16, 2};

// Words that change at every point, start away from zero (so the recording
// shows where the sound begins) and stay within a quarter of full scale (so
// two sounds add up without clipping).
std::vector<int16_t> Words(size_t count, uint32_t seed)
{
    std::vector<int16_t> words(count);
    for (int16_t& word : words) {
        seed = seed * 1103515245u + 12345u;
        word = static_cast<int16_t>(static_cast<int32_t>(seed >> 16) % 8000);
    }
    words[0] = 5000;
    if (count > 1)
        words[1] = -5000;
    return words;
}

// What the whole conversion gives for the words: the frames to be heard.
std::vector<int16_t> Converted(const std::vector<int16_t>& words, int channels, int rate)
{
    ConvertedSound sound;
    const bool converted = ConvertToOutput(reinterpret_cast<const uint8_t*>(words.data()),
                                           words.size() / channels, channels, rate, kOutput, sound);
    EXPECT_TRUE(converted);
    std::vector<int16_t> stereo(converted ? sound.size / 2 : 0);
    if (!stereo.empty())
        std::memcpy(stereo.data(), sound.bytes.get(), sound.size);
    return stereo;
}

// `count` frames of a recording from frame `first` on; fewer where it ends.
std::vector<int16_t> FramesAt(const std::vector<int16_t>& recording, int64_t first, size_t count)
{
    const size_t begin = std::min(recording.size(), static_cast<size_t>(2 * first));
    const size_t end = std::min(recording.size(), begin + 2 * count);
    return {recording.begin() + static_cast<std::ptrdiff_t>(begin),
            recording.begin() + static_cast<std::ptrdiff_t>(end)};
}

// Where in a recording the frames of `expected` begin, found from the first
// frame in which either sounds, or with `fromTheEnd` from the last (when
// another sound came before). -1 when the recording is silent.
int64_t StartOf(const std::vector<int16_t>& recording, const std::vector<int16_t>& expected,
                bool fromTheEnd)
{
    const Span heard = FindSignal(recording);
    const Span sound = FindSignal(expected);
    if (heard.first < 0 || sound.first < 0)
        return -1;
    return fromTheEnd ? heard.last - sound.last : heard.first - sound.first;
}

class MadeWhilePlayingTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_output = &UseRecordingOutput();
        ASSERT_TRUE(FSOUND_Init(kOutputRate, 32, FSOUND_INIT_GLOBALFOCUS));
    }
    void TearDown() override { CloseSoundOutput(); }

    // Plays `passes` passes of the output, so a sound has been mixed at least
    // once before the test goes on.
    void PlayPasses(int passes) { m_output->Play(passes * RecordingOutput::kPassFrames); }
    bool IsPlaying(int channel) { return m_output->Voices().IsPlaying(channel); }

    // Plays until silence, closes the output and returns all it played.
    std::vector<int16_t> Recording()
    {
        EXPECT_TRUE(m_output->PlayUntilSilent());
        CloseSoundOutput();
        return m_output->Recorded();
    }

    RecordingOutput* m_output = nullptr;
};

struct HeardCase {
    const char* name;
    int channels;
    int rate;
    size_t frames;
};

std::ostream& operator<<(std::ostream& out, const HeardCase& c)
{
    return out << c.name;
}

class HeardTest : public MadeWhilePlayingTest, public testing::WithParamInterface<HeardCase> {};

// Many mixing passes long, each starting somewhere within a source interval.
TEST_P(HeardTest, PlaysWordForWordWhatTheWholeConversionGives)
{
    const HeardCase& c = GetParam();
    const std::vector<int16_t> words = Words(c.frames * c.channels, 7);
    const std::vector<int16_t> expected = Converted(words, c.channels, c.rate);
    ASSERT_FALSE(expected.empty());
    CSoundSample* sample = LoadSample(words, c.channels, c.rate);
    ASSERT_NE(sample, nullptr);
    EXPECT_GE(FSOUND_PlaySound(FSOUND_FREE, sample), 0);
    const std::vector<int16_t> recording = Recording();
    FSOUND_Sample_Free(sample);

    const int64_t start = StartOf(recording, expected, false);
    ASSERT_GE(start, 0) << "nothing was played";
    EXPECT_EQ(FramesAt(recording, start, expected.size() / 2), expected);
    EXPECT_LE(FindSignal(recording).last, start + static_cast<int64_t>(expected.size() / 2))
        << "nothing is heard after the sound";
}

INSTANTIATE_TEST_SUITE_P(Cases, HeardTest,
                         testing::Values(HeardCase{"mono22050", 1, 22050, 5001},
                                         HeardCase{"stereo31250", 2, 31250, 4003},
                                         HeardCase{"mono11025", 1, 11025, 2001},
                                         HeardCase{"stereo44100", 2, 44100, 6007},
                                         // Above the output's rate: converted whole.
                                         HeardCase{"mono48000", 1, 48000, 6000}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second sound starts a few passes after the first, so the recording is
// the first sound's frames plus the same frames from a later start.
TEST_F(MadeWhilePlayingTest, ASampleOnTwoChannelsPlaysFromEachOnesOwnStart)
{
    const std::vector<int16_t> words = Words(22050, 3);
    const std::vector<int16_t> expected = Converted(words, 1, 22050);
    const int64_t frames = static_cast<int64_t>(expected.size() / 2);
    CSoundSample* sample = LoadSample(words, 1, 22050);
    ASSERT_NE(sample, nullptr);
    const int first = FSOUND_PlaySound(FSOUND_FREE, sample);
    ASSERT_GE(first, 0);
    PlayPasses(3);
    const int second = FSOUND_PlaySound(FSOUND_FREE, sample);
    ASSERT_GE(second, 0);
    EXPECT_NE(second, first);
    std::vector<int16_t> recording = Recording();
    FSOUND_Sample_Free(sample);

    const int64_t start = FindSignal(recording).first;
    ASSERT_GE(start, 0);
    // Take the first sound away; what is left is the second.
    for (int64_t i = 0; i < 2 * frames && 2 * start + i < static_cast<int64_t>(recording.size());
         ++i)
        recording[static_cast<size_t>(2 * start + i)] -= expected[static_cast<size_t>(i)];
    const Span rest = FindSignal(recording);
    ASSERT_GT(rest.first, start) << "the second sound began after the first";
    EXPECT_EQ(FramesAt(recording, rest.first, static_cast<size_t>(frames)), expected);
    EXPECT_EQ(rest.Length(), frames);
}

struct FreedCase {
    const char* name;
    int nextRate;  // of the sample played next on the freed one's channel
};

std::ostream& operator<<(std::ostream& out, const FreedCase& c)
{
    return out << c.name;
}

class FreedWhilePlayingTest : public MadeWhilePlayingTest,
                              public testing::WithParamInterface<FreedCase> {};

// A generator of a freed sample left on its channel would read freed words
// (which ASan reports) and write them over the next sound there.
TEST_P(FreedWhilePlayingTest, TheNextSoundOnItsChannelIsHeardAsItIs)
{
    CSoundSample* freed = LoadSample(std::vector<int16_t>(44100, 3000), 1, 22050);
    ASSERT_NE(freed, nullptr);
    ASSERT_EQ(FSOUND_PlaySound(5, freed), 5);
    PlayPasses(2);
    ASSERT_TRUE(IsPlaying(5));
    FSOUND_Sample_Free(freed);
    EXPECT_FALSE(IsPlaying(5));

    const std::vector<int16_t> words = Words(3000, 11);
    const std::vector<int16_t> expected = Converted(words, 1, GetParam().nextRate);
    CSoundSample* next = LoadSample(words, 1, GetParam().nextRate);
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(FSOUND_PlaySound(5, next), 5);
    const std::vector<int16_t> recording = Recording();
    FSOUND_Sample_Free(next);

    const int64_t start = StartOf(recording, expected, true);
    ASSERT_GE(start, 0) << "nothing was played";
    EXPECT_EQ(FramesAt(recording, start, expected.size() / 2), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FreedWhilePlayingTest,
                         testing::Values(FreedCase{"nextMadeWhilePlaying", 22050},
                                         FreedCase{"nextConvertedWhole", 48000}),
                         [](const auto& info) { return std::string(info.param.name); });

// Starting on a busy channel stops what plays there and removes its effects;
// the new sound's pan, set before it starts, must survive that.
TEST_F(MadeWhilePlayingTest, ABusyChannelTakenOverKeepsTheNewSoundsPan)
{
    CSoundSample* busy = LoadSample(std::vector<int16_t>(88200, 2000), 1, 44100);
    ASSERT_NE(busy, nullptr);
    ASSERT_EQ(FSOUND_PlaySound(5, busy), 5);
    PlayPasses(2);

    const std::vector<int16_t> words = Words(3000, 5);
    std::vector<int16_t> expected = Converted(words, 1, 22050);
    for (size_t i = 1; i < expected.size(); i += 2)
        expected[i] = 0;  // panned hard left
    CSoundSample* left = LoadSample(words, 1, 22050, 255, 0);
    ASSERT_NE(left, nullptr);
    ASSERT_EQ(FSOUND_PlaySound(5, left), 5);
    EXPECT_EQ(m_output->Voices().PlayingCount(), 1);
    const std::vector<int16_t> recording = Recording();
    FSOUND_Sample_Free(busy);
    FSOUND_Sample_Free(left);

    const int64_t start = StartOf(recording, expected, true);
    ASSERT_GE(start, 0) << "nothing was played";
    EXPECT_EQ(FramesAt(recording, start, expected.size() / 2), expected);
}

}  // namespace
