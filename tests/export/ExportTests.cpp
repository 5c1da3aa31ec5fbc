// Samples and stereo pairs saved as WAV files from image files through the
// real provider, read back through libsndfile; and every way an export ends
// without a file, or with a file that must not count as saved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/export/ExportImages.h"
#include "tests/support/LongHeaderSamples.h"
#include "tests/support/WaveReadBack.h"

namespace {

using namespace export_images;

constexpr int kMono = 1;
constexpr int kStereo = 2;
constexpr int kNone = -1;

// The frames a file should hold: the left (or only) channel and, for a pair,
// the right one, each padded with silence to the longer of the two.
std::vector<int16_t> Interleaved(int left, int right)
{
    const std::vector<int16_t>& l = Sample(static_cast<FileIndex>(left)).words;
    if (right == kNone)
        return l;
    const std::vector<int16_t>& r = Sample(static_cast<FileIndex>(right)).words;
    const size_t frames = std::max(l.size(), r.size());
    std::vector<int16_t> samples;
    for (size_t i = 0; i < frames; ++i) {
        samples.push_back(i < l.size() ? l[i] : 0);
        samples.push_back(i < r.size() ? r[i] : 0);
    }
    return samples;
}

// The file at path holds exactly these samples in a 16-bit PCM WAV of that
// layout: the 44 header bytes, the length, and what libsndfile decodes.
void ExpectWave(const std::string& path, int channels, uint32_t rate,
                const std::vector<int16_t>& samples)
{
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    const uint32_t dataSize = static_cast<uint32_t>(2 * samples.size());
    const uint32_t blockAlign = 2 * static_cast<uint32_t>(channels);
    const std::vector<uint8_t> header =
        HeaderBytes({36 + dataSize, static_cast<uint16_t>(channels), rate, rate * blockAlign,
                     static_cast<uint16_t>(blockAlign), 16, dataSize});
    ASSERT_EQ(bytes.size(), 44u + dataSize);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 44), header);

    const DecodedWave wave = DecodeWave(bytes);
    ASSERT_TRUE(wave.opened) << wave.error;
    EXPECT_EQ(wave.channels, channels);
    EXPECT_EQ(wave.sampleRate, static_cast<int>(rate));
    EXPECT_EQ(wave.frames, static_cast<int64_t>(samples.size()) / channels);
    ASSERT_EQ(wave.samples.size(), samples.size());
    const auto mismatch = std::mismatch(samples.begin(), samples.end(), wave.samples.begin());
    if (mismatch.first != samples.end()) {
        const size_t at = static_cast<size_t>(mismatch.first - samples.begin());
        ADD_FAILURE() << "frame " << at / channels << " channel " << at % channels << ": expected "
                      << *mismatch.first << ", read " << *mismatch.second;
    }
}

struct ExportCase {
    const char* name;
    const char* disk;
    int current;
    int channels;  // asked for
    int left;      // the file of the left (or only) channel
    int right;     // the right channel's file, or kNone for a mono file
    int cursorAfter;
};

void PrintTo(const ExportCase& c, std::ostream* out)
{
    *out << c.name;
}

class Export : public ::testing::TestWithParam<ExportCase> {};

