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
using imagewriter::LoopDescription;

constexpr uint16_t kHold = 9999;

// The files of the loop disk's only volume, in directory order.
enum LoopFile : int {
    kNoLoops,      // a loop record, but none in use
    kOneHold,      // one loop held until release
    kEight,        // all eight in use, hold and timed
    kLengthZero,   // the first has no length
    kPastTheEnd,   // the first ends one word past the last
    kPastTheFile,  // the header claims more words than the file holds
    kBelowZero,    // the first would start before word 0
    kPairLeft,     // its second loop lies past its own words
    kPairRight,    // longer, with loops of its own
};

std::vector<int16_t> Words(size_t count, uint32_t seed)
{
    std::vector<int16_t> words(count);
    for (size_t i = 0; i < count; ++i)
        words[i] = static_cast<int16_t>(static_cast<uint16_t>(seed * 2654435761u + i * 40503u));
    return words;
}

imagewriter::FileDescription Looped(const char* name, uint8_t pitch, uint8_t loopCount,
                                    uint16_t rate, size_t words, std::vector<LoopDescription> loops,
                                    std::optional<uint32_t> claim = {})
{
    return imagewriter::MakeSample({name, pitch, loopCount, rate,
                                    Words(words, static_cast<uint32_t>(words + pitch)), claim,
                                    std::move(loops)});
}

}  // namespace

namespace export_images {

imagewriter::DiskDescription LoopDisk()
{
    imagewriter::VolumeDescription volume{"LOOPS", 3, {}, {}};
    volume.files = {
        Looped("NO LOOPS", 60, 0, 32000, 1000, {{800, 300, kHold}}),
        Looped("ONE HOLD", 48, 1, 32000, 1000, {{800, 300, kHold}}),
        Looped("EIGHT", 72, 8, 44100, 4000,
               {{500, 100, kHold},
                {1000, 200, 100},
                {1500, 300, 1},
                {2000, 400, kHold},
                {2500, 500, 1000},
                {3000, 600, 50},
                {3500, 700, 9998},
                {4000, 4000, kHold}}),
        Looped("LENGTH ZERO", 61, 2, 32000, 1000, {{800, 0, kHold}, {600, 100, 250}}),
        Looped("PAST THE END", 62, 2, 32000, 1000, {{1001, 10, kHold}, {1000, 10, kHold}}),
        Looped("PAST FILE", 63, 2, 32000, 1000, {{2000, 100, kHold}, {1000, 1000, kHold}}, 5000u),
        Looped("BELOW ZERO", 64, 2, 32000, 1000, {{100, 101, kHold}, {100, 100, kHold}}),
        Looped("PAIR      -L", 50, 2, 32000, 600, {{500, 200, kHold}, {700, 100, kHold}}),
        Looped("PAIR      -R", 70, 1, 32000, 1000, {{900, 400, 100}}),
    };
    imagewriter::DiskDescription disk;
    disk.partitions = {imagewriter::PartitionDescription{{volume}, {}}};
    return disk;
}

}  // namespace export_images

namespace {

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
