// The list command: the tree of a sampler disk as text.
#pragma once

#include <cstdio>
#include <string>

#include "disk/DiskTree.h"

namespace cli {

// Writes the tree: partitions, volumes with their family, programs with
// their keygroups and zones, and samples with rate, length in seconds, root
// note, loops and stereo pairing. Returns the number of parts that could not
// be read or understood (directories, headers, programs).
int PrintTree(const akai::DiskTree& tree, std::FILE* out);

// One sample's line after its name: "44100 Hz  1.200 s  root C3 (60)  1 loop",
// and its tune when that is not 0: "  tune -1 semitone +25 cents".
std::string SampleFacts(const akai::HeaderFacts& header);

// A loop an export keeps, by words: "loop 1: 12000–15999, hold" or
// "loop 2: 100–199, 500 ms".
std::string LoopLine(const akai::LoopFacts& loop);

}  // namespace cli
