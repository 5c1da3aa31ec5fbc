// The preview below the window: PlaySamplePreview of a file's sound, taken
// from its volume read with its headers on a disk object opened on an image
// file, with the sample handle a window would hold. What was played is
// recorded through a recording output, which also holds sounds playing until
// it is asked to play them.
#include "sound/SamplePreview.h"
#include "sound/SoundLibrary.h"
#include "tests/sound/SoundTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "disk/AkaiDisk.h"
#include "disk/DiskTree.h"
#include "log/Log.h"
#include "tests/support/ImageDevices.h"
#include "tests/support/LongHeaderSamples.h"
#include "tests/support/OutcomeAssert.h"
#include "tools/imagewriter/ImageBuilder.h"

namespace {

using namespace imagewriter;

constexpr char kImage[] = "preview";
constexpr int kOutputRate = 44100;
constexpr int kMixingChannels = 32;

// Files of the image's one volume, in directory order.
enum File {
    kProgram = 0,
    kPlain,        // 64 words
    kOverclaim,    // its header claims 2^30 words; the file holds 64
    kNoRate,       // sample rate 0
    kClaimsLeft,   // a pair: the left half claims 2^30 words and holds 64,
    kClaimsRight,  // the right one holds the 100 words it claims
    kSlowLeft,     // a pair of 50 words each: the left half at 22050 Hz,
    kFastRight,    // the right one at 44100 Hz
    kHeld,         // 100 words, words 40 to 59 a hold loop
    kTimed,        // 100 words, words 40 to 59 a loop that plays twice
    kCut,          // lies past the end of the image file
    kFiles
};

// The image ends where the last file would begin: partition header, volume
// directory, then one 8 KB unit per file.
constexpr uint64_t kImageBytes = (2 + kCut) * kUnitBytes;

std::vector<int16_t> Words(int count, int seed)
{
    std::vector<int16_t> words(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        words[static_cast<size_t>(i)] = static_cast<int16_t>(1000 + seed * 100 + i);
    return words;
}

FileDescription Sample(const std::string& name, uint16_t rate, std::vector<int16_t> words,
                       std::optional<uint32_t> claim = {}, std::vector<LoopDescription> loops = {})
{
    SampleDescription sample;
    sample.name = name;
    sample.sampleRate = rate;
    sample.words = std::move(words);
    sample.wordCount = claim;
    sample.loopCount = static_cast<uint8_t>(loops.size());
    sample.loops = std::move(loops);
    return MakeSample(sample);
}

// Words 40 to 59 looped: held, or for 1 ms, which at 44100 Hz is two plays
// of its 20 words.
const LoopDescription kHoldLoop{60, 20, 9999};
const LoopDescription kTwiceLoop{60, 20, 1};

DiskDescription PreviewDisk()
{
    VolumeDescription volume{
        "PREVIEW",
        1,
        {MakeProgram("PROGRAM"), Sample("PLAIN", 44100, Words(64, 1)),
         Sample("OVERCLAIM", 44100, Words(64, 2), 1u << 30), Sample("NO RATE", 0, Words(64, 3)),
         Sample("CLAIMS    -L", 44100, Words(64, 4), 1u << 30),
         Sample("CLAIMS    -R", 22050, Words(100, 5)), Sample("RATES     -L", 22050, Words(50, 7)),
         Sample("RATES     -R", 44100, Words(50, 8)),
         Sample("HELD", 44100, Words(100, 9), {}, {kHoldLoop}),
         Sample("TIMED", 44100, Words(100, 10), {}, {kTwiceLoop}),
         Sample("CUT", 44100, Words(64, 6))},
        {}};
    DiskDescription disk;
    disk.partitions = {PartitionDescription{{volume}, {}}};
    return disk;
}

// One mono sample for each case of where a sample's words start.
constexpr char kLongHeaderImage[] = "longheaders";

FileDescription LongHeaderFile(size_t index)
{
    return long_header::MakeFile(long_header::kCases[index], "LONG " + std::to_string(index),
                                 Words(64, 20 + static_cast<int>(index)));
}

DiskDescription LongHeaderDisk()
{
    VolumeDescription volume{"LONG HEADERS", 3, {}, {}};
    for (size_t i = 0; i < std::size(long_header::kCases); ++i)
        volume.files.push_back(LongHeaderFile(i));
    DiskDescription disk;
    disk.partitions = {PartitionDescription{{volume}, {}}};
    return disk;
}

// Alerts are counted, not shown: none may come from the sound layer.
std::vector<std::string> g_alerts;
void RecordAlert(const std::string&, const std::string& text)
{
    g_alerts.push_back(text);
}

// The frames in which either side sounds.
std::vector<int16_t> Heard(const std::vector<int16_t>& recording)
{
    std::vector<int16_t> heard;
    for (size_t i = 0; i + 1 < recording.size(); i += 2) {
        if (recording[i] != 0 || recording[i + 1] != 0) {
            heard.push_back(recording[i]);
            heard.push_back(recording[i + 1]);
        }
    }
    return heard;
}

std::vector<int16_t> Stereo(const std::vector<int16_t>& left, const std::vector<int16_t>& right)
{
    std::vector<int16_t> frames(2 * std::max(left.size(), right.size()), 0);
    for (size_t i = 0; i < left.size(); ++i)
        frames[2 * i] = left[i];
    for (size_t i = 0; i < right.size(); ++i)
        frames[2 * i + 1] = right[i];
    return frames;
}

class PreviewLogicTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_alerts.clear();
        SetAlertPresenter(RecordAlert);
        m_disk = image_devices::OpenImage(kImage);
        ReadVolume(kFiles);
    }

