// The rows a sample's header gives beyond its name: the size in bytes below
// 1 KB, the tune, each loop an export keeps and the play markers, from
// headers built here field by field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "disk/AkaiLayout.h"
#include "presenter/FileInformation.h"

namespace {

using Strings = std::vector<std::string>;

struct LoopField {
    uint32_t at;
    uint32_t length;
    uint16_t time;
};

struct HeaderCase {
    const char* name;
    uint32_t words;
    int8_t semitones = 0;
    int8_t fineTune = 0;
    uint8_t loopCount = 0;
    std::vector<LoopField> loops = {};
    uint32_t start = 0;
    uint32_t end = 0;
    // The rows from "Size:" on, but for "Length:" and "Pitch:".
    Strings rows = {};
};

void PrintTo(const HeaderCase& c, std::ostream* out)
{
    *out << c.name;
}

void PutLe32(uint8_t* at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

void PutLe16(uint8_t* at, uint16_t value)
{
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

SampleHeader HeaderOf(const HeaderCase& c)
{
    SampleHeader header{};
    std::memset(header.bytes, 0, sizeof header.bytes);
    header.bytes[SampleHeader::kPitchOffset] = 60;
    PutLe32(header.bytes + SampleHeader::kWordCountOffset, c.words);
    PutLe16(header.bytes + SampleHeader::kSampleRateOffset, 22050);
    header.bytes[SampleHeader::kSemitonesOffset] = static_cast<uint8_t>(c.semitones);
    header.bytes[SampleHeader::kFineTuneOffset] = static_cast<uint8_t>(c.fineTune);
    header.bytes[SampleHeader::kLoopCountOffset] = c.loopCount;
    for (size_t k = 0; k < c.loops.size(); ++k) {
        uint8_t* loop = header.bytes + SampleHeader::kLoopsOffset + SampleHeader::kLoopBytes * k;
        PutLe32(loop, c.loops[k].at);
        PutLe32(loop + 6, c.loops[k].length);
        PutLe16(loop + 10, c.loops[k].time);
    }
    PutLe32(header.bytes + SampleHeader::kStartOffset, c.start);
    PutLe32(header.bytes + SampleHeader::kEndOffset, c.end);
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

constexpr uint16_t kHold = 9999;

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
        // A held loop, a timed one (100 ms at 22050 Hz over 100 frames: 22
        // times), one past the words and one beyond the count are not kept.
        HeaderCase{"Loops",
                   2000,
                   0,
                   0,
                   3,
                   {{1500, 500, kHold}, {200, 100, 100}, {5000, 10, kHold}, {100, 50, kHold}},
                   0,
                   0,
                   {"Size: 3 KB", "Tune: 0", "Number of loops: 3", "Loop 1: 1000-1499, hold",
                    "Loop 2: 100-199, 22 times"}},
        HeaderCase{"LoopToTheLastFrame",
                   2000,
                   0,
                   0,
                   1,
                   {{2000, 2000, 1}},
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
