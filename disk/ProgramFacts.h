// What a program file holds, as plain values: its common block and its
// keygroups with their velocity zones, each zone's sample found by name in
// the program's volume. Read once with the disk's tree, so that the listing,
// the export and a view can show a program without reading the disk again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace akai {

// How a zone or a sample plays its loop, in the sample header's order.
enum class LoopMode : uint8_t {
    InRelease = 0,     // loops on through the release
    UntilRelease = 1,  // loops while the key is held
    NoLoop = 2,
    ToSampleEnd = 3,  // plays to its end whatever the key does
};

struct ZoneFacts {
    int number = 0;          // 1 to 4
    std::string sampleName;  // trailing blanks trimmed
    // The sample's file index in the volume; empty when the volume holds no
    // sample of that name.
    std::optional<int> sample;
    uint8_t lowVelocity = 0;
    uint8_t highVelocity = 127;
    int8_t fineTune = 0;  // 1/256 semitone
    int8_t semitones = 0;
    int8_t loudness = 0;  // -50 to +50
    int8_t filterOffset = 0;
    int8_t pan = 0;  // -50 (left) to +50 (right)
    // Empty: as the sample's header says.
    std::optional<LoopMode> loopMode;
    bool constantPitch = false;
};

struct KeygroupFacts {
    int number = 0;  // 1 to 99
    uint8_t lowKey = 0;
    uint8_t highKey = 127;
    int8_t fineTune = 0;  // 1/256 semitone
    int8_t semitones = 0;
    uint8_t filter = 99;
    // The amplitude envelope, 0 to 99 each, in the sampler's own scale.
    uint8_t attack = 0;
    uint8_t decay = 0;
    uint8_t sustain = 99;
    uint8_t release = 0;
    // The zones in use that name a sample; an all-blank zone is left out.
    std::vector<ZoneFacts> zones;
};

struct ProgramFacts {
    std::string name;    // trailing blanks trimmed
    int blockBytes = 0;  // 150 (S1000) or 192 (S3000)
    uint8_t midiProgram = 0;
    uint8_t midiChannel = 0;  // 255: omni
    uint8_t polyphony = 0;    // voices - 1
    uint8_t lowKey = 0;       // the keys the program plays
    uint8_t highKey = 127;
    int8_t pan = 0;
    uint8_t loudness = 0;  // 0 to 99
    int8_t fineTune = 0;   // 1/256 semitone
    int8_t semitones = 0;
    std::vector<KeygroupFacts> keygroups;
};

}  // namespace akai
