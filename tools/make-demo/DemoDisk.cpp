#include "tools/make-demo/DemoDisk.h"

#include <cmath>
#include <utility>

#include "disk/AkaiLayout.h"
#include "tools/make-demo/DemoSounds.h"

namespace demo {

namespace {

using imagewriter::FileDescription;
using imagewriter::LoopDescription;
using imagewriter::MakeProgram;
using imagewriter::MakeSample;
using imagewriter::SampleDescription;

FileDescription Sample(const char* name, uint8_t pitch, uint16_t rate, std::vector<int16_t> words,
                       std::vector<LoopDescription> loops = {})
{
    const auto loopCount = static_cast<uint8_t>(loops.size());
    return MakeSample(
        SampleDescription{name, pitch, loopCount, rate, std::move(words), {}, std::move(loops)});
}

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
        MakeProgram("DEMO SYNTH"),
        MakeProgram("DEMO KIT"),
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
        MakeProgram("S1000 KIT"),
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
