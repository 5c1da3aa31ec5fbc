/*
 * Checks a program file's bytes against the S1000 and S3000 block layout and copies its fields
 * into ProgramFacts. ParseProgram checks the common block's id, its keygroup count and a file size
 * that fits a block length, then reads the common fields. It hands each following block to
 * ReadKeygroup, which reads each zone in use through ReadZone. Each helper returns false with a
 * fault, prefixed by where it lies ("keygroup 2, zone 3: ..."), so the first misfit ends the read
 * with its reason.
 */
#include "disk/ProgramFile.h"

#include <optional>

#include "disk/AkaiLayout.h"
#include "disk/FileList.h"

namespace akai {

namespace {

// Common block.
constexpr uint8_t kCommonBlockId = 1;
// Offsets within the common block, whose byte 0 is kCommonBlockId; all lie below 150, so a file of
// one S1000 block holds them.
constexpr size_t kNameOffset = 3;
constexpr size_t kMidiProgramOffset = 15;
constexpr size_t kMidiChannelOffset = 16;
constexpr size_t kPolyphonyOffset = 17;
constexpr size_t kLowKeyOffset = 19;
constexpr size_t kHighKeyOffset = 20;
constexpr size_t kPanOffset = 24;
constexpr size_t kLoudnessOffset = 25;
constexpr size_t kKeygroupCountOffset = 42;
constexpr size_t kProgramFineOffset = 65;
constexpr size_t kProgramCoarseOffset = 66;

// Keygroup block.
constexpr uint8_t kKeygroupBlockId = 2;
// Offsets within a keygroup block, which begins with kKeygroupBlockId.
constexpr size_t kKeygroupLowKey = 3;
constexpr size_t kKeygroupHighKey = 4;
constexpr size_t kKeygroupFine = 5;
constexpr size_t kKeygroupCoarse = 6;
constexpr size_t kKeygroupFilter = 7;
constexpr size_t kAttack = 12;
constexpr size_t kDecay = 13;
constexpr size_t kSustain = 14;
constexpr size_t kRelease = 15;
constexpr size_t kZonesInUse = 31;
constexpr size_t kZonesOffset = 34;
constexpr size_t kZoneBytes = 24;
constexpr size_t kPitchTrackingOffset = 132;

// Velocity zone, from its start.
constexpr size_t kZoneLowVelocity = 12;
constexpr size_t kZoneHighVelocity = 13;
constexpr size_t kZoneFine = 14;
constexpr size_t kZoneCoarse = 15;
constexpr size_t kZoneLoudness = 16;
constexpr size_t kZoneFilter = 17;
constexpr size_t kZonePan = 18;
constexpr size_t kZoneLoopMode = 19;
// A zone's loop mode 0 defers to the sample; 1 to 4 are the sample's 0 to 3.
constexpr uint8_t kLastZoneLoopMode = 4;

constexpr uint8_t kHighestNote = 127;
// The highest code of the sampler's character set ("." is 40).
constexpr uint8_t kLastCharacterCode = 40;
constexpr uint8_t kSpaceCode = 10;

// The four pitch tracking bytes, 132 to 135, lie within the 150 bytes of an S1000 block.
static_assert(kPitchTrackingOffset + kMaxZones <= kS1000ProgramBlock);
// The four zones, from 34 to 34 + 24 * 4 = 130, end before the pitch tracking bytes at 132.
static_assert(kZonesOffset + kZoneBytes * kMaxZones <= kPitchTrackingOffset);

// Reinterprets a byte as two's complement: 0xFE gives -2.
int8_t Signed(uint8_t byte)
{
    return static_cast<int8_t>(byte);
}

// The 12 characters at p in ASCII, trailing blanks trimmed; empty optional
// when one of them lies outside the sampler's character set.
std::optional<std::string> NameAt(const uint8_t* p)
{
    std::string name;
    for (size_t i = 0; i < kNameLength; ++i) {
        if (p[i] > kLastCharacterCode)
            return std::nullopt;
        // Codes 0 to 9 are digits, 10 a space, 11 to 36 the letters (12 is 'B'), 37 to 40 the four
        // signs in order.
        name += p[i] <= 9    ? static_cast<char>('0' + p[i])
                : p[i] == 10 ? ' '
                : p[i] <= 36 ? static_cast<char>('A' + (p[i] - 11))
                             : "#+-."[p[i] - 37];
    }
    // An all-blank name trims to empty rather than to the npos-based substring.
    const auto end = name.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

bool AllBlank(const uint8_t* p)
{
    for (size_t i = 0; i < kNameLength; ++i) {
        if (p[i] != kSpaceCode)
            return false;
    }
    return true;
}

std::string Range(const char* what, unsigned low, unsigned high)
{
    return std::string(what) + " " + std::to_string(low) + " to " + std::to_string(high);
}

// Keys low to high: both notes, low not above high. Empty, or the fault.
std::string CheckKeys(uint8_t low, uint8_t high)
{
    // Both keys are checked before their order, so 200 to 100 is reported as lying beyond 127.
    if (low > kHighestNote || high > kHighestNote)
        return Range("keys", low, high) + " lie beyond note 127";
    if (low > high)
        return Range("keys", low, high) + " are upside down";
    return {};
}

// Reads zone z of the keygroup block at block; false with the fault.
bool ReadZone(const uint8_t* block, int z, std::optional<ZoneFacts>& zone, std::string& fault)
{
    // Zone z begins 34 + 24 * z bytes into the block: zone 2 (z = 1) at byte 58.
    const uint8_t* p = block + kZonesOffset + kZoneBytes * static_cast<size_t>(z);
    const std::string part = "zone " + std::to_string(z + 1) + ": ";
    // An all-blank name marks a zone that plays nothing.
    if (AllBlank(p))
        return true;
    const std::optional<std::string> name = NameAt(p);
    if (!name) {
        fault = part + "its sample name holds a code outside the sampler's characters";
        return false;
    }
    ZoneFacts facts;
    facts.number = z + 1;
    facts.sampleName = *name;
    facts.lowVelocity = p[kZoneLowVelocity];
    facts.highVelocity = p[kZoneHighVelocity];
    // The bytes are unsigned, so only the top of the range needs checking.
    if (facts.lowVelocity > 127 || facts.highVelocity > 127) {
        fault =
            part + Range("velocities", facts.lowVelocity, facts.highVelocity) + " lie beyond 127";
        return false;
    }
    if (facts.lowVelocity > facts.highVelocity) {
        fault =
            part + Range("velocities", facts.lowVelocity, facts.highVelocity) + " are upside down";
        return false;
    }
    facts.fineTune = Signed(p[kZoneFine]);
    facts.semitones = Signed(p[kZoneCoarse]);
    facts.loudness = Signed(p[kZoneLoudness]);
    facts.filterOffset = Signed(p[kZoneFilter]);
    facts.pan = Signed(p[kZonePan]);
    const uint8_t loop = p[kZoneLoopMode];
    if (loop > kLastZoneLoopMode) {
        fault = part + "loop mode " + std::to_string(loop) + " is not 0 to 4";
        return false;
    }
    // Zone mode 3 becomes LoopMode 2, NoLoop; mode 0 leaves loopMode empty so the sample's own
    // mode applies.
    if (loop != 0)
        facts.loopMode = static_cast<LoopMode>(loop - 1);
    // The tracking bytes are indexed from the block, not the zone: zone z's is at 132 + z.
    const uint8_t tracking = block[kPitchTrackingOffset + static_cast<size_t>(z)];
    if (tracking > 1) {
        fault = part + "pitch tracking " + std::to_string(tracking) + " is not 0 or 1";
        return false;
    }
    facts.constantPitch = tracking == 1;
    zone = std::move(facts);
    return true;
}

// Reads keygroup k from its block; false with the fault.
bool ReadKeygroup(const uint8_t* block, int k, KeygroupFacts& keygroup, std::string& fault)
{
    const std::string part = "keygroup " + std::to_string(k + 1);
    if (block[0] != kKeygroupBlockId) {
        fault = part + ": its block begins with " + std::to_string(block[0]) + ", not 2";
        return false;
    }
    keygroup.number = k + 1;
    keygroup.lowKey = block[kKeygroupLowKey];
    keygroup.highKey = block[kKeygroupHighKey];
    const std::string keys = CheckKeys(keygroup.lowKey, keygroup.highKey);
    if (!keys.empty()) {
        fault = part + ": " + keys;
        return false;
    }
    keygroup.fineTune = Signed(block[kKeygroupFine]);
    keygroup.semitones = Signed(block[kKeygroupCoarse]);
    keygroup.filter = block[kKeygroupFilter];
    keygroup.attack = block[kAttack];
    keygroup.decay = block[kDecay];
    keygroup.sustain = block[kSustain];
    keygroup.release = block[kRelease];
    // Zones beyond this count are never read, even when their bytes hold names.
    const uint8_t zones = block[kZonesInUse];
    if (zones < 1 || zones > kMaxZones) {
        fault = part + ": " + std::to_string(zones) + " velocity zones in use, not 1 to 4";
        return false;
    }
    for (int z = 0; z < zones; ++z) {
        std::optional<ZoneFacts> zone;
        std::string zoneFault;
        if (!ReadZone(block, z, zone, zoneFault)) {
            fault = part + ", " + zoneFault;
            return false;
        }
        // A blank zone is counted but not kept, so a keygroup can end with fewer zones than its
        // count, even none.
        if (zone)
            keygroup.zones.push_back(std::move(*zone));
    }
    return true;
}

// The block length that makes the file exactly 1 + keygroups blocks, the
// file type's own first; 0 when neither does.
size_t BlockLength(size_t size, int keygroups, uint8_t fileType)
{
    // The common block plus one block per keygroup: 3 keygroups make 4 blocks.
    const size_t blocks = 1 + static_cast<size_t>(keygroups);
    const size_t preferred =
        fileType == CFileList::kProgramAlt ? kS3000ProgramBlock : kS1000ProgramBlock;
    const size_t other = preferred == kS3000ProgramBlock ? kS1000ProgramBlock : kS3000ProgramBlock;
    // With 3 keygroups and type 0xF0, 768 bytes give 192 and 600 bytes give 150; any other size
    // gives 0.
    if (size == blocks * preferred)
        return preferred;
    if (size == blocks * other)
        return other;
    return 0;
}

}  // namespace

bool ParseProgram(const uint8_t* bytes, size_t size, uint8_t fileType, ProgramFacts& program,
                  std::string& reason)
{
    program = ProgramFacts{};
    // One S1000 block is the least that holds every common-block offset read below.
    if (bytes == nullptr || size < kS1000ProgramBlock) {
        reason = "it is cut short: " + std::to_string(size) + " bytes, less than one block";
        return false;
    }
    if (bytes[0] != kCommonBlockId) {
        reason = "its first block begins with " + std::to_string(bytes[0]) + ", not 1";
        return false;
    }
    // Checked before BlockLength so that the block count is never built from 0 or more than 99
    // keygroups.
    const int keygroups = bytes[kKeygroupCountOffset];
    if (keygroups < 1 || keygroups > kMaxKeygroups) {
        reason = "its keygroup count " + std::to_string(keygroups) + " is not 1 to 99";
        return false;
    }
    // Only an exact multiple fits, so the size fixes both the block length and that no byte
    // follows the last keygroup.
    const size_t block = BlockLength(size, keygroups, fileType);
    if (block == 0) {
        reason = std::to_string(size) + " bytes do not hold 1 + " + std::to_string(keygroups) +
                 " blocks of 150 or 192 bytes";
        return false;
    }
    const std::optional<std::string> name = NameAt(bytes + kNameOffset);
    if (!name) {
        reason = "its name holds a code outside the sampler's characters";
        return false;
    }
    program.name = *name;
    program.blockBytes = static_cast<int>(block);
    program.midiProgram = bytes[kMidiProgramOffset];
    program.midiChannel = bytes[kMidiChannelOffset];
    program.polyphony = bytes[kPolyphonyOffset];
    program.lowKey = bytes[kLowKeyOffset];
    program.highKey = bytes[kHighKeyOffset];
    // A fault here leaves the name and the fields read so far in program; only a keygroup fault
    // resets it below.
    const std::string keys = CheckKeys(program.lowKey, program.highKey);
    if (!keys.empty()) {
        reason = "its " + keys;
        return false;
    }
    program.pan = Signed(bytes[kPanOffset]);
    program.loudness = bytes[kLoudnessOffset];
    program.fineTune = Signed(bytes[kProgramFineOffset]);
    program.semitones = Signed(bytes[kProgramCoarseOffset]);
    // The size check above makes every keygroup block lie within the file.
    for (int k = 0; k < keygroups; ++k) {
        KeygroupFacts keygroup;
        // Keygroup k begins one block per earlier block: with 150-byte blocks, keygroup 1 (k = 0)
        // at byte 150.
        if (!ReadKeygroup(bytes + block * static_cast<size_t>(k + 1), k, keygroup, reason)) {
            // Discards the keygroups already read, so a failed parse leaves no partial program.
            program = ProgramFacts{};
            return false;
        }
        program.keygroups.push_back(std::move(keygroup));
    }
    return true;
}

}  // namespace akai
