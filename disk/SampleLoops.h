// A sample's root note and usable loops as a WAV file's sampler chunk holds
// them: each loop a forward loop in frames, held or repeated for its time.
#pragma once

#include <cstdint>

#include "disk/SampleHeader.h"
#include "wave/SamplerChunk.h"

// The header's root note, its rate's sample period, and each loop that is in
// use and lies within the first `words` words (the ones the file holds), in
// loop order; a loop's cue id is its index in the header (0 to 7).
SamplerData SamplerDataOf(const SampleHeader& header, uint32_t words);

// The play count of a loop of `length` words: 0 (until release) for a hold,
// else the whole repeats its time in milliseconds gives at the rate, at least 1.
uint32_t LoopPlayCount(const SampleHeader::Loop& loop, uint32_t rate);
