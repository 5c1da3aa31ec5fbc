// The layout of a program file and its reading into plain values. The layout
// comes from the published description of the S1000 and S3000 programs; no
// disk written by a sampler has confirmed it here. So a file is trusted only
// when its structure fits: a common block that begins with 1, keygroup
// blocks that each begin with 2, exactly one block per keygroup behind the
// common block, and every key, velocity, zone count and mode within its
// range. Anything else is "not understood", with the reason, never guessed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "disk/ProgramFacts.h"

namespace akai {

// A block is 150 bytes on an S1000 (file type 0x70), 192 on an S3000 (0xF0),
// whose first 150 keep the S1000 meaning of every field read here.
constexpr size_t kS1000ProgramBlock = 150;
constexpr size_t kS3000ProgramBlock = 192;
constexpr int kMaxKeygroups = 99;
constexpr int kMaxZones = 4;
// No program that fits the structure is longer: a file larger than this is
// refused before it is read.
constexpr size_t kLargestProgram = (1 + kMaxKeygroups) * kS3000ProgramBlock;

// Reads the size bytes of a program file of fileType into program. False,
// with why it is not understood in reason, when its structure does not fit.
// Zone samples are not looked for here (see FindZoneSamples in DiskTree.h).
bool ParseProgram(const uint8_t* bytes, size_t size, uint8_t fileType, ProgramFacts& program,
                  std::string& reason);

}  // namespace akai