    // The image's one volume, its files with their header facts.
    void ReadVolume(int files)
    {
        ASSERT_EQ(m_disk->ReadPartitions(), 1);
        ASSERT_EQ(m_disk->ReadVolumes(), 1);
        ASSERT_TRUE(m_disk->m_volumes.Select(0));
        ASSERT_TRUE(IsDone(akai::ReadCurrentVolume(*m_disk, 0, true, m_volume)));
        ASSERT_EQ(m_volume.files.size(), static_cast<size_t>(files));
    }

    // The file's sound, or one that names no file when it has none.
    PreviewSound SoundOf(int file)
    {
        std::string failure;
        return PreviewSoundOf(*m_disk, m_volume, file, failure).value_or(PreviewSound{});
    }
    void TearDown() override
    {
        FSOUND_Sample_Free(m_sample);
        CloseSoundOutput();
        SetAlertPresenter(nullptr);
    }

    void OpenRecordedOutput()
    {
        m_output = &UseRecordingOutput();
        ASSERT_TRUE(FSOUND_Init(kOutputRate, kMixingChannels, FSOUND_INIT_GLOBALFOCUS));
    }

    void Preview(File file) { m_outcome = PlaySamplePreview(SoundOf(file), m_sample); }

    std::vector<int16_t> HeardSoFar()
    {
        EXPECT_TRUE(m_output->PlayUntilSilent());
        CloseSoundOutput();
        return Heard(m_output->Recorded());
    }

    std::unique_ptr<CAkaiDisk> m_disk;
    akai::VolumeNode m_volume;
    CSoundSample* m_sample = nullptr;
    PreviewOutcome m_outcome;
    RecordingOutput* m_output = nullptr;
};

TEST_F(PreviewLogicTest, AMonoSamplePlaysItsWordsOnBothSides)
{
    OpenRecordedOutput();
    Preview(kPlain);
    EXPECT_NE(m_sample, nullptr);
    EXPECT_EQ(HeardSoFar(), Stereo(Words(64, 1), Words(64, 1)));
    EXPECT_FALSE(m_outcome.failed);
    EXPECT_TRUE(g_alerts.empty());
}

// A header is not trusted with the size of the sound: the file's own bytes
// bound it, so a claim of gigabytes makes a sample of what is there.
TEST_F(PreviewLogicTest, AHeaderClaimingMoreThanItsFileHoldsPlaysWhatTheFileHolds)
{
    OpenRecordedOutput();
    Preview(kOverclaim);
    EXPECT_EQ(HeardSoFar(), Stereo(Words(64, 2), Words(64, 2)));
}

