// The small texts the listing and the progress bar are made of.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "disk/DiskTree.h"
#include "disk/SizeText.h"
#include "tools/cli/Progress.h"
#include "tools/cli/TreeListing.h"

namespace {

TEST(NoteName, SixtyIsC3)
{
    // Octaves are numbered so that 60 is C3 and 0 is C-2; 24 is expected as "C-0" yet 25 as "C#0",
    // and 127 is G8.
    const std::pair<int, const char*> cases[] = {{60, "C3"},  {0, "C-2"},  {11, "B-2"},
                                                 {12, "C-1"}, {24, "C-0"}, {25, "C#0"},
                                                 {36, "C1"},  {61, "C#3"}, {127, "G8"}};
    for (const auto& [note, name] : cases)
        EXPECT_EQ(akai::NoteName(note), name) << note;
}

TEST(VolumeFamily, NamesTheSamplerTypes)
{
    // Types 3 and 7 both name S3000; a type with no name is shown by number.
    EXPECT_EQ(akai::VolumeFamily(1), "S1000");
    EXPECT_EQ(akai::VolumeFamily(3), "S3000");
    EXPECT_EQ(akai::VolumeFamily(7), "S3000");
    EXPECT_EQ(akai::VolumeFamily(5), "type 5");
}

TEST(SampleFacts, GiveRateLengthRootAndLoops)
{
    // 11025 frames at 22050 Hz is 0.500 s; the rate is right-aligned in five columns and the root
    // note given by name and number.
    EXPECT_EQ(cli::SampleFacts({22050, 11025, 60, 1}),
              "22050 Hz    0.500 s  root C3  ( 60)  1 loop");
    // A rate of 0 still gives a length, 0.000 s, and two loops take the plural.
    EXPECT_EQ(cli::SampleFacts({0, 100, 61, 2}), "    0 Hz    0.000 s  root C#3 ( 61)  2 loops");
}

TEST(SampleFacts, AddTheTuneWhenItIsNotZero)
{
    // The fine byte over 256 semitones, times 100: 64 gives 25 cents, 3 gives 1.17, shown as 1.2,
    // and -50 gives -19.53, shown as -19.5. A whole number of cents loses its decimal, and a zero
    // part is left out.
    const std::tuple<int8_t, int8_t, const char*> cases[] = {
        {0, 0, ""},
        {2, 0, "  tune +2 semitones"},
        {-1, 0, "  tune -1 semitone"},
        // The fine byte counts 1/256 semitone, shown in cents to a tenth.
        {0, 1, "  tune +0.4 cents"},
        {0, 64, "  tune +25 cents"},
        {0, 3, "  tune +1.2 cents"},
        {1, -128, "  tune +1 semitone -50 cents"},
        {-50, -50, "  tune -50 semitones -19.5 cents"},
    };
    for (const auto& [semitones, fine, tune] : cases) {
        akai::HeaderFacts facts{22050, 11025, 60, 0, semitones, fine};
        EXPECT_EQ(cli::SampleFacts(facts),
                  std::string("22050 Hz    0.500 s  root C3  ( 60)  0 loops") + tune);
    }
}

TEST(LoopLine, GivesTheWordsAndTheHoldOrTime)
{
    // A true flag shows "hold"; otherwise the last field is printed as milliseconds.
    EXPECT_EQ(cli::LoopLine({1, 12000, 15999, true, 9999}), "loop 1: 12000\u201315999, hold");
    EXPECT_EQ(cli::LoopLine({8, 0, 99, false, 500}), "loop 8: 0\u201399, 500 ms");
}

TEST(SizeText, PicksAUnit)
{
    // Below 1024 the count is exact bytes; above, one decimal in the largest unit: 1536 / 1024 =
    // 1.5 KB and 5 << 29 = 2684354560 bytes = 2.5 GB.
    EXPECT_EQ(akai::SizeText(0), "0 bytes");
    EXPECT_EQ(akai::SizeText(1023), "1023 bytes");
    EXPECT_EQ(akai::SizeText(1536), "1.5 KB");
    EXPECT_EQ(akai::SizeText(3 * 1024 * 1024), "3.0 MB");
    EXPECT_EQ(akai::SizeText(uint64_t{5} << 29), "2.5 GB");
}

TEST(WholeSizeText, GivesBytesBelowOneKilobyteAndWholeKilobytesAbove)
{
    // Kilobytes are whole and rounded down: 2047 gives 1 KB, and 176400 / 1024 = 172.3 gives 172
    // KB.
    const std::pair<uint64_t, const char*> cases[] = {
        {0, "0 bytes"}, {128, "128 bytes"}, {1023, "1023 bytes"},
        {1024, "1 KB"}, {2047, "1 KB"},     {176400, "172 KB"},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(akai::WholeSizeText(bytes), text) << bytes;
}

TEST(BarLine, ShowsTheShareDoneAndFitsTheWidth)
{
    // 3 of 6 fills half of a 20-character bar, 10 of its marks.
    const std::string half = cli::BarLine(3, 6, 512, 1024, "a/DEMO/KICK.wav", 200);
    EXPECT_EQ(half, "[##########----------] 3/6 samples, 512 bytes of 1.0 KB  a/DEMO/KICK.wav");
    // A narrow width cuts the line to exactly that many characters.
    EXPECT_EQ(cli::BarLine(3, 6, 512, 1024, "a/DEMO/KICK.wav", 30).size(), 30u);
    // With nothing to do the bar counts as full rather than empty.
    EXPECT_EQ(cli::BarLine(0, 0, 0, 0, "", 80),
              "[####################] 0/0 samples, 0 bytes of 0 bytes");
}

}  // namespace
