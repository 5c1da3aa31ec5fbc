// The decoder of our own that reads written files back where libsndfile is
// not available, held to libsndfile's results for the files the writer
// makes, and kept inside the bytes it is given however the file is cut.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/WaveReadBack.h"
#include "wave/SamplerChunk.h"
#include "wave/WaveFile.h"

namespace {

struct DecodeCase {
    const char* name;
    uint16_t channels;
    uint16_t bits;
    uint32_t frames;
    std::vector<SamplerLoop> loops;
    // When set, Written attaches a sampler chunk carrying loops and unity note 71.
    bool chunk;
};

void PrintTo(const DecodeCase& c, std::ostream* out)
{
    *out << c.name;
}

std::vector<uint8_t> Written(const DecodeCase& c)
{
    ScratchDir dir;
    const std::string path = dir.File("decode.wav");
    CWaveFile wave;
    EXPECT_EQ(wave.Create(path.c_str(), 22050, c.bits, c.channels), RIFF_OK);
    if (c.chunk) {
        SamplerData data;
        data.samplePeriod = SamplePeriod(22050);
        data.unityNote = 71;
        data.loops = c.loops;
        // The chunk is set before any sample is written; its loops come from the case.
        wave.SetTrailingChunk(SamplerChunkBytes(data));
    }
    for (uint32_t i = 0; i < c.frames; ++i) {
        // i * 40503u wraps in 32 bits and is then cast to a signed value, so successive values
        // jump across the range and change sign; each stereo frame pairs a value with its bitwise
        // complement.
        const auto value = static_cast<int32_t>(i * 40503u);
        EXPECT_EQ(c.channels == 1 ? wave.WriteSample(value) : wave.WriteFrame(value, ~value),
                  RIFF_OK);
    }
    EXPECT_EQ(wave.Finish(), RIFF_OK);
    return ReadFileBytes(path);
}

class PlainDecoder : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PlainDecoder, AgreesWithLibsndfile)
{
    const std::vector<uint8_t> bytes = Written(GetParam());
    const DecodedWave ours = DecodeWavePlain(bytes);
    const DecodedWave theirs = DecodeWave(bytes);
    ASSERT_TRUE(theirs.opened) << theirs.error;
    ASSERT_TRUE(ours.opened) << ours.error;
    EXPECT_EQ(ours.channels, theirs.channels);
    EXPECT_EQ(ours.sampleRate, theirs.sampleRate);
    EXPECT_EQ(ours.frames, theirs.frames);
    EXPECT_EQ(ours.unsigned8, theirs.unsigned8);
    EXPECT_EQ(ours.samples, theirs.samples);
    EXPECT_EQ(ours.instrument.present, theirs.instrument.present);
    EXPECT_EQ(ours.instrument.baseNote, theirs.instrument.baseNote);
    EXPECT_EQ(ours.instrument.loopCount, theirs.instrument.loopCount);
    EXPECT_EQ(ours.instrument.loops, theirs.instrument.loops);
}

// Every cut of a written file: decoded or refused, never a read past the
// end, and what is decoded is whole frames.
TEST_P(PlainDecoder, StaysInsideACutFile)
{
    const std::vector<uint8_t> bytes = Written(GetParam());
    // Every prefix, from 0 bytes up to one byte short of the whole file.
    for (size_t length = 0; length < bytes.size(); ++length) {
        const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + length);
        const DecodedWave wave = DecodeWavePlain(cut);
        if (!wave.opened)
            continue;
        // A partial frame at the cut must be dropped, not decoded.
        EXPECT_EQ(wave.samples.size(), static_cast<size_t>(wave.frames) * wave.channels)
            << length << " bytes";
        // The header's 44 bytes plus the decoded sample bytes must fit in the cut; for example, a
        // mono 16-bit cut of 100 bytes allows at most 28 samples.
        EXPECT_LE(44 + wave.samples.size() * GetParam().bits / 8, length) << length << " bytes";
    }
}

// 101 and 33 one-byte samples leave the data an odd length, so a pad byte follows it; in
// chunkAfterPadByte, the sampler chunk comes after that pad byte.
INSTANTIATE_TEST_SUITE_P(
    WrittenFiles, PlainDecoder,
    ::testing::Values(
        DecodeCase{"mono16", 1, 16, 300, {}, false}, DecodeCase{"stereo16", 2, 16, 257, {}, false},
        DecodeCase{"mono8OddLength", 1, 8, 101, {}, false},
        DecodeCase{"stereo8", 2, 8, 64, {}, false}, DecodeCase{"empty", 1, 16, 0, {}, false},
        DecodeCase{"chunkWithoutLoops", 1, 16, 50, {}, true},
        DecodeCase{"chunkAfterPadByte", 1, 8, 33, {{1, 0, 31, 0}}, true},
        DecodeCase{"chunkWithLoops", 2, 16, 400, {{3, 100, 199, 0}, {5, 0, 9, 7}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlainDecoderRefuses, WhatIsNoPcmWave)
{
    // 88200 is 44100 Hz times a 2-byte frame, which keeps the header consistent.
    const std::vector<uint8_t> header = HeaderBytes({36, 1, 44100, 88200, 2, 16, 0});
    std::vector<uint8_t> float32 = HeaderBytes({36, 1, 44100, 176400, 4, 32, 0});
    // Byte 20 holds the WAV format code, and 3 is IEEE float.
    float32[20] = 3;
    std::vector<uint8_t> noWave = header;
    // Byte 8 starts the "WAVE" tag.
    noWave[8] = 'X';
    // The first 36 bytes stop before the data chunk's header.
    const std::vector<uint8_t> noData(header.begin(), header.begin() + 36);
    for (const auto& bytes : {std::vector<uint8_t>{}, noWave, noData, float32})
        EXPECT_FALSE(DecodeWavePlain(bytes).opened);
    EXPECT_TRUE(DecodeWavePlain(header).opened);
}

}  // namespace
