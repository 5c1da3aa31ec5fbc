// Runs of samples and frames: the words of a run as they lie in a sample
// file (16-bit, low byte first) become the same samples that WriteSample and
// WriteFrame would write, whether the run fits the stream's buffer, crosses
// it or is larger than it, and whichever half of a frame run is silent.
#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/WaveReadBack.h"
#include "tests/wave/MemoryStream.h"
#include "wave/WaveFile.h"

namespace {

// Words with both bytes varying, stored low byte first.
std::vector<uint8_t> WordBytes(uint32_t count, uint32_t seed)
{
    std::vector<uint8_t> bytes(2 * size_t{count});
    for (uint32_t i = 0; i < count; ++i) {
        const auto word = static_cast<uint16_t>(seed * 40503u + i * 7919u);
        bytes[2 * i] = static_cast<uint8_t>(word);
        bytes[2 * i + 1] = static_cast<uint8_t>(word >> 8);
    }
    return bytes;
}

int16_t WordAt(const std::vector<uint8_t>& bytes, size_t i)
{
    return static_cast<int16_t>(static_cast<uint16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8));
}

// What libsndfile hands back for a word written at the given width.
int16_t AsDecoded(int16_t word, uint16_t bits)
{
    if (bits == 8)
        return static_cast<int16_t>((static_cast<uint8_t>(word) - 128) * 256);
    return word;
}

struct RunCase {
    const char* name;
    uint16_t channels;
    uint16_t bits;
    uint32_t frames;  // in the run
    bool leftSilent;  // stereo: a null left run
    bool rightSilent;
};

void PrintTo(const RunCase& c, std::ostream* out)
{
    *out << c.name;
}

// Past the stream's buffer: a mono run this long goes to the file in one
// piece, a frame run fills the buffer several times.
constexpr uint32_t kLongRun = RIFF_STREAM_BUFFER_SIZE;

const RunCase kRuns[] = {
    {"monoShort", 1, 16, 1000, false, false},
    {"monoLongerThanTheBuffer", 1, 16, kLongRun, false, false},
    {"mono8Bit", 1, 8, 1001, false, false},
    {"stereoShort", 2, 16, 1000, false, false},
    {"stereoOfAnOddLength", 2, 16, 1003, false, false},
    {"stereoLongerThanTheBuffer", 2, 16, kLongRun, false, false},
    {"stereoSilentLeft", 2, 16, kLongRun, true, false},
    {"stereoSilentRight", 2, 16, 3000, false, true},
    {"stereoBothSilent", 2, 16, 10, true, true},
    {"stereo8Bit", 2, 8, 1000, false, false},
};

class WaveRun : public ::testing::TestWithParam<RunCase> {};

