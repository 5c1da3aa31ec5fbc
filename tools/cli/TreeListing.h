// The list command: the tree of a sampler disk as text.
#pragma once

#include <cstdio>
#include <string>

#include "tools/cli/DiskTree.h"

namespace cli {

// Writes the tree: partitions, volumes with their family, programs, and
// samples with rate, length in seconds, root note, loops and stereo pairing.
// Returns the number of parts that could not be read (directories, headers).
int PrintTree(const DiskTree& tree, std::FILE* out);

// One sample's line after its name: "44100 Hz  1.200 s  root C3 (60)  1 loop".
std::string SampleFacts(const HeaderFacts& header);

}  // namespace cli
