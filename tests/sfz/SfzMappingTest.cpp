// The approximate scales as the README documents them, the split of a tuning
// into transpose and tune, and a file that stays plain ASCII whatever a disk
// or file system calls things.
#include <gtest/gtest.h>

#include <tuple>

#include "sfz/SfzInstrument.h"
#include "sfz/SfzMapping.h"

namespace {

TEST(SfzMapping, EnvelopeStepsRunFromNothingTo20SecondsOnALogScale)
{
    EXPECT_EQ(sfz::EnvelopeMilliseconds(0), 0);
    EXPECT_EQ(sfz::EnvelopeMilliseconds(1), 1);
    EXPECT_EQ(sfz::EnvelopeMilliseconds(99), 20000);
    // Evenly on a log scale: the middle step is the geometric middle.
    EXPECT_NEAR(sfz::EnvelopeMilliseconds(50), 148, 1);
    // Beyond the range it holds at the ends.
    EXPECT_EQ(sfz::EnvelopeMilliseconds(200), 20000);
    EXPECT_EQ(sfz::EnvelopeMilliseconds(-5), 0);
    EXPECT_EQ(sfz::SustainTenths(99), 1000);
    EXPECT_EQ(sfz::SustainTenths(0), 0);
}

TEST(SfzMapping, LoudnessIsZeroDecibelsAt99AndAtMostSix)
{
    const std::tuple<int, int, int> cases[] = {
        {99, 0, 0}, {80, 0, -76}, {0, 0, -396}, {99, -50, -100}, {99, 50, 60}, {90, 10, -16},
    };
    for (const auto& [program, zone, tenths] : cases)
        EXPECT_EQ(sfz::VolumeTenths(program, zone), tenths) << program << " " << zone;
}

TEST(SfzMapping, ATuningSplitsIntoWholeSemitonesAndTheRestWithinFiftyCents)
{
    const std::tuple<double, int, int> cases[] = {
        {0, 0, 0}, {25, 0, 25}, {75, 1, -25}, {-75, -1, 25}, {212.5, 2, 13}, {-5000, -50, 0},
    };
    for (const auto& [cents, transpose, tune] : cases) {
        const sfz::Tuning tuning = sfz::SplitTuning(cents);
        EXPECT_EQ(tuning.transpose, transpose) << cents;
        EXPECT_EQ(tuning.tune, tune) << cents;
    }
}

TEST(SfzText, IsPlainAsciiWithOneOpcodeToALine)
{
    sfz::Instrument instrument;
    instrument.program = "PIANO";
    instrument.volume = "KEYS";
    instrument.partition = "a";
    instrument.disk = "K\xC3\xB6nig\nCD.iso";
    sfz::Group group;
    group.regions.push_back({});
    group.regions[0].sample = "PIANO C3.wav";
    instrument.groups.push_back(group);
    const std::string text = sfz::InstrumentText(instrument);
    for (const char c : text)
        EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << static_cast<int>(c);
    EXPECT_EQ(text.rfind("// Program \"PIANO\" of volume \"KEYS\", partition a, disk "
                         "\"K__nig_CD.iso\"\n",
                         0),
              0u);
    EXPECT_NE(text.find("\n<region>\nsample=PIANO C3.wav\nlokey=0\nhikey=127\n"),
              std::string::npos);
}

}  // namespace