TEST_P(Export, WritesTheChannelsAtTheLeftRate)
{
    const ExportCase c = GetParam();
    auto disk = OpenAt(c.disk, c.current);
    ScratchDir dir;
    const std::string path = dir.File("out.wav");

    ASSERT_EQ(disk->SaveSampleAsWave(path.c_str(), c.channels), 1);
    ExpectWave(path, c.right == kNone ? kMono : kStereo,
               Sample(static_cast<FileIndex>(c.left)).rate, Interleaved(c.left, c.right));
    EXPECT_EQ(disk->m_files.GetIndex(), c.cursorAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Export,
    ::testing::Values(
        ExportCase{"MonoEqualsItsWords", kDisk512, kTone, 1, kTone, kNone, kTone},
        ExportCase{"MonoOn2048ByteBlocks", kDisk2048, kTone, 1, kTone, kNone, kTone},
        ExportCase{"ALoneSampleAskedForStereoIsMono", kDisk512, kTone, 2, kTone, kNone, kTone},
        ExportCase{"ShorterLeftIsPadded", kDisk512, kShortLeft, 2, kShortLeft, kShortRight,
                   kShortRight},
        ExportCase{"FromTheRightHalf", kDisk2048, kShortRight, 2, kShortLeft, kShortRight,
                   kShortRight},
        ExportCase{"ShorterRightIsPadded", kDisk512, kLongLeft, 2, kLongLeft, kLongRight,
                   kLongRight},
        ExportCase{"DifferentRatesTakeTheLeft", kDisk512, kRatesRight, 2, kRatesLeft, kRatesRight,
                   kRatesRight},
        ExportCase{"LongerThanTheStreamBuffer", kDisk2048, kWideRight, 2, kWideLeft, kWideRight,
                   kWideRight},
        ExportCase{"OneChannelOfARightHalf", kDisk512, kShortRight, 1, kShortRight, kNone,
                   kShortRight},
        ExportCase{"OneChannelOfALeftHalf", kDisk2048, kLongLeft, 1, kLongLeft, kNone, kLongLeft},
        // Headers that claim more words than the files hold: what was loaded
        // of each file is exported, nothing beyond.
        ExportCase{"OversizedClaimsOfAPair", kDisk512, kClaimsLeft, 2, kClaimsLeft, kClaimsRight,
                   kClaimsRight},
        ExportCase{"OversizedClaimMono", kDisk2048, kClaimsLeft, 1, kClaimsLeft, kNone,
                   kClaimsLeft}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnwritableCase {
    const char* name;
    int current;
    int cursorAfter;
};

class UnwritablePath : public ::testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritablePath, FailsWithTheCursorOnTheRightHalf)
{
    const UnwritableCase c = GetParam();
    auto disk = OpenAt(kDisk512, c.current);
    ScratchDir dir;
    const std::string path = dir.File("missing/out.wav");

    EXPECT_EQ(disk->SaveSampleAsWave(path.c_str(), 2), 0);
    EXPECT_EQ(disk->m_files.GetIndex(), c.cursorAfter);
    EXPECT_TRUE(dir.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnwritablePath,
                         ::testing::Values(UnwritableCase{"LeftHalf", kShortLeft, kShortRight},
                                           UnwritableCase{"RightHalf", kShortRight, kShortRight},
                                           UnwritableCase{"MonoSample", kTone, kTone}),
                         [](const auto& info) { return std::string(info.param.name); });

class UnreadableRightHalf : public ::testing::TestWithParam<int> {};

TEST_P(UnreadableRightHalf, CreatesNoFile)
{
    auto disk = OpenAt(kCutDisk, GetParam());
    ScratchDir dir;
    EXPECT_EQ(disk->SaveSampleAsWave(dir.File("out.wav").c_str(), 2), 0);
    EXPECT_TRUE(dir.Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableRightHalf, ::testing::Values(0, 1), [](const auto& info) {
    return info.param == 0 ? "LeftHalf" : "RightHalf";
});

// /dev/full takes the headers and fails every write that reaches it: a small
// sample fits in the stream's buffer and fails only when Finish writes the
// sizes, a long pair fails on a frame. Either way nothing has been saved.
class FullDevice : public ::testing::TestWithParam<int> {};

TEST_P(FullDevice, NothingIsReportedAsSaved)
{
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no writable /dev/full";
    auto disk = OpenAt(kDisk512, GetParam());
    EXPECT_EQ(disk->SaveSampleAsWave("/dev/full", 2), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FullDevice, ::testing::Values(kTone, kWideLeft),
                         [](const auto& info) {
                             return info.param == kTone ? "FailsInFinish" : "FailsOnAFrame";
                         });

// Where a sample's words start: behind the long header only for an S3000
// sample file of exactly that size. The export and the sample reader agree.
class LongHeader : public ::testing::TestWithParam<size_t> {};

TEST_P(LongHeader, WordsFromWhereTheFileHoldsThem)
{
    const long_header::Case& c = long_header::kCases[GetParam()];
    const std::vector<int16_t> expected =
        long_header::WordsAt(LongHeaderFile(GetParam()), c.wordStart, 64);
    auto disk = OpenAt(kLongHeaderDisk, static_cast<int>(GetParam()));
    ScratchDir dir;
    const std::string path = dir.File("out.wav");

    ASSERT_EQ(disk->SaveSampleAsWave(path.c_str(), kMono), 1);
    ExpectWave(path, kMono, 44100, expected);
    std::vector<int16_t> read(70, 0);
    ASSERT_EQ(disk->ReadSampleData(read.data(), static_cast<uint32_t>(read.size()), kMono), 1);
    read.resize(64);
    EXPECT_EQ(read, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LongHeader,
                         ::testing::Range<size_t>(0, std::size(long_header::kCases)),
                         [](const auto& info) {
                             return std::string(long_header::kCases[info.param].name);
                         });

TEST(LongHeaderPair, EachHalfFromItsOwnStart)
{
    const size_t left = std::size(long_header::kCases);
    const std::vector<int16_t> l = long_header::WordsAt(LongHeaderFile(left), 192, 64);
    const std::vector<int16_t> r = long_header::WordsAt(LongHeaderFile(left + 1), 150, 80);
    std::vector<int16_t> frames;
    for (size_t i = 0; i < 80; ++i) {
        frames.push_back(i < l.size() ? l[i] : 0);
        frames.push_back(r[i]);
    }
    auto disk = OpenAt(kLongHeaderDisk, static_cast<int>(left));
    ScratchDir dir;
    const std::string path = dir.File("pair.wav");

    ASSERT_EQ(disk->SaveSampleAsWave(path.c_str(), kStereo), 1);
    ExpectWave(path, kStereo, 44100, frames);
    ASSERT_EQ(disk->m_files.Select(static_cast<int>(left)), 1);
    std::vector<int16_t> read(2 * 80, 0);
    ASSERT_EQ(disk->ReadSampleData(read.data(), 80, kStereo), 1);
    EXPECT_EQ(read, frames);
}

// One disk object through a sequence whose areas shrink and change shape: a
// long pair, a short pair, a mono sample, then sample data read directly.
// Each result must be whole and its own, whatever the earlier ones left.
TEST(ExportSequence, EachResultIsItsOwnWhateverCameBefore)
{
    auto disk = OpenAt(kDisk512, kWideLeft);
    ScratchDir dir;

    ASSERT_EQ(disk->SaveSampleAsWave(dir.File("wide.wav").c_str(), kStereo), 1);
    ExpectWave(dir.File("wide.wav"), kStereo, 44100, Interleaved(kWideLeft, kWideRight));

    ASSERT_EQ(disk->m_files.Select(kShortLeft), 1);
    ASSERT_EQ(disk->SaveSampleAsWave(dir.File("short.wav").c_str(), kStereo), 1);
    ExpectWave(dir.File("short.wav"), kStereo, 44100, Interleaved(kShortLeft, kShortRight));

    ASSERT_EQ(disk->m_files.Select(kRatesLeft), 1);
    ASSERT_EQ(disk->SaveSampleAsWave(dir.File("mono.wav").c_str(), kMono), 1);
    ExpectWave(dir.File("mono.wav"), kMono, 32000, Interleaved(kRatesLeft, kNone));

    ASSERT_EQ(disk->m_files.Select(kLongLeft), 1);
    const std::vector<int16_t> expected = Interleaved(kLongLeft, kLongRight);
    std::vector<int16_t> read(expected.size() + 8, 0x7777);
    ASSERT_EQ(
        disk->ReadSampleData(read.data(), static_cast<uint32_t>(expected.size() / 2), kStereo), 1);
    // The right half is shorter: its frames past its end keep what was there.
    for (size_t i = 2 * Sample(kLongRight).words.size() + 1; i < expected.size(); i += 2)
        read[i] = 0;
    EXPECT_EQ(std::vector<int16_t>(read.begin(), read.begin() + expected.size()), expected);
    EXPECT_EQ(std::vector<int16_t>(read.begin() + expected.size(), read.end()),
              std::vector<int16_t>(8, 0x7777));
}

TEST(NothingToExport, AProgramOrAnEmptyListWritesNoFile)
{
    auto disk = OpenAt(kDisk512, kProgram);
    ScratchDir dir;
    EXPECT_EQ(disk->SaveSampleAsWave(dir.File("program.wav").c_str(), 2), 0);
    EXPECT_EQ(disk->SaveSampleAsWave(dir.File("program.wav").c_str(), 1), 0);
    disk->m_files.Clear();
    EXPECT_EQ(disk->SaveSampleAsWave(dir.File("empty.wav").c_str(), 1), 0);
    EXPECT_TRUE(dir.Entries().empty());
}

}  // namespace
