// The sample header's fields beyond name, root note, loop count, word count
// and rate, each placed by hand at its offset; which loops an export keeps,
// and how a loop becomes a loop of a WAV file's sampler chunk.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "disk/SampleHeader.h"
#include "disk/SampleLoops.h"

namespace {

// Stores the value low byte first: 32000 (0x7D00) at offset 138 puts 0x00 at 138 and 0x7D at 139.
void Put16(SampleHeader& header, size_t offset, uint16_t value)
{
    header.bytes[offset] = static_cast<uint8_t>(value);
    header.bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// Stores the value low byte first: 0x01020304 at offset 30 puts 04 03 02 01 at offsets 30 to 33.
void Put32(SampleHeader& header, size_t offset, uint32_t value)
{
    for (size_t i = 0; i < 4; ++i)
        header.bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Loop k's record: at (offset 38 + 12k), fine length (42 + 12k), length
// (44 + 12k), time (48 + 12k).
void PutLoop(SampleHeader& header, int k, uint32_t at, uint32_t length, uint16_t time,
             uint16_t fine = 0)
{
    // Records lie 12 bytes apart, so loop 7 starts at 122 and its time ends at 133, short of the
    // rate at 138.
    const size_t base = 12 * static_cast<size_t>(k);
    Put32(header, 38 + base, at);
    Put16(header, 42 + base, fine);
    Put32(header, 44 + base, length);
    Put16(header, 48 + base, time);
}

SampleHeader Blank()
{
    SampleHeader header;
    // Zeroes every byte so that fields a test does not set read as zero.
    std::memset(header.bytes, 0, sizeof header.bytes);
    return header;
}

TEST(SampleHeader, ReadsEachFieldAtItsOffset)
{
    SampleHeader header = Blank();
    header.bytes[16] = 8;     // loop count
    header.bytes[17] = 5;     // first loop
    header.bytes[19] = 1;     // loop until release
    header.bytes[20] = 0xF4;  // -12/256 semitone
    header.bytes[21] = 0x03;  // +3 semitones
    Put32(header, 26, 70000);
    Put32(header, 30, 0x01020304);
    Put32(header, 34, 0x0A0B0C0D);
    // Each loop gets its own values, e.g. loop 0: at 0x10007, length 0x103, time 9990, fine length
    // 0x8000, so a record read from a wrong offset shows.
    for (int k = 0; k < 8; ++k)
        PutLoop(header, k, 0x10000 * (k + 1) + 7, 0x100 * (k + 1) + 3,
                static_cast<uint16_t>(9990 + k), static_cast<uint16_t>(0x8000 + k));
    Put16(header, 138, 32000);

    EXPECT_EQ(header.firstLoop(), 5);
    EXPECT_EQ(header.loopMode(), 1);
    EXPECT_EQ(header.fineTune(), -12);
    EXPECT_EQ(header.semitones(), 3);
    EXPECT_EQ(header.start(), 0x01020304u);
    EXPECT_EQ(header.end(), 0x0A0B0C0Du);
    for (int k = 0; k < 8; ++k) {
        const SampleHeader::Loop loop = header.loop(k);
        EXPECT_EQ(loop.at, 0x10000u * (k + 1) + 7) << k;
        EXPECT_EQ(loop.fineLength, 0x8000 + k) << k;
        EXPECT_EQ(loop.length, 0x100u * (k + 1) + 3) << k;
        EXPECT_EQ(loop.time, 9990 + k) << k;
        // No time from 9990 to 9997 counts as a hold, so IsHold is false for all eight loops.
        EXPECT_EQ(loop.IsHold(), k == 9) << k;
    }
    // Indices outside 0 to 7 give a loop whose length is 0.
    EXPECT_EQ(header.loop(8).length, 0u);
    EXPECT_EQ(header.loop(-1).length, 0u);
    // The five fields read before stay where they were.
    EXPECT_EQ(header.loopCount(), 8);
    EXPECT_EQ(header.wordCount(), 70000u);
    EXPECT_EQ(header.sampleRate(), 32000);
}

// One row: the loop count byte, the loop k to test, its at and length, and whether loopUsable
// accepts it against 1000 words.
struct Usability {
    const char* name;
    uint8_t loopCount;
    int k;
    uint32_t at;
    uint32_t length;
    bool usable;  // within 1000 words
};

// Lets gtest print a row by its name alone.
void PrintTo(const Usability& u, std::ostream* out)
{
    *out << u.name;
}

class LoopUsability : public ::testing::TestWithParam<Usability> {};

TEST_P(LoopUsability, NeedsALengthAndTheWordsItSpans)
{
    const Usability u = GetParam();
    SampleHeader header = Blank();
    header.bytes[16] = u.loopCount;
    PutLoop(header, u.k, u.at, u.length, 9999);
    EXPECT_EQ(header.loopUsable(u.k, 1000), u.usable);
}

// A loop spans words at - length to at - 1: Inside covers 500 to 799, StartBelowZero would begin
// at -1, EndPastTheWords ends at word 1000, past the last one; NotInUse asks for loop 2 when the
// count is two, and CountAboveEight shows a count of 200 still allows loop 7.
INSTANTIATE_TEST_SUITE_P(Cases, LoopUsability,
                         ::testing::Values(Usability{"Inside", 1, 0, 800, 300, true},
                                           Usability{"AllTheWords", 1, 0, 1000, 1000, true},
                                           Usability{"LengthZero", 1, 0, 800, 0, false},
                                           Usability{"EndPastTheWords", 1, 0, 1001, 10, false},
                                           Usability{"StartBelowZero", 1, 0, 100, 101, false},
                                           Usability{"NotInUse", 2, 2, 800, 300, false},
                                           Usability{"LastOfEight", 8, 7, 800, 300, true},
                                           Usability{"CountAboveEight", 200, 7, 800, 300, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoopPlayCount, IsZeroForAHoldElseTheWholeRepeatsOfItsTime)
{
    struct Case {
        uint16_t time;
        uint32_t length;
        uint32_t rate;
        uint32_t count;
    };
    // The count is the whole number of passes that fit in time ms at the rate, at least one unless
    // held: the widest row gives 65535 * 65535 / 1000 = 4294836 words of one-word passes.
    const Case cases[] = {
        {9999, 100, 32000, 0},                           // held until release
        {100, 100, 32000, 32},                           // 3200 words played
        {500, 4000, 44100, 5},                           // 22050 words: 5.5 repeats
        {1, 500, 32000, 1},                              // shorter than one pass: still one
        {0, 500, 32000, 1},          {1000, 100, 0, 1},  // no rate
        {65535, 1, 65535, 4294836u},                     // the widest time and rate
    };
    for (const Case& c : cases) {
        SampleHeader::Loop loop;
        // With at equal to length each loop begins at word 0, so only length, time and rate decide
        // the count.
        loop.at = c.length;
        loop.length = c.length;
        loop.time = c.time;
        EXPECT_EQ(LoopPlayCount(loop, c.rate), c.count)
            << c.time << " ms, " << c.length << " words at " << c.rate << " Hz";
    }
}

TEST(SamplerDataOf, KeepsTheUsableLoopsWithTheirIndexAsCue)
{
    SampleHeader header = Blank();
    header.bytes[2] = 200;  // no MIDI note
    header.bytes[16] = 3;
    Put16(header, 138, 22050);
    PutLoop(header, 0, 500, 0, 9999);  // no length
    PutLoop(header, 1, 500, 100, 9999, 0x4000);
    PutLoop(header, 2, 1000, 1000, 200);

    const SamplerData data = SamplerDataOf(header, 1000);
    // A note byte of 200 comes out as 127, and the period is 10^9 / 22050 = 45351 ns, rounded
    // down.
    EXPECT_EQ(data.unityNote, 127u);
    EXPECT_EQ(data.samplePeriod, 45351u);
    ASSERT_EQ(data.loops.size(), 2u);
    // Loop 0 has no length and is dropped; the kept loops carry their header index as cue ID, 1
    // and 2, and each ends at at - 1, so loop 1 runs from 400 to 499.
    EXPECT_EQ(data.loops[0].cueId, 1u);
    EXPECT_EQ(data.loops[0].start, 400u);
    EXPECT_EQ(data.loops[0].end, 499u);
    EXPECT_EQ(data.loops[0].playCount, 0u);
    EXPECT_EQ(data.loops[1].cueId, 2u);
    EXPECT_EQ(data.loops[1].start, 0u);
    EXPECT_EQ(data.loops[1].end, 999u);
    EXPECT_EQ(data.loops[1].playCount, 4u);  // 4410 words in 200 ms
    EXPECT_TRUE(SamplerDataOf(header, 999).loops.size() == 1u) << "loop 2 ends past 999 words";
}

}  // namespace
