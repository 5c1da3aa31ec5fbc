// The "smpl" chunk: its bytes field by field, and a file that carries it
// behind the data, read back through libsndfile: root note and loops, the
// samples unchanged, and the 44 header bytes of a plain file in front.
#include "wave/SamplerChunk.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/WaveReadBack.h"
#include "tests/wave/MemoryStream.h"
#include "wave/WaveFile.h"

namespace {

void Append32(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

SamplerData TwoLoops()
{
    SamplerData data;
    data.samplePeriod = SamplePeriod(32000);
    data.unityNote = 48;
    data.loops = {{3, 100, 199, 0}, {5, 0, 9, 7}};
    return data;
}

TEST(SamplerChunk, IsLaidOutFieldByField)
{
    std::vector<uint8_t> expected = {'s', 'm', 'p', 'l'};
    Append32(expected, 36 + 2 * 24);
    // Maker, product, period, unity note, pitch fraction, SMPTE format and
    // offset, loops, sampler data bytes.
    for (const uint32_t field : {0u, 0u, 31250u, 48u, 0u, 0u, 0u, 2u, 0u})
        Append32(expected, field);
    // Cue id, type (forward), start, end, fraction, play count.
    for (const uint32_t field : {3u, 0u, 100u, 199u, 0u, 0u, 5u, 0u, 0u, 9u, 0u, 7u})
        Append32(expected, field);
    EXPECT_EQ(SamplerChunkBytes(TwoLoops()), expected);

    const std::vector<uint8_t> none = SamplerChunkBytes(SamplerData{});
    ASSERT_EQ(none.size(), 44u);
    EXPECT_EQ(FieldAt(none, 4), 36u);
    EXPECT_EQ(FieldAt(none, 8 + 28), 0u) << "no loops";
}

TEST(SamplerChunk, SamplePeriodIsNanosecondsPerFrame)
{
    const std::pair<uint32_t, uint32_t> cases[] = {
        {44100, 22675}, {32000, 31250}, {22050, 45351}, {1, 1000000000}, {0, 0}};
    for (const auto& [rate, period] : cases)
        EXPECT_EQ(SamplePeriod(rate), period) << rate << " Hz";
}

struct Layout {
    const char* name;
    uint16_t channels;
    uint16_t bits;
    uint32_t frames;
    size_t pad;  // the byte that keeps the chunk on an even offset
};

void PrintTo(const Layout& l, std::ostream* out)
{
    *out << l.name;
}

class TrailingChunk : public ::testing::TestWithParam<Layout> {};

TEST_P(TrailingChunk, FollowsTheDataAndIsCountedInTheRiffSize)
{
    const Layout layout = GetParam();
    ScratchDir dir;
    const std::vector<uint8_t> chunk = SamplerChunkBytes(TwoLoops());

    // The same samples twice: plain, and with the chunk.
    const auto write = [&](const std::string& path, bool withChunk) {
        CWaveFile wave;
        ASSERT_EQ(wave.Create(path.c_str(), 32000, layout.bits, layout.channels), RIFF_OK);
        if (withChunk)
            wave.SetTrailingChunk(chunk);
        for (uint32_t i = 0; i < layout.frames; ++i) {
            const auto value = static_cast<int32_t>(i * 997u);
            ASSERT_EQ(
                layout.channels == 1 ? wave.WriteSample(value) : wave.WriteFrame(value, -value),
                RIFF_OK);
        }
        ASSERT_EQ(wave.Finish(), RIFF_OK);
    };
    write(dir.File("plain.wav"), false);
    write(dir.File("smpl.wav"), true);
    const std::vector<uint8_t> plain = ReadFileBytes(dir.File("plain.wav"));
    const std::vector<uint8_t> bytes = ReadFileBytes(dir.File("smpl.wav"));

    const uint32_t dataSize = layout.frames * layout.channels * layout.bits / 8;
    ASSERT_EQ(plain.size(), 44u + dataSize);
    ASSERT_EQ(bytes.size(), plain.size() + layout.pad + chunk.size());
    EXPECT_EQ(RiffSizeOf(bytes), bytes.size() - 8);
    EXPECT_EQ(DataSizeOf(bytes), dataSize);
    // The plain file's bytes, the RIFF size aside, then the pad and the chunk.
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 8, bytes.begin() + plain.size()),
              std::vector<uint8_t>(plain.begin() + 8, plain.end()));
    if (layout.pad != 0) {
        EXPECT_EQ(bytes[plain.size()], 0);
    }
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - chunk.size(), bytes.end()), chunk);

    const DecodedWave decoded = DecodeWave(bytes);
    ASSERT_TRUE(decoded.opened) << decoded.error;
    EXPECT_EQ(decoded.samples, DecodeWave(plain).samples);
    EXPECT_EQ(decoded.frames, layout.frames);
    ASSERT_TRUE(decoded.instrument.present);
    EXPECT_EQ(decoded.instrument.baseNote, 48);
    EXPECT_EQ(decoded.instrument.loopCount, 2);
    EXPECT_EQ(decoded.instrument.loops,
              (std::vector<DecodedLoop>{{kForwardLoop, 100, 200, 0}, {kForwardLoop, 0, 10, 7}}));
    EXPECT_FALSE(DecodeWave(plain).instrument.present);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TrailingChunk,
                         ::testing::Values(Layout{"Mono16", 1, 16, 1000, 0},
                                           Layout{"Stereo16", 2, 16, 1000, 0},
                                           Layout{"OddMono8", 1, 8, 251, 1},
                                           Layout{"Stereo8", 2, 8, 251, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Mono, 3 samples, over a stream without a put area: writes 1-4 are the
// headers, 5-7 the samples, 8 the chunk, 9 the data size, 10 the RIFF size.
TEST(TrailingChunk, AFailedWriteIsReportedAndNoDataSizeClaimed)
{
    MemoryFiles files;
    files.FailCall(StreamOp::Write, 8, ENOSPC);
    {
        CWaveFile wave(files.Files());
        ASSERT_EQ(wave.Create("take.wav", 32000, 16, 1), RIFF_OK);
        wave.SetTrailingChunk(SamplerChunkBytes(TwoLoops()));
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(wave.WriteSample(i), RIFF_OK);
        EXPECT_EQ(wave.Finish(), RIFF_ERR_FILE);
    }
    EXPECT_EQ(files.OpenStreams(), 0);
    const std::vector<uint8_t> bytes = files.Contents("take.wav");
    EXPECT_EQ(bytes.size(), 50u);
    EXPECT_EQ(DataSizeOf(bytes), 0u);
    EXPECT_EQ(RiffSizeOf(bytes), 42u);
}

}  // namespace
