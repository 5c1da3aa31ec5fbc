// The rows a sample's header gives beyond its name: the size in bytes below
// 1 KB, the tune, each loop an export keeps and the play markers, from
// header facts built here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "disk/DiskTree.h"
#include "presenter/FileInformation.h"

namespace {

using Strings = std::vector<std::string>;

struct HeaderCase {
    const char* name;
    uint32_t words;
    int8_t semitones = 0;
    int8_t fineTune = 0;
    uint8_t loopCount = 0;
    std::vector<akai::LoopFacts> loops = {};
    uint32_t start = 0;
    uint32_t end = 0;
    // The rows from "Size:" on, but for "Length:" and "Pitch:".
    Strings rows = {};
};

void PrintTo(const HeaderCase& c, std::ostream* out)
{
    *out << c.name;
}

akai::HeaderFacts HeaderOf(const HeaderCase& c)
{
    akai::HeaderFacts header{22050, c.words, 60, c.loopCount, c.semitones, c.fineTune, c.loops};
    header.playStart = c.start;
    header.playEnd = c.end;
    return header;
}

class InformationRowsTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(InformationRowsTest, DescribeTheHeader)
{
    Strings rows = SampleRows("TONE        ", false, HeaderOf(GetParam()));
    // Name, channel and rate come first; length and root note are the
    // Information table's own.
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(rows[0], "Name: TONE        ");
    EXPECT_EQ(rows[2], "Freq: 22050 Hz");
    rows.erase(rows.begin(), rows.begin() + 3);
    rows.erase(rows.begin() + 1, rows.begin() + 3);
    EXPECT_EQ(rows, GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, InformationRowsTest,
    testing::Values(
        HeaderCase{
            "Tiny", 64, 0, 0, 0, {}, 0, 0, {"Size: 128 bytes", "Tune: 0", "Number of loops: 0"}},
        HeaderCase{"JustBelowOneKilobyte",
                   511,
                   0,
                   0,
                   0,
                   {},
                   0,
                   0,
                   {"Size: 1022 bytes", "Tune: 0", "Number of loops: 0"}},
        HeaderCase{
            "OneKilobyte", 512, 0, 0, 0, {}, 0, 0, {"Size: 1 KB", "Tune: 0", "Number of loops: 0"}},
        // The fine byte counts 1/256 semitone, shown in cents to a tenth.
        HeaderCase{"TunedUpAndDown",
                   512,
                   1,
                   -128,
                   0,
                   {},
                   0,
                   0,
                   {"Size: 1 KB", "Tune: +1 semitone -50 cents", "Number of loops: 0"}},
        HeaderCase{"FineOnly",
                   512,
                   0,
                   1,
                   0,
                   {},
                   0,
                   0,
                   {"Size: 1 KB", "Tune: +0.4 cents", "Number of loops: 0"}},
        HeaderCase{"SemitonesOnly",
                   512,
                   -12,
                   0,
                   0,
                   {},
                   0,
                   0,
                   {"Size: 1 KB", "Tune: -12 semitones", "Number of loops: 0"}},
        // A held loop, and a timed one: 100 ms at 22050 Hz over 100 frames is
        // 22 times.
        HeaderCase{"Loops",
                   2000,
                   0,
                   0,
                   3,
                   {{1, 1000, 1499, true, 9999}, {2, 100, 199, false, 100}},
                   0,
                   0,
                   {"Size: 3 KB", "Tune: 0", "Number of loops: 3", "Loop 1: 1000-1499, hold",
                    "Loop 2: 100-199, 22 times"}},
        HeaderCase{"LoopToTheLastFrame",
                   2000,
                   0,
                   0,
                   1,
                   {{1, 0, 1999, false, 1}},
                   0,
                   0,
                   {"Size: 3 KB", "Tune: 0", "Number of loops: 1", "Loop 1: 0-1999, 1 time"}},
        // The play markers show when they leave out part of the sample.
        HeaderCase{"PlayFromLater",
                   2000,
                   0,
                   0,
                   0,
                   {},
                   100,
                   1999,
                   {"Size: 3 KB", "Tune: 0", "Number of loops: 0", "Play: 100-1999"}},
        HeaderCase{"PlayEndsEarly",
                   2000,
                   0,
                   0,
                   0,
                   {},
                   0,
                   1500,
                   {"Size: 3 KB", "Tune: 0", "Number of loops: 0", "Play: 0-1500"}},
        HeaderCase{"PlayTheWhole",
                   2000,
                   0,
                   0,
                   0,
                   {},
                   0,
                   2000,
                   {"Size: 3 KB", "Tune: 0", "Number of loops: 0"}}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.name); });

}  // namespace
