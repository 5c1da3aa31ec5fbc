// Program files as the published description lays them out: a common block,
// then a block per keygroup, each with up to four velocity zones.
#include <algorithm>
#include <cstddef>

#include "tools/imagewriter/ImageBuilder.h"

namespace imagewriter {

namespace {

// The smallest block. A larger blockBytes, such as 192, leaves the extra bytes of each block zero.
constexpr size_t kBlockBytes = 150;
constexpr size_t kNameOffset = 3;
constexpr size_t kZonesOffset = 34;
// Zone z starts at 34 + 24 * z, so four zones end at byte 130, before the four pitch-tracking
// bytes at 132 to 135.
constexpr size_t kZoneBytes = 24;
constexpr size_t kPitchTrackingOffset = 132;
constexpr size_t kMaxZones = 4;

void PutName(uint8_t* p, const std::string& name)
{
    const auto codes = EncodeName(name);
    std::copy(codes.begin(), codes.end(), p);
}

// Keeps the two's-complement bits, so -50 is stored as 206.
uint8_t Byte(int8_t value)
{
    return static_cast<uint8_t>(value);
}

void PutZone(uint8_t* block, size_t z, const ZoneDescription& zone)
{
    uint8_t* p = block + kZonesOffset + kZoneBytes * z;
    PutName(p, zone.sample);
    p[12] = zone.lowVelocity;
    p[13] = zone.highVelocity;
    p[14] = Byte(zone.fineTune);
    p[15] = Byte(zone.semitones);
    p[16] = Byte(zone.loudness);
    p[17] = Byte(zone.filterOffset);
    p[18] = Byte(zone.pan);
    p[19] = zone.loopMode;
    // The constant-pitch flag is kept per zone, outside the zone's 24 bytes.
    block[kPitchTrackingOffset + z] = zone.constantPitch ? 1 : 0;
}

void PutKeygroup(uint8_t* block, const KeygroupDescription& keygroup)
{
    block[0] = keygroup.blockId;
    block[3] = keygroup.lowKey;
    block[4] = keygroup.highKey;
    block[5] = Byte(keygroup.fineTune);
    block[6] = Byte(keygroup.semitones);
    block[7] = keygroup.filter;
    block[12] = keygroup.attack;
    block[13] = keygroup.decay;
    block[14] = keygroup.sustain;
    block[15] = keygroup.release;
    // An override lets the count disagree with the zones that are actually written.
    block[31] = keygroup.zonesInUse.value_or(static_cast<uint8_t>(keygroup.zones.size()));
    // Every zone starts blank, as an empty zone is on the sampler.
    for (size_t z = 0; z < kMaxZones; ++z)
        PutName(block + kZonesOffset + kZoneBytes * z, "");
    // Zones beyond the fourth are ignored, while the count above still reflects zones.size().
    for (size_t z = 0; z < keygroup.zones.size() && z < kMaxZones; ++z)
        PutZone(block, z, keygroup.zones[z]);
}

}  // namespace

FileDescription MakeProgram(const ProgramDescription& program, uint8_t type)
{
    // A blockBytes below 150 is raised to 150, so every fixed offset fits inside the block.
    const size_t block = std::max(program.blockBytes, kBlockBytes);
    // One common block plus one block per keygroup. Two keygroups at 192 bytes give 576 bytes, and
    // keygroup k starts at 192 * (k + 1).
    std::vector<uint8_t> bytes(block * (1 + program.keygroups.size()), 0);
    bytes[0] = 1;  // the common block
    PutName(bytes.data() + kNameOffset, program.name);
    bytes[15] = program.midiProgram;
    bytes[16] = 0;   // MIDI channel 1
    bytes[17] = 15;  // 16 voices
    bytes[19] = program.lowKey;
    bytes[20] = program.highKey;
    bytes[24] = Byte(program.pan);
    bytes[25] = program.loudness;
    // The keygroupCount override is written as given, without being checked against keygroups.
    bytes[42] = program.keygroupCount.value_or(static_cast<uint8_t>(program.keygroups.size()));
    bytes[65] = Byte(program.fineTune);
    bytes[66] = Byte(program.semitones);
    for (size_t k = 0; k < program.keygroups.size(); ++k)
        PutKeygroup(bytes.data() + block * (k + 1), program.keygroups[k]);

    FileDescription file;
    file.name = program.name;
    file.type = type;
    file.content = std::move(bytes);
    return file;
}

// A single 150-byte block with no keygroups: byte 42, the keygroup count, stays 0.
FileDescription MakeProgram(const std::string& name, uint8_t type)
{
    std::vector<uint8_t> bytes(kBlockBytes, 0);
    bytes[0] = 1;  // program marker
    PutName(bytes.data() + kNameOffset, name);
    FileDescription file;
    file.name = name;
    file.type = type;
    file.content = std::move(bytes);
    return file;
}

}  // namespace imagewriter
