// The "smpl" chunk of a WAV file: the root note a sampler plays the sound at
// its own pitch from, and the loops that let it sustain. Samplers, editors and
// audio libraries read it; a reader that knows only "fmt " and "data" skips it.
#pragma once

#include <cstdint>
#include <vector>

#include "wave/LittleEndian.h"

// One loop, in sample frames of the data chunk.
struct SamplerLoop {
    uint32_t cueId = 0;      // names the loop; no "cue " chunk is written
    uint32_t start = 0;      // first frame of the loop
    uint32_t end = 0;        // last frame of the loop, which is played
    uint32_t playCount = 0;  // times the loop plays; 0 = until the key is released
};

struct SamplerData {
    uint32_t samplePeriod = 0;  // nanoseconds per frame
    uint32_t unityNote = 60;    // MIDI note that plays the sound at its own pitch
    std::vector<SamplerLoop> loops;
};

// The chunk's fields, laid out as they are in the file behind its 8-byte
// header: 36 bytes, then one SamplerLoopFields per loop.
struct SamplerChunkFields {
    LeUInt32 manufacturer;  // 0: no particular maker
    LeUInt32 product;
    LeUInt32 samplePeriod;
    LeUInt32 unityNote;
    LeUInt32 pitchFraction;  // fraction of a semitone above the unity note
    LeUInt32 smpteFormat;
    LeUInt32 smpteOffset;
    LeUInt32 loopCount;
    LeUInt32 samplerDataBytes;  // bytes of maker-specific data behind the loops
};
static_assert(sizeof(SamplerChunkFields) == 36);

struct SamplerLoopFields {
    LeUInt32 cueId;
    LeUInt32 type;  // 0: forward
    LeUInt32 start;
    LeUInt32 end;
    LeUInt32 fraction;  // of a frame, where the loop ends between two
    LeUInt32 playCount;
};
static_assert(sizeof(SamplerLoopFields) == 24);

// Nanoseconds per frame at the rate: 10^9 / rate, 0 for a rate of 0.
uint32_t SamplePeriod(uint32_t rate);

// The whole chunk, its "smpl" header and size included, every loop a forward
// loop. Its length is even, so nothing pads it.
std::vector<uint8_t> SamplerChunkBytes(const SamplerData& data);
