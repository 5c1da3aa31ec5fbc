#include "tests/tools/TestDisks.h"

#include <unistd.h>

#include <cstdio>

namespace cli_test {

using namespace imagewriter;

namespace {

FileDescription Sample(const std::string& name, std::vector<int16_t> words, uint16_t rate = 44100,
                       uint8_t pitch = 60, uint8_t loops = 0)
{
    return MakeSample({name, pitch, loops, rate, std::move(words), {}});
}

}  // namespace

std::vector<int16_t> Ramp(size_t count, int start, int step)
{
    std::vector<int16_t> words(count);
    for (size_t i = 0; i < count; ++i)
        words[i] = static_cast<int16_t>(start + step * static_cast<int>(i));
    return words;
}

std::vector<int16_t> ToneWords()
{
    return Ramp(2205, -2000, 2);
}
std::vector<int16_t> PadLeftWords()
{
    return Ramp(300, 1, 1);
}
std::vector<int16_t> PadRightWords()
{
    return Ramp(500, -1, -1);
}
std::vector<int16_t> HornRightWords()
{
    return Ramp(40, 7000, -3);
}

DiskDescription MusicDisk()
{
    ProgramDescription lead;
    lead.name = "LEAD";
    KeygroupDescription keys;
    keys.zones = {ZoneDescription{"TONE"}};
    lead.keygroups = {keys};
    VolumeDescription synths{"SYNTHS", 3, {}, {}};
    synths.files = {
        MakeProgram(lead),
        Sample("TONE", ToneWords(), 22050, 48, 1),
        Sample("PAD       -L", PadLeftWords(), 32000, 60, 2),
        Sample("PAD       -R", PadRightWords(), 16000, 60, 2),
        Sample("HORN      XY", Ramp(60, 100, 5), 44100, 67),
        Sample("HORN      -R", HornRightWords(), 44100, 67),
    };
    VolumeDescription drums{"DRUMS", 3, {Sample("KICK", Ramp(1000, -1500, 3), 22050, 36)}, {}};
    VolumeDescription bSide{"B SIDE", 1, {Sample("ONE", Ramp(4, 1, 1), 8000, 72)}, {}};

    DiskDescription disk;
    disk.partitions.push_back({{synths, drums}, {}});
    disk.partitions.push_back({{bSide}, {}});
    return disk;
}

DiskDescription TrickyNamesDisk()
{
    VolumeDescription first{"DRUMS", 3, {}, {}};
    first.files = {
        Sample("KICK", Ramp(10, 1, 1)),
        Sample("KICK", Ramp(10, 2, 1)),
        Sample("AUX", Ramp(10, 3, 1)),
        Sample(".", Ramp(10, 4, 1)),
        Sample("", Ramp(10, 5, 1)),
        Sample("PAD       -L", Ramp(10, 6, 1)),
        Sample("PAD       -R", Ramp(10, 7, 1)),
        Sample("PAD.", Ramp(10, 8, 1)),
    };
    VolumeDescription second{"DRUMS", 3, {Sample("SNARE", Ramp(10, 9, 1))}, {}};
    VolumeDescription dots{"..", 3, {Sample("HAT", Ramp(10, 10, 1))}, {}};
    VolumeDescription blank{"", 3, {Sample("TOM", Ramp(10, 11, 1))}, {}};

    DiskDescription disk;
    disk.partitions.push_back({{first, second, dots, blank}, {}});
    return disk;
}

namespace {

constexpr size_t kCutWords = 20000;

}  // namespace

DiskDescription FailingDisk()
{
    VolumeDescription losses{"LOSSES", 3, {}, {}};
    SampleDescription noWords{"NOWORDS", 60, 0, 44100, Ramp(100, 0, 1), uint32_t{0}};
    FileDescription faraway = Sample("FARAWAY", Ramp(100, 0, 1));
    faraway.position = 0x7000;
    losses.files = {
        Sample("GOOD1", Ramp(100, 0, 1)),
        MakeSample(noWords),
        faraway,
        Sample("GOOD2", Ramp(100, 5, 1)),
        Sample("CUT", Ramp(kCutWords, 0, 1)),
    };
    DiskDescription disk;
    disk.partitions.push_back({{losses}, {}});
    return disk;
}

DiskDescription TunedDisk()
{
    SampleDescription flute{"FLUTE", 69, 4, 32000, Ramp(2000, -1000, 1), 3000u};
    flute.loops = {{1500, 500, 250}, {2500, 500, 9999}, {1800, 0, 9999}, {2000, 2000, 9999}};
    flute.semitones = -1;
    flute.fineTune = 64;  // +25 cents
    SampleDescription sharp{"SHARP", 60, 0, 44100, Ramp(100, 0, 1), {}};
    sharp.fineTune = 18;  // +7 cents
    VolumeDescription tuned{"TUNED", 3, {MakeSample(flute), MakeSample(sharp)}, {}};
    DiskDescription disk;
    disk.partitions.push_back({{tuned}, {}});
    return disk;
}

uint64_t CutImageSize()
{
    // Units: 0 partition header, 1 directory, 2 to 5 the four small files,
    // CUT from unit 6 on.
    return 6 * kUnitBytes + kCutWords;
}

std::vector<int16_t> DupSecondRightWords()
{
    return Ramp(30, 900, 7);
}

DiskDescription DuplicateNamesDisk()
{
    VolumeDescription dups{"DUPS", 3, {}, {}};
    dups.files = {
        Sample("DUP       -L", Ramp(20, 100, 1)),
        Sample("DUP       -R", Ramp(20, -100, -1)),
        Sample("DUP       -R", DupSecondRightWords()),
        Sample("LONELY    -L", Ramp(12, 3, 3)),
    };
    DiskDescription disk;
    disk.partitions.push_back({{dups}, {}});
    return disk;
}

std::vector<int16_t> HushLeftWords()
{
    return Ramp(50, 10, 10);
}

DiskDescription SilentRightDisk()
{
    VolumeDescription quiet{"QUIET", 3, {}, {}};
    SampleDescription silent{"HUSH      -R", 60, 0, 44100, {}, uint32_t{0}};
    quiet.files = {Sample("HUSH      -L", HushLeftWords()), MakeSample(silent)};
    DiskDescription disk;
    disk.partitions.push_back({{quiet}, {}});
    return disk;
}

DiskDescription OddVolumeDisk(bool oddFirst)
{
    VolumeDescription keys{"KEYS", 3, {Sample("PIANO", Ramp(10, 1, 1))}, {}};
    VolumeDescription odd{"ODD", 5, {Sample("STRANGE", Ramp(10, 2, 1))}, {}};
    VolumeDescription bass{"BASS", 1, {Sample("SUB", Ramp(10, 3, 1))}, {}};
    DiskDescription disk;
    disk.partitions.push_back({oddFirst ? std::vector<VolumeDescription>{odd, keys}
                                        : std::vector<VolumeDescription>{keys, odd},
                               {}});
    disk.partitions.push_back({{bass}, {}});
    return disk;
}

DiskDescription UnreadableVolumeDisk()
{
    VolumeDescription keys{"KEYS", 3, {Sample("PIANO", Ramp(10, 1, 1))}, {}};
    VolumeDescription far{"FAR", 3, {Sample("LOST", Ramp(10, 2, 1))}, uint16_t{0x7000}};
    DiskDescription disk;
    disk.partitions.push_back({{keys, far}, {}});
    return disk;
}

DiskDescription ManySamplesDisk(int volumes)
{
    DiskDescription disk;
    disk.partitions.emplace_back();
    for (int v = 1; v <= volumes; ++v) {
        VolumeDescription volume{"V" + std::to_string(v), 3, {}, {}};
        for (int s = 0; s < 100; ++s) {
            char name[8];
            std::snprintf(name, sizeof name, "S%03d", s);
            volume.files.push_back(Sample(name, Ramp(10, s, 1)));
        }
        disk.partitions.back().volumes.push_back(std::move(volume));
    }
    return disk;
}

DiskDescription BigKickDisk(size_t words)
{
    VolumeDescription drums{"DRUMS", 3, {}, {}};
    drums.files = {Sample("KICK", Ramp(words, -3000, 1)), Sample("HAT", Ramp(10, 1, 1))};
    DiskDescription disk;
    disk.partitions.push_back({{drums}, {}});
    return disk;
}

uint64_t WriteDisk(const DiskDescription& disk, const std::string& path,
                   std::optional<uint64_t> cutTo)
{
    DiskImage image;
    if (!BuildImage(disk, image) || !image.WriteFile(path))
        return 0;
    if (cutTo) {
        if (truncate(path.c_str(), static_cast<off_t>(*cutTo)) != 0)
            return 0;
        return *cutTo;
    }
    return image.size;
}

}  // namespace cli_test
