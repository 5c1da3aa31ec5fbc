#include "tools/make-demo/DemoDisk.h"

#include <cmath>
#include <utility>

#include "disk/AkaiLayout.h"
#include "tools/make-demo/DemoSounds.h"

namespace demo {

namespace {

using imagewriter::FileDescription;
using imagewriter::KeygroupDescription;
using imagewriter::LoopDescription;
using imagewriter::MakeProgram;
using imagewriter::MakeSample;
using imagewriter::ProgramDescription;
using imagewriter::SampleDescription;
using imagewriter::ZoneDescription;

// The sample header's loop mode of a sound that sustains while its key is
// held: it loops until the key is released, then plays on to its end.
constexpr uint8_t kLoopUntilRelease = 1;

FileDescription Sample(const char* name, uint8_t pitch, uint16_t rate, std::vector<int16_t> words,
                       std::vector<LoopDescription> loops = {})
{
    const auto loopCount = static_cast<uint8_t>(loops.size());
    SampleDescription sample{name, pitch, loopCount, rate, std::move(words), {}, std::move(loops)};
    sample.loopMode = kLoopUntilRelease;
    return MakeSample(sample);
}

// A keygroup over the keys, each zone over all velocities unless given.
KeygroupDescription Keygroup(uint8_t lowKey, uint8_t highKey, std::vector<ZoneDescription> zones,
                             uint8_t release)
{
    KeygroupDescription keygroup;
    keygroup.lowKey = lowKey;
    keygroup.highKey = highKey;
    keygroup.release = release;
    keygroup.zones = std::move(zones);
    return keygroup;
}

ZoneDescription Zone(const char* sample, int8_t pan = 0)
{
    ZoneDescription zone;
    zone.sample = sample;
    zone.pan = pan;
    return zone;
}

// A drum: its one key, played at the pitch it was sampled whatever the key,
// to its end.
KeygroupDescription Drum(uint8_t key, const char* sample)
{
    ZoneDescription zone = Zone(sample);
    zone.constantPitch = true;
    zone.loopMode = 4;  // play to the sample's end
    return Keygroup(key, key, {zone}, 20);
}

ProgramDescription Program(const char* name, size_t blockBytes, uint8_t midiProgram,
                           std::vector<KeygroupDescription> keygroups)
{
    ProgramDescription program;
    program.name = name;
    program.blockBytes = blockBytes;
    program.midiProgram = midiProgram;
    program.keygroups = std::move(keygroups);
    return program;
}

// S3000 programs have 192-byte blocks, S1000 programs 150-byte ones.
constexpr size_t kS3000Block = 192;
constexpr size_t kS1000Block = 150;
// Keys: C1, D1, F#1 (the drums of the General MIDI kit), B2, C3.
constexpr uint8_t kC1 = 36;
constexpr uint8_t kD1 = 38;
constexpr uint8_t kFSharp1 = 42;
constexpr uint8_t kB2 = 59;
constexpr uint8_t kC3 = 60;

// Loop times: until the key is released, or this many milliseconds.
constexpr uint16_t kHold = 9999;

// A loop that starts `seconds` into a sound at the rate and spans `cycles`
// whole periods of the frequency, so that its two ends meet in phase.
LoopDescription Loop(uint32_t rate, double seconds, double frequency, int cycles,
                     uint16_t time = kHold)
{
    const auto start = static_cast<uint32_t>(std::lround(seconds * rate));
    const auto length = static_cast<uint32_t>(std::lround(cycles * rate / frequency));
    return LoopDescription{start + length, length, time, 0};
}

using akai::kS1000Volume;
using akai::kS3000Volume;

}  // namespace

imagewriter::DiskDescription DemoDisk()
{
    imagewriter::VolumeDescription s3000{"DEMO S3000", kS3000Volume, {}, {}};
    s3000.files = {
        // The bass below C3, the tone from C3 up.
        MakeProgram(Program("DEMO SYNTH", kS3000Block, 0,
                            {Keygroup(0, kB2, {Zone("BASS")}, 40),
                             Keygroup(kC3, 127, {Zone("TONE C3")}, 55)}),
                    imagewriter::kProgramTypeAlt),
        // The pad as one stereo keygroup: its halves panned apart.
        MakeProgram(
            Program("DEMO PAD", kS3000Block, 1,
                    {Keygroup(0, 127, {Zone("PAD       -L", -50), Zone("PAD       -R", 50)}, 70)}),
            imagewriter::kProgramTypeAlt),
        MakeProgram(Program("DEMO KIT", kS3000Block, 2, {Drum(kC1, "KICK")}),
                    imagewriter::kProgramTypeAlt),
        // Ten periods of C3, half a second in, held while the key is down.
        Sample("TONE C3", 60, 44100, ToneC3(44100), {Loop(44100, 0.5, NoteFrequency(60), 10)}),
        // Three periods of C1, repeated for 600 ms.
        Sample("BASS", 36, 22050, Bass(22050), {Loop(22050, 0.4, NoteFrequency(36), 3, 600)}),
        Sample("KICK", 60, 44100, Kick(44100)),
        // Two cycles of the pad's 4 Hz tremolo, held.
        Sample("PAD       -L", 60, 32000, PadLeft(32000), {Loop(32000, 0.6, 4.0, 2)}),
        Sample("PAD       -R", 60, 32000, PadRight(32000), {Loop(32000, 0.6, 4.0, 2)}),
    };

    imagewriter::VolumeDescription s1000{"DEMO S1000", kS1000Volume, {}, {}};
    s1000.files = {
        MakeProgram(
            Program("S1000 KIT", kS1000Block, 0, {Drum(kD1, "SNARE"), Drum(kFSharp1, "HIHAT")})),
        Sample("SNARE", 62, 44100, Snare(44100)),
        Sample("HIHAT", 66, 44100, HiHat(44100)),
    };

    imagewriter::DiskDescription disk;
    // Padded to whole 2048-byte blocks, the image also serves as a CD-ROM;
    // the layout itself counts in 8 KB units and does not depend on it.
    disk.blockLength = 2048;
    disk.partitions.push_back({{std::move(s3000)}, {}});
    disk.partitions.push_back({{std::move(s1000)}, {}});
    return disk;
}

}  // namespace demo
