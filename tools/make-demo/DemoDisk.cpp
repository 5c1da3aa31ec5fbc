#include "tools/make-demo/DemoDisk.h"

#include <utility>

#include "tools/make-demo/DemoSounds.h"

namespace demo {

namespace {

using imagewriter::FileDescription;
using imagewriter::MakeProgram;
using imagewriter::MakeSample;
using imagewriter::SampleDescription;

FileDescription Sample(const char* name, uint8_t pitch, uint8_t loops, uint16_t rate,
                       std::vector<int16_t> words)
{
    return MakeSample(SampleDescription{name, pitch, loops, rate, std::move(words), {}});
}

// Volume types as the sampler writes them.
constexpr uint16_t kS1000Volume = 1;
constexpr uint16_t kS3000Volume = 3;

}  // namespace

imagewriter::DiskDescription DemoDisk()
{
    imagewriter::VolumeDescription s3000{"DEMO S3000", kS3000Volume, {}, {}};
    s3000.files = {
        MakeProgram("DEMO SYNTH"),
        MakeProgram("DEMO KIT"),
        Sample("TONE C3", 60, 1, 44100, ToneC3(44100)),
        Sample("BASS", 36, 0, 22050, Bass(22050)),
        Sample("KICK", 60, 0, 44100, Kick(44100)),
        Sample("PAD       -L", 60, 1, 32000, PadLeft(32000)),
        Sample("PAD       -R", 60, 1, 32000, PadRight(32000)),
    };

    imagewriter::VolumeDescription s1000{"DEMO S1000", kS1000Volume, {}, {}};
    s1000.files = {
        MakeProgram("S1000 KIT"),
        Sample("SNARE", 62, 0, 44100, Snare(44100)),
        Sample("HIHAT", 66, 0, 44100, HiHat(44100)),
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
