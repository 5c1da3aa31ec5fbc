// Program files taken apart: both block sizes, and every fault the layout's
// checks must catch named with its reason, never guessed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "disk/ProgramFile.h"
#include "tools/imagewriter/ImageBuilder.h"

namespace {

using imagewriter::FileDescription;
using imagewriter::KeygroupDescription;
using imagewriter::MakeProgram;
using imagewriter::ProgramDescription;
using imagewriter::ZoneDescription;

// Two keygroups: C-2 to B2 with one zone, C3 to G8 with two.
ProgramDescription TwoKeygroups(size_t blockBytes)
{
    // The low keygroup sets only its high key, so its low key reads back as 0. The loud zone of
    // the high keygroup takes constant pitch and fine tune -128.
    ProgramDescription program;
    program.name = "SPLIT";
    program.blockBytes = blockBytes;
    program.midiProgram = 5;
    program.semitones = -2;
    program.fineTune = 64;
    KeygroupDescription low;
    low.highKey = 59;
    low.zones = {ZoneDescription{"BASS"}};
    low.zones[0].pan = -20;
    low.zones[0].loopMode = 4;
    KeygroupDescription high;
    high.lowKey = 60;
    high.semitones = 1;
    high.zones = {ZoneDescription{"SOFT", 0, 63}, ZoneDescription{"LOUD", 64, 127}};
    high.zones[1].constantPitch = true;
    high.zones[1].fineTune = -128;
    program.keygroups = {low, high};
    return program;
}

// Parses a built file from its bytes, size and file type; reason gets the text of the first fault
// when parsing fails.
bool Parse(const FileDescription& file, akai::ProgramFacts& facts, std::string& reason)
{
    return akai::ParseProgram(file.content.data(), file.content.size(), file.type, facts, reason);
}

TEST(ProgramFile, ReadsBothBlockSizes)
{
    // Each case builds the program at one block size and marks it with one of the two file types.
    const struct {
        size_t blockBytes;
        uint8_t type;
    } cases[] = {{150, imagewriter::kProgramType},
                 {192, imagewriter::kProgramTypeAlt},
                 // The file type names the other size: the size that fits wins.
                 {192, imagewriter::kProgramType},
                 {150, imagewriter::kProgramTypeAlt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.blockBytes);
        akai::ProgramFacts facts;
        std::string reason;
        ASSERT_TRUE(Parse(MakeProgram(TwoKeygroups(c.blockBytes), c.type), facts, reason))
            << reason;
        EXPECT_EQ(facts.name, "SPLIT");
        EXPECT_EQ(facts.blockBytes, static_cast<int>(c.blockBytes));
        EXPECT_EQ(facts.midiProgram, 5);
        EXPECT_EQ(facts.semitones, -2);
        EXPECT_EQ(facts.fineTune, 64);
        ASSERT_EQ(facts.keygroups.size(), 2u);
        const akai::KeygroupFacts& low = facts.keygroups[0];
        EXPECT_EQ(low.number, 1);
        EXPECT_EQ(low.lowKey, 0);
        EXPECT_EQ(low.highKey, 59);
        ASSERT_EQ(low.zones.size(), 1u);
        EXPECT_EQ(low.zones[0].sampleName, "BASS");
        EXPECT_EQ(low.zones[0].pan, -20);
        EXPECT_EQ(low.zones[0].loopMode, akai::LoopMode::ToSampleEnd);
        EXPECT_FALSE(low.zones[0].sample);  // found later, in the volume
        const akai::KeygroupFacts& high = facts.keygroups[1];
        EXPECT_EQ(high.lowKey, 60);
        EXPECT_EQ(high.semitones, 1);
        ASSERT_EQ(high.zones.size(), 2u);
        EXPECT_EQ(high.zones[0].sampleName, "SOFT");
        EXPECT_EQ(high.zones[0].highVelocity, 63);
        // Zone 1 of the high keygroup keeps loop mode 0.
        EXPECT_FALSE(high.zones[0].loopMode);
        EXPECT_FALSE(high.zones[0].constantPitch);
        EXPECT_EQ(high.zones[1].number, 2);
        EXPECT_EQ(high.zones[1].lowVelocity, 64);
        EXPECT_EQ(high.zones[1].fineTune, -128);
        EXPECT_TRUE(high.zones[1].constantPitch);
    }
}

// The blank zone is dropped, but the zone that remains keeps number 2: its place in the keygroup,
// not its place in the list.
TEST(ProgramFile, LeavesBlankZonesOut)
{
    ProgramDescription program = TwoKeygroups(150);
    program.keygroups[1].zones = {ZoneDescription{""}, ZoneDescription{"LOUD"}};
    akai::ProgramFacts facts;
    std::string reason;
    ASSERT_TRUE(Parse(MakeProgram(program), facts, reason)) << reason;
    ASSERT_EQ(facts.keygroups[1].zones.size(), 1u);
    EXPECT_EQ(facts.keygroups[1].zones[0].number, 2);
}

// Each fault, made in a sound program's description or in its bytes, and
// the reason it is not understood.
using Bytes = std::vector<uint8_t>;
// A fault is made either in the description before the file is built or in the bytes afterwards;
// reason is the exact text expected.
struct Fault {
    const char* name;
    std::function<void(ProgramDescription&)> inDescription;
    std::function<void(Bytes&)> inBytes;
    const char* reason;
};

// Worked sizes: 1 + 2 blocks are 450 bytes at 150 or 576 at 192, so 300 bytes fit neither. A
// keygroup count of 3 needs 600 or 768 bytes, and the built 450-byte file fits neither.
TEST(ProgramFile, NamesEveryFaultAndTrustsNothing)
{
    const Fault faults[] = {
        {"cut short", nullptr, [](Bytes& b) { b.resize(300); },
         "300 bytes do not hold 1 + 2 blocks of 150 or 192 bytes"},
        {"less than one block", nullptr, [](Bytes& b) { b.resize(100); },
         "it is cut short: 100 bytes, less than one block"},
        {"too many keygroups for the file", [](ProgramDescription& p) { p.keygroupCount = 3; },
         nullptr, "450 bytes do not hold 1 + 3 blocks of 150 or 192 bytes"},
        {"no keygroup", [](ProgramDescription& p) { p.keygroupCount = 0; }, nullptr,
         "its keygroup count 0 is not 1 to 99"},
        {"not a program", nullptr, [](Bytes& b) { b[0] = 3; },
         "its first block begins with 3, not 1"},
        {"keygroup block id", [](ProgramDescription& p) { p.keygroups[1].blockId = 7; }, nullptr,
         "keygroup 2: its block begins with 7, not 2"},
        {"five zones", [](ProgramDescription& p) { p.keygroups[0].zonesInUse = 5; }, nullptr,
         "keygroup 1: 5 velocity zones in use, not 1 to 4"},
        {"no zone", [](ProgramDescription& p) { p.keygroups[0].zonesInUse = 0; }, nullptr,
         "keygroup 1: 0 velocity zones in use, not 1 to 4"},
        {"keygroup keys upside down",
         [](ProgramDescription& p) {
             p.keygroups[1].lowKey = 72;
             p.keygroups[1].highKey = 60;
         },
         nullptr, "keygroup 2: keys 72 to 60 are upside down"},
        {"program keys upside down",
         [](ProgramDescription& p) {
             p.lowKey = 100;
             p.highKey = 20;
         },
         nullptr, "its keys 100 to 20 are upside down"},
        {"key beyond 127", [](ProgramDescription& p) { p.highKey = 200; }, nullptr,
         "its keys 0 to 200 lie beyond note 127"},
        {"velocities upside down",
         [](ProgramDescription& p) {
             p.keygroups[1].zones[1].lowVelocity = 100;
             p.keygroups[1].zones[1].highVelocity = 20;
         },
         nullptr, "keygroup 2, zone 2: velocities 100 to 20 are upside down"},
        {"velocity beyond 127",
         [](ProgramDescription& p) { p.keygroups[0].zones[0].highVelocity = 128; }, nullptr,
         "keygroup 1, zone 1: velocities 0 to 128 lie beyond 127"},
        {"loop mode", [](ProgramDescription& p) { p.keygroups[0].zones[0].loopMode = 5; }, nullptr,
         "keygroup 1, zone 1: loop mode 5 is not 0 to 4"},
        {"program name", nullptr, [](Bytes& b) { b[5] = 41; },
         "its name holds a code outside the sampler's characters"},
        // Keygroup 2's block starts at byte 300, its zone 1 at 300 + 34; the
        // name's third character is byte 336.
        {"zone name", nullptr, [](Bytes& b) { b[336] = 200; },
         "keygroup 2, zone 1: its sample name holds a code outside the sampler's characters"},
        // Pitch tracking of zone 1 of keygroup 1: byte 150 + 132.
        {"pitch tracking", nullptr, [](Bytes& b) { b[282] = 2; },
         "keygroup 1, zone 1: pitch tracking 2 is not 0 or 1"},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        // Each fault starts from a fresh program at 150-byte blocks, so faults never add up.
        ProgramDescription program = TwoKeygroups(150);
        if (fault.inDescription)
            fault.inDescription(program);
        FileDescription file = MakeProgram(program);
        if (fault.inBytes)
            fault.inBytes(file.content);
        akai::ProgramFacts facts;
        std::string reason;
        EXPECT_FALSE(Parse(file, facts, reason));
        EXPECT_EQ(reason, fault.reason);
        // A failed parse must leave no keygroups in facts, so nothing half-read reaches the
        // caller.
        EXPECT_TRUE(facts.keygroups.empty());
    }
}

}  // namespace
