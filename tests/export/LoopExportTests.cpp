// Samples saved with their root note and loops in a "smpl" chunk, read back
// through libsndfile: one header per way a loop is kept or left out, each
// saved plainly as well, so the two files can be compared.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/export/ExportImages.h"
#include "tests/support/WaveReadBack.h"
#include "tools/imagewriter/ImageBuilder.h"

namespace {

using namespace export_images;

struct LoopCase {
    const char* name;
    int current;
    int channels;
    int baseNote;
    std::vector<DecodedLoop> loops;  // as libsndfile gives them: end is exclusive
};

void PrintTo(const LoopCase& c, std::ostream* out)
{
    *out << c.name;
}

class LoopExport : public ::testing::TestWithParam<LoopCase> {};

TEST_P(LoopExport, KeepsTheRootNoteAndUsableLoopsBehindTheSameSound)
{
    const LoopCase c = GetParam();
    ScratchDir dir;
    const std::string plainPath = dir.File("plain.wav");
    const std::string loopedPath = dir.File("looped.wav");
    const std::string defaultPath = dir.File("default.wav");
    auto disk = OpenAt(kLoopDisk, c.current);
    ASSERT_EQ(disk->SaveSampleAsWave(loopedPath.c_str(), c.channels,
                                     CAkaiDisk::WaveForm::WithSamplerChunk),
              1);
    disk->m_files.Select(c.current);
    ASSERT_EQ(disk->SaveSampleAsWave(plainPath.c_str(), c.channels, CAkaiDisk::WaveForm::Plain), 1);
    disk->m_files.Select(c.current);
    ASSERT_EQ(disk->SaveSampleAsWave(defaultPath.c_str(), c.channels), 1);

    const std::vector<uint8_t> plain = ReadFileBytes(plainPath);
    const std::vector<uint8_t> looped = ReadFileBytes(loopedPath);
    // The window's call writes the plain form.
    EXPECT_EQ(ReadFileBytes(defaultPath), plain);
    ASSERT_EQ(plain.size(), 44u + DataSizeOf(plain));
    const DecodedWave plainWave = DecodeWave(plain);
    ASSERT_TRUE(plainWave.opened) << plainWave.error;
    EXPECT_FALSE(plainWave.instrument.present);

    // The plain file, its RIFF size aside, then the chunk of 36 + 24n bytes.
    ASSERT_EQ(looped.size(), plain.size() + 8 + 36 + 24 * c.loops.size());
    EXPECT_EQ(RiffSizeOf(looped), looped.size() - 8);
    EXPECT_EQ(std::vector<uint8_t>(looped.begin(), looped.begin() + 4),
              std::vector<uint8_t>(plain.begin(), plain.begin() + 4));
    EXPECT_EQ(std::vector<uint8_t>(looped.begin() + 8, looped.begin() + plain.size()),
              std::vector<uint8_t>(plain.begin() + 8, plain.end()));

    const DecodedWave wave = DecodeWave(looped);
    ASSERT_TRUE(wave.opened) << wave.error;
    EXPECT_EQ(wave.channels, plainWave.channels);
    EXPECT_EQ(wave.samples, plainWave.samples);
    ASSERT_TRUE(wave.instrument.present);
    EXPECT_EQ(wave.instrument.baseNote, c.baseNote);
    EXPECT_EQ(wave.instrument.loopCount, static_cast<int>(c.loops.size()));
    EXPECT_EQ(wave.instrument.loops, c.loops);
}

constexpr int F = kForwardLoop;

INSTANTIATE_TEST_SUITE_P(
    Headers, LoopExport,
    ::testing::Values(LoopCase{"NoLoops", kNoLoops, 1, 60, {}},
                      LoopCase{"OneHoldLoop", kOneHold, 1, 48, {{F, 500, 800, 0}}},
                      // Play counts: whole repeats of the time at 44100 Hz, at least one.
                      LoopCase{"EightLoops",
                               kEight,
                               1,
                               72,
                               {{F, 400, 500, 0},
                                {F, 800, 1000, 22},
                                {F, 1200, 1500, 1},
                                {F, 1600, 2000, 0},
                                {F, 2000, 2500, 88},
                                {F, 2400, 3000, 3},
                                {F, 2800, 3500, 629},
                                {F, 0, 4000, 0}}},
                      LoopCase{"ALoopWithLengthZero", kLengthZero, 1, 61, {{F, 500, 600, 80}}},
                      LoopCase{"ALoopPastTheWords", kPastTheEnd, 1, 62, {{F, 990, 1000, 0}}},
                      LoopCase{"ALoopPastWhatTheFileHolds", kPastTheFile, 1, 63, {{F, 0, 1000, 0}}},
                      LoopCase{"ALoopStartingBelowZero", kBelowZero, 1, 64, {{F, 0, 100, 0}}},
                      // The pair takes its root note and loops from the left half, whose
                      // second loop ends past its own 600 words.
                      LoopCase{"APairFromItsRightHalf", kPairRight, 2, 50, {{F, 300, 500, 0}}},
                      LoopCase{"APairFromItsLeftHalf", kPairLeft, 2, 50, {{F, 300, 500, 0}}},
                      LoopCase{"TheRightHalfAlone", kPairRight, 1, 70, {{F, 500, 900, 8}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
