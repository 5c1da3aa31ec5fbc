#include "tests/support/SampleImages.h"

#include <map>

using namespace imagewriter;

namespace {

// Words no two samples share and none of which is 0, so the first and last
// word of a sound stand out from the silence around it.
std::vector<int16_t> Words(int count, int seed)
{
    std::vector<int16_t> words(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        int value = (i * 37 + seed * 1009) % 24000 - 12000;
        if (value == 0)
            value = seed;
        words[static_cast<size_t>(i)] = static_cast<int16_t>(value);
    }
    return words;
}

const std::map<PlayRow, KnownSample>& PlaySamples()
{
    static const std::map<PlayRow, KnownSample> samples = {
        {kTone, {"TONE        ", 44100, Words(3000, 1)}},
        {kDuoLeft, {"DUO       -L", 44100, Words(2000, 2)}},
        {kDuoRight, {"DUO       -R", 44100, Words(2000, 3)}},
        {kShortLeft, {"SHORT     -L", 22050, Words(1000, 4)}},
        {kShortRight, {"SHORT     -R", 44100, Words(1200, 5)}},
        {kLongLeft, {"LONG      -L", 22050, Words(1200, 6)}},
        {kLongRight, {"LONG      -R", 44100, Words(1000, 7)}},
        {kSlow, {"SLOW        ", 44100, Words(30 * 44100, 8)}},
    };
    return samples;
}

FileDescription Sample(const std::string& name, uint16_t rate, std::vector<int16_t> words,
                       uint8_t pitch = 60, uint8_t loops = 0,
                       std::vector<LoopDescription> records = {})
{
    SampleDescription sample;
    sample.loops = std::move(records);
    sample.name = name;
    sample.pitch = pitch;
    sample.loopCount = loops;
    sample.sampleRate = rate;
    sample.words = std::move(words);
    return MakeSample(sample);
}

VolumeDescription PlayVolume()
{
    VolumeDescription volume{"PLAY", 1, {MakeProgram("SETUP")}, {}};
    for (int row = kTone; row < kPlayRows; ++row) {
        const KnownSample& known = PlaySample(static_cast<PlayRow>(row));
        volume.files.push_back(Sample(known.name, known.rate, known.words));
    }
    return volume;
}

VolumeDescription InfoVolume()
{
    return VolumeDescription{"INFO",
                             1,
                             {MakeProgram("DRUM KIT"), Sample("KICK", 44100, Words(88200, 11)),
                              Sample("HIGH PITCH", 32000, Words(1100, 12), 188, 3),
                              Sample("NO RATE", 0, Words(500, 13), 0),
                              Sample("STRING    XX", 22050, Words(4096, 14), 127),
                              Sample("STRING    -R", 22050, Words(4096, 15), 127),
                              Sample("PAD       -L", 11025, Words(11025, 16), 24, 1),
                              Sample("PAD       -R", 11025, Words(11025, 17), 24, 1),
                              // The second loop ends past the sample's words.
                              Sample("LOOPED", 44100, Words(2000, 18), 60, 2,
                                     {{1500, 500, 9999, 0}, {5000, 10, 9999, 0}})},
                             {}};
}

}  // namespace

const KnownSample& PlaySample(PlayRow row)
{
    return PlaySamples().at(row);
}

DiskDescription SampleDisk()
{
    DiskDescription disk;
    disk.partitions = {PartitionDescription{{PlayVolume(), InfoVolume()}, {}}};
    return disk;
}

std::string WriteSampleImage(const std::filesystem::path& folder)
{
    const DiskDescription disk = SampleDisk();
    DiskImage image;
    const std::string path = (folder / "samples.img").string();
    if (!BuildImage(disk, image) || !image.WriteFile(path))
        return "";
    return path;
}