// Single samples before and after the run, so the run starts and ends at odd
// places in the buffer.
TEST_P(WaveRun, WritesWhatSingleCallsWouldWrite)
{
    const RunCase c = GetParam();
    ScratchDir dir;
    const std::string path = dir.File("run.wav");
    const std::vector<uint8_t> left = WordBytes(c.frames, 1);
    const std::vector<uint8_t> right = WordBytes(c.frames, 2);

    std::vector<int16_t> expected;  // as written, before any narrowing to 8 bits
    {
        CWaveFile wave;
        ASSERT_EQ(wave.Create(path.c_str(), 22050, c.bits, c.channels), RIFF_OK);
        const auto single = [&](int16_t value) {
            expected.push_back(value);
            if (c.channels == 1)
                return wave.WriteSample(value);
            expected.push_back(static_cast<int16_t>(-value));
            return wave.WriteFrame(value, -value);
        };
        ASSERT_EQ(single(11), RIFF_OK);
        ASSERT_EQ(single(-12), RIFF_OK);
        ASSERT_EQ(single(13), RIFF_OK);
        if (c.channels == 1) {
            ASSERT_EQ(wave.WriteSampleRun(left.data(), c.frames), RIFF_OK);
            for (uint32_t i = 0; i < c.frames; ++i)
                expected.push_back(WordAt(left, i));
        } else {
            ASSERT_EQ(wave.WriteFrameRun(c.leftSilent ? nullptr : left.data(),
                                         c.rightSilent ? nullptr : right.data(), c.frames),
                      RIFF_OK);
            for (uint32_t i = 0; i < c.frames; ++i) {
                expected.push_back(c.leftSilent ? int16_t{0} : WordAt(left, i));
                expected.push_back(c.rightSilent ? int16_t{0} : WordAt(right, i));
            }
        }
        ASSERT_EQ(single(14), RIFF_OK);
        ASSERT_EQ(wave.Finish(), RIFF_OK);
    }

    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    const uint32_t dataSize = static_cast<uint32_t>(expected.size() * c.bits / 8);
    ASSERT_EQ(bytes.size(), 44u + dataSize);
    EXPECT_EQ(RiffSizeOf(bytes), 36u + dataSize);
    EXPECT_EQ(DataSizeOf(bytes), dataSize);
    const DecodedWave decoded = DecodeWave(bytes);
    ASSERT_TRUE(decoded.opened) << decoded.error;
    EXPECT_EQ(decoded.channels, c.channels);
    ASSERT_EQ(decoded.samples.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(decoded.samples[i], AsDecoded(expected[i], c.bits)) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P(Runs, WaveRun, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WaveRun, RefusesTheOtherLayoutAndAWriterWithoutAFile)
{
    const std::vector<uint8_t> words = WordBytes(4, 3);
    MemoryFiles files;
    CWaveFile wave(files.Files());
    EXPECT_EQ(wave.WriteSampleRun(words.data(), 4), RIFF_ERR_CALL);
    EXPECT_EQ(wave.WriteFrameRun(words.data(), words.data(), 4), RIFF_ERR_CALL);

    ASSERT_EQ(wave.Create("mono.wav", 44100, 16, 1), RIFF_OK);
    EXPECT_EQ(wave.WriteFrameRun(words.data(), words.data(), 4), RIFF_ERR_CALL);
    ASSERT_EQ(wave.Create("stereo.wav", 44100, 16, 2), RIFF_OK);
    EXPECT_EQ(wave.WriteSampleRun(words.data(), 4), RIFF_ERR_CALL);
    ASSERT_EQ(wave.Finish(), RIFF_OK);
    EXPECT_EQ(DataSizeOf(files.Contents("mono.wav")), 0u);
    EXPECT_EQ(DataSizeOf(files.Contents("stereo.wav")), 0u);
}

struct FailedRun {
    const char* name;
    uint16_t channels;
    size_t putRoom;
    int failingWrite;  // which write call fails, from 1
    uint32_t dataSize;
    size_t length;
};

void PrintTo(const FailedRun& f, std::ostream* out)
{
    *out << f.name;
}

class WaveRunFailure : public ::testing::TestWithParam<FailedRun> {};

// A run of six samples or frames with one write failing. Writes 1-4 are the
// headers. A mono run is one write (5). With a put area of one frame, a frame
// run puts frames 0, 2 and 4 and hands frames 1, 3 and 5 to write half by
// half (5 and 6, 7 and 8, 9 and 10). The file keeps what reached it; the data
// size counts whole frames only.
TEST_P(WaveRunFailure, IsReportedAndOnlyWholeFramesAreClaimed)
{
    const FailedRun f = GetParam();
    const std::vector<uint8_t> left = WordBytes(6, 4);
    const std::vector<uint8_t> right = WordBytes(6, 5);
    MemoryFiles files(f.putRoom);
    files.FailCall(StreamOp::Write, f.failingWrite, ENOSPC);
    {
        CWaveFile wave(files.Files());
        ASSERT_EQ(wave.Create("run.wav", 22050, 16, f.channels), RIFF_OK);
        const int code = f.channels == 1 ? wave.WriteSampleRun(left.data(), 6)
                                         : wave.WriteFrameRun(left.data(), right.data(), 6);
        EXPECT_EQ(code, RIFF_ERR_FILE);
        EXPECT_EQ(wave.Finish(), RIFF_OK);
    }
    const std::vector<uint8_t> bytes = files.Contents("run.wav");
    ASSERT_EQ(bytes.size(), f.length);
    EXPECT_EQ(RiffSizeOf(bytes), f.length - 8);
    EXPECT_EQ(DataSizeOf(bytes), f.dataSize);
    for (size_t i = 0; 44 + 2 * i + 1 < bytes.size(); ++i) {
        const std::vector<uint8_t>& half = f.channels == 1 || i % 2 == 0 ? left : right;
        const size_t word = f.channels == 1 ? i : i / 2;
        EXPECT_EQ(WordAt(bytes, 22 + i), WordAt(half, word)) << "word " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Writes, WaveRunFailure,
                         ::testing::Values(FailedRun{"monoRun", 1, 64, 5, 0, 44},
                                           FailedRun{"monoRunNoPutArea", 1, 0, 5, 0, 44},
                                           FailedRun{"firstFrameHandedOn", 2, 4, 5, 4, 48},
                                           FailedRun{"rightHalfHandedOn", 2, 4, 8, 12, 58}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