TEST_F(PreviewLogicTest, APairWhoseLeftHalfOverclaimsIsAsLongAsItsLongerHalfHolds)
{
    OpenRecordedOutput();
    Preview(kClaimsRight);
    EXPECT_EQ(HeardSoFar(), Stereo(Words(64, 4), Words(100, 5)));
}

// What is heard is what is saved: a pair plays at its left half's rate, the
// rate its WAV file gets, whichever half is chosen. At half the output's rate
// its 50 frames last 100 output frames.
TEST_F(PreviewLogicTest, APairPlaysAtItsLeftHalfsRate)
{
    for (const File half : {kSlowLeft, kFastRight}) {
        OpenRecordedOutput();
        Preview(half);
        EXPECT_FALSE(m_outcome.failed);
        EXPECT_NEAR(static_cast<double>(HeardSoFar().size() / 2), 100.0, 2.0) << half;
    }
}

// The words of a sample as a loop plays them: from `from` to the loop's end,
// the loop `times` more times, then on to the last word.
std::vector<int16_t> Looped(const std::vector<int16_t>& words, size_t from, size_t first,
                            size_t end, int times)
{
    std::vector<int16_t> heard(words.begin() + static_cast<std::ptrdiff_t>(from),
                               words.begin() + static_cast<std::ptrdiff_t>(end));
    for (int t = 0; t < times; ++t)
        heard.insert(heard.end(), words.begin() + static_cast<std::ptrdiff_t>(first),
                     words.begin() + static_cast<std::ptrdiff_t>(end));
    heard.insert(heard.end(), words.begin() + static_cast<std::ptrdiff_t>(end), words.end());
    return heard;
}

// A hold loop sustains until the sound is stopped; nothing after it is heard.
TEST_F(PreviewLogicTest, AHoldLoopSustainsUntilStopped)
{
    OpenRecordedOutput();
    Preview(kHeld);
    m_output->Play(RecordingOutput::kPassFrames);
    EXPECT_TRUE(FSOUND_Sample_IsPlaying(m_sample));
    const std::vector<int16_t> words = Words(100, 9);
    std::vector<int16_t> expected(words.begin(), words.begin() + 60);
    while (expected.size() < RecordingOutput::kPassFrames)
        expected.insert(expected.end(), words.begin() + 40, words.begin() + 60);
    expected.resize(RecordingOutput::kPassFrames);
    EXPECT_EQ(Heard(m_output->Recorded()), Stereo(expected, expected));

    FSOUND_Sample_Free(m_sample);
    m_sample = nullptr;
    m_output->Play(RecordingOutput::kPassFrames);
    EXPECT_EQ(Heard(m_output->Recorded()).size(), 2 * RecordingOutput::kPassFrames);
}

TEST_F(PreviewLogicTest, ATimedLoopPlaysItsCountAndGoesOnToTheEnd)
{
    OpenRecordedOutput();
    Preview(kTimed);
    const std::vector<int16_t> expected = Looped(Words(100, 10), 0, 40, 60, 1);
    EXPECT_EQ(HeardSoFar(), Stereo(expected, expected));
}

// A sound started in the middle plays from there; a loop behind that frame
// is not gone back to, one around it still holds.
TEST_F(PreviewLogicTest, StartsFromTheFrameAskedFor)
{
    OpenRecordedOutput();
    PreviewSound sound = SoundOf(kTimed);
    sound.from = 70;
    EXPECT_FALSE(PlaySamplePreview(sound, m_sample).failed);
    const std::vector<int16_t> words = Words(100, 10);
    const std::vector<int16_t> tail(words.begin() + 70, words.end());
    EXPECT_EQ(HeardSoFar(), Stereo(tail, tail));

    OpenRecordedOutput();
    sound = SoundOf(kTimed);
    sound.from = 50;
    EXPECT_FALSE(PlaySamplePreview(sound, m_sample).failed);
    const std::vector<int16_t> expected = Looped(words, 50, 40, 60, 1);
    EXPECT_EQ(HeardSoFar(), Stereo(expected, expected));
}

