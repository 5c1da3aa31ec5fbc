// An SFZ instrument as plain values, one group per keygroup and one region
// per velocity zone, in the units the opcodes take.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sfz {

struct Region {
    std::string sample;  // the WAV file, relative to the SFZ file, with "/"
    int lowVelocity = 0;
    int highVelocity = 127;
    int keyCenter = 60;
    int transpose = 0;  // semitones
    int tune = 0;       // cents, -50 to 50
    bool keyTrack = true;
    int pan = 0;  // -100 (left) to 100 (right)
    // "loop_continuous", "loop_sustain", "no_loop" or "one_shot"; empty
    // leaves the player's default.
    std::string loopMode;
    // The loop's first and last frame, where the region loops.
    std::optional<uint32_t> loopStart;
    std::optional<uint32_t> loopEnd;
    int volumeTenths = 0;  // tenths of a decibel
};

struct Group {
    int keygroup = 0;  // its number in the program, for the comment
    int lowKey = 0;
    int highKey = 127;
    // The amplitude envelope: milliseconds, and the sustain in tenths of a
    // per cent.
    int attackMs = 0;
    int decayMs = 0;
    int sustainTenths = 1000;
    int releaseMs = 0;
    std::vector<Region> regions;
};

struct Instrument {
    std::string program;  // names for the comment at the top
    std::string volume;
    std::string partition;
    std::string disk;
    std::vector<Group> groups;
    // Zones left out and why, repeated in the file as comments.
    std::vector<std::string> leftOut;
};

// The file's text: plain ASCII, a comment at the top, then each group's
// header and envelope, and each region's with its group's keys, one opcode
// to a line.
std::string InstrumentText(const Instrument& instrument);

}  // namespace sfz
