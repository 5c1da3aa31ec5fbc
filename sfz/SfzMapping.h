// How the sampler's values become SFZ opcodes. Keys, velocities, root notes,
// tunings, pan and loops map exactly. The envelope's 0-99 steps and the
// loudness have no published scale; their mapping here is an approximation
// and the file says so.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "disk/DiskTree.h"
#include "sfz/SfzInstrument.h"

namespace sfz {

// A total tuning in semitones and cents as SFZ splits it: whole semitones
// to transpose, the rest (-50 to 50) to tune.
struct Tuning {
    int transpose = 0;
    int tune = 0;
};
Tuning SplitTuning(double cents);

// The program's, keygroup's, zone's and sample's tunings together, in cents.
double TotalCents(const akai::ProgramFacts& program, const akai::KeygroupFacts& keygroup,
                  const akai::ZoneFacts& zone, const akai::HeaderFacts& sample);

// A pan of -50 to 50 as -100 to 100; beyond the range it is held at the end.
int PanPercent(int pan);

// The opcode of a loop mode: loop_continuous, loop_sustain, no_loop,
// one_shot.
const char* LoopModeOpcode(akai::LoopMode mode);

// Approximate: an envelope time of 0 to 99 as milliseconds, 1 ms at 0
// rising evenly on a log scale to 20 s at 99.
int EnvelopeMilliseconds(int value);
// Approximate: a sustain level of 0 to 99 as tenths of a per cent, 99 being
// full.
int SustainTenths(int value);
// Approximate: the program's loudness (0 to 99) and the zone's (-50 to +50)
// as tenths of a decibel: 99 is 0 dB, each step below it -0.4 dB; each zone
// step 0.2 dB.
int VolumeTenths(int programLoudness, int zoneLoudness);

// The region of a zone whose sample is written as sampleFile with the
// header sample. A stereo pair's region is made from its left half's zone,
// with otherPan the right half's zone's pan: the region's pan is the middle
// of the two.
Region RegionOf(const akai::ProgramFacts& program, const akai::KeygroupFacts& keygroup,
                const akai::ZoneFacts& zone, const akai::HeaderFacts& sample,
                const std::string& sampleFile, std::optional<int> otherPan = std::nullopt);

// The group of a keygroup, without regions; its keys are the keygroup's
// within the program's. Empty when the two do not meet.
std::optional<Group> GroupOf(const akai::ProgramFacts& program,
                             const akai::KeygroupFacts& keygroup);

}  // namespace sfz