// The playhead: the frame the sound has reached, none once it has ended.
TEST_F(PreviewLogicTest, TheSoundsPositionFollowsWhatWasPlayed)
{
    OpenRecordedOutput();
    Preview(kHeld);
    EXPECT_EQ(SoundPosition(m_sample), 0);
    m_output->Play(50);
    EXPECT_EQ(SoundPosition(m_sample), 50);
    m_output->Play(20);  // past the loop's end, back to its start
    EXPECT_EQ(SoundPosition(m_sample), 50);
    Preview(kPlain);
    m_output->Play(RecordingOutput::kPassFrames);
    EXPECT_EQ(SoundPosition(m_sample), -1);
}

// The preview plays a sample's words from where its file holds them, behind
// the long header only for an S3000 sample file of exactly that size.
class LongHeaderPreview : public PreviewLogicTest, public testing::WithParamInterface<size_t> {
protected:
    void SetUp() override
    {
        PreviewLogicTest::SetUp();
        m_disk = image_devices::OpenImage(kLongHeaderImage);
        ReadVolume(static_cast<int>(std::size(long_header::kCases)));
    }
};

TEST_P(LongHeaderPreview, PlaysTheWordsFromWhereTheFileHoldsThem)
{
    const long_header::Case& c = long_header::kCases[GetParam()];
    const std::vector<int16_t> expected =
        long_header::WordsAt(LongHeaderFile(GetParam()), c.wordStart, 64);
    OpenRecordedOutput();
    EXPECT_FALSE(PlaySamplePreview(SoundOf(static_cast<int>(GetParam())), m_sample).failed);
    EXPECT_EQ(HeardSoFar(), Stereo(expected, expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, LongHeaderPreview,
                         testing::Range<size_t>(0, std::size(long_header::kCases)),
                         [](const testing::TestParamInfo<size_t>& info) {
                             return std::string(long_header::kCases[info.param].name);
                         });

// Whatever ends the preview early, the previous sample is gone first.
class NothingNewTest : public PreviewLogicTest, public testing::WithParamInterface<File> {};

TEST_P(NothingNewTest, FreesThePreviousSampleAndSaysNothing)
{
    OpenRecordedOutput();
    Preview(kPlain);
    ASSERT_NE(m_sample, nullptr);
    Preview(GetParam());
    EXPECT_EQ(m_sample, nullptr);
    EXPECT_EQ(m_output->Voices().PlayingCount(), 0);
    EXPECT_FALSE(m_outcome.failed);
    EXPECT_TRUE(g_alerts.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, NothingNewTest, testing::Values(kProgram, kNoRate, kCut),
                         [](const testing::TestParamInfo<File>& info) {
                             switch (info.param) {
                             case kProgram:
                                 return "Program";
                             case kNoRate:
                                 return "RateZero";
                             case kCut:
                                 return "UnreadableHeader";
                             default:
                                 return "Other";
                             }
                         });

TEST_F(PreviewLogicTest, WithoutAnOutputTheSampleIsHeldAndNothingIsSaid)
{
    Preview(kPlain);
    EXPECT_NE(m_sample, nullptr);
    EXPECT_FALSE(m_outcome.failed);
    EXPECT_TRUE(g_alerts.empty());
}

// The sound layer shows nothing itself: it says why, and the caller shows it
// (and logs it).
TEST_F(PreviewLogicTest, WithEveryChannelBusyTheSampleIsHeldAndTheOutcomeSaysSo)
{
    OpenRecordedOutput();
    const BusyChannels busy = PlayOnEveryChannel(kMixingChannels, kOutputRate);
    ASSERT_NE(busy.sample, nullptr);
    ASSERT_EQ(busy.started, kMixingChannels);

    Preview(kPlain);
    EXPECT_NE(m_sample, nullptr);
    EXPECT_TRUE(m_outcome.failed);
    EXPECT_EQ(m_outcome.message, "Cannot play sample");
    EXPECT_TRUE(g_alerts.empty());
    FSOUND_Sample_Free(busy.sample);
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    std::vector<image_devices::ImageFile> images = {{kImage, PreviewDisk(), kImageBytes},
                                                    {kLongHeaderImage, LongHeaderDisk(), {}}};
    testing::AddGlobalTestEnvironment(
        new image_devices::Environment(std::move(images), "preview tests"));
    return RUN_ALL_TESTS();
}
