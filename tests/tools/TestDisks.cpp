/*
 * Builds the disk descriptions that the command-line tests read, and writes them as image files.
 * Every sample's words are an arithmetic ramp, so a reader can rebuild any sample's expected
 * contents with the word functions the header declares, and each ramp starts at a value that tells
 * the sample apart. Each disk function gathers samples and programs into volumes, and volumes into
 * partitions of a DiskDescription. WriteDisk hands the finished description to BuildImage, writes
 * the image and can cut it short.
 */
#include "tests/tools/TestDisks.h"

#include <unistd.h>

#include <cstdio>

namespace cli_test {

using namespace imagewriter;

namespace {

// Fills in 44100 Hz, pitch 60 and loops 0 when not given. The trailing empty field is the slot
// where FailingDisk, SilentRightDisk and TunedDisk put a word count for the header to claim.
FileDescription Sample(const std::string& name, std::vector<int16_t> words, uint16_t rate = 44100,
                       uint8_t pitch = 60, uint8_t loops = 0)
{
    return MakeSample({name, pitch, loops, rate, std::move(words), {}});
}

}  // namespace

// Word i is start + step * i, narrowed to int16_t; for example, Ramp(4, 1, 1) gives 1, 2, 3, 4 and
// Ramp(3, 7000, -3) gives 7000, 6997, 6994.
std::vector<int16_t> Ramp(size_t count, int start, int step)
{
    std::vector<int16_t> words(count);
    for (size_t i = 0; i < count; ++i)
        words[i] = static_cast<int16_t>(start + step * static_cast<int>(i));
    return words;
}

std::vector<int16_t> ToneWords()
{
    // 2205 words from -2000 up to 2408; at TONE's 22050 Hz that is a tenth of a second.
    return Ramp(2205, -2000, 2);
}
std::vector<int16_t> PadLeftWords()
{
    return Ramp(300, 1, 1);
}
std::vector<int16_t> PadRightWords()
{
    // From -1 down to -500, the mirror of PadLeftWords but 200 words longer, so the two halves
    // differ in length as well as in rate.
    return Ramp(500, -1, -1);
}
std::vector<int16_t> HornRightWords()
{
    // 40 words from 7000 down to 6883.
    return Ramp(40, 7000, -3);
}

DiskDescription MusicDisk()
{
    ProgramDescription lead;
    lead.name = "LEAD";
    KeygroupDescription keys;
    keys.zones = {ZoneDescription{"TONE"}};
    lead.keygroups = {keys};
    // The second field is the volume type: 3 here gives the S3000 volume the header describes, and
    // 1 on B SIDE gives the S1000 one.
    VolumeDescription synths{"SYNTHS", 3, {}, {}};
    // Each pair name is a stem padded with blanks to ten characters, followed by -L or -R; HORN XY
    // has the same ten-character start as HORN -R but carries no suffix.
    synths.files = {
        MakeProgram(lead),
        Sample("TONE", ToneWords(), 22050, 48, 1),
        Sample("PAD       -L", PadLeftWords(), 32000, 60, 2),
        Sample("PAD       -R", PadRightWords(), 16000, 60, 2),
        Sample("HORN      XY", Ramp(60, 100, 5), 44100, 67),
        Sample("HORN      -R", HornRightWords(), 44100, 67),
    };
    // KICK runs from -1500 to 1497 in steps of 3.
    VolumeDescription drums{"DRUMS", 3, {Sample("KICK", Ramp(1000, -1500, 3), 22050, 36)}, {}};
    VolumeDescription bSide{"B SIDE", 1, {Sample("ONE", Ramp(4, 1, 1), 8000, 72)}, {}};

    DiskDescription disk;
    // The first partition holds two volumes and the second holds one; each push_back adds a
    // partition, so the order here is the partition order.
    disk.partitions.push_back({{synths, drums}, {}});
    disk.partitions.push_back({{bSide}, {}});
    return disk;
}

DiskDescription TrickyNamesDisk()
{
    VolumeDescription first{"DRUMS", 3, {}, {}};
    // The two KICKs differ only in their first word (1 against 2), and every sample here starts
    // one higher than the one before, so a test can tell which file ended up under which exported
    // name.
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
    // A second volume with the same name DRUMS; its samples and the two below start at 9, 10 and
    // 11, continuing the run above.
    VolumeDescription second{"DRUMS", 3, {Sample("SNARE", Ramp(10, 9, 1))}, {}};
    VolumeDescription dots{"..", 3, {Sample("HAT", Ramp(10, 10, 1))}, {}};
    VolumeDescription blank{"", 3, {Sample("TOM", Ramp(10, 11, 1))}, {}};

    DiskDescription disk;
    disk.partitions.push_back({{first, second, dots, blank}, {}});
    return disk;
}

std::vector<int16_t> DeviceNameWords(int index)
{
    // Sample i starts at 100 * i; for example, index 3 gives 300 to 309.
    return Ramp(10, 100 * index, 1);
}

DiskDescription DeviceNamesDisk()
{
    // 21 names, read in order, so they take the indices 0 to 20.
    static const char* const kNames[] = {
        "NUL.KICK", "COM1.A",       "LPT9.LOOP",    "PRN.1",  "AUX.WAV",   "CON.DRUMS", "COM9.B",
        "LPT1.C",   "NUL .SNARE",   "AUX",          "CON",    "NUL",       "COM4",      "LPT2.",
        "PRN.A.B",  "COM1.PAD  -L", "COM1.PAD  -R", "COM0.A", "NULL.KICK", "KICK.NUL",  "CONSOLE",
    };
    VolumeDescription drums{"NUL.DRUMS", 3, {}, {}};
    int index = 0;
    for (const char* name : kNames)
        drums.files.push_back(Sample(name, DeviceNameWords(index++)));
    // After the loop, index is 21, so PRN holds 2100 to 2109.
    VolumeDescription aux{"AUX", 3, {Sample("PRN", DeviceNameWords(index))}, {}};
    DiskDescription disk;
    disk.partitions.push_back({{drums, aux}, {}});
    return disk;
}

namespace {

// Used both as CUT's word count and, in CutImageSize, as a byte count.
constexpr size_t kCutWords = 20000;

}  // namespace

DiskDescription FailingDisk()
{
    VolumeDescription losses{"LOSSES", 3, {}, {}};
    // The sixth field makes the header claim zero words, although 100 words are given.
    SampleDescription noWords{"NOWORDS", 60, 0, 44100, Ramp(100, 0, 1), uint32_t{0}};
    FileDescription faraway = Sample("FARAWAY", Ramp(100, 0, 1));
    // Moves FARAWAY's directory entry to a position past the end of the image.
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
    // Pitch 69, four loops, 32000 Hz and 2000 words; the header claims 3000 words.
    SampleDescription flute{"FLUTE", 69, 4, 32000, Ramp(2000, -1000, 1), 3000u};
    // Each loop is {end, length, time}: 1000-1499 timed; a loop ending at 2500, past the 2000
    // words; a loop of length 0; and 0-1999, covering every word.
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

namespace {

// The two program block sizes; Program tells them apart by value alone.
constexpr size_t kS1000Block = 150;
constexpr size_t kS3000Block = 192;

// SINE: root C3, a semitone and 64/256 up, loops words 300-399 until the key
// is released. DRUM: root C1, no loop, plays to its end. STR -L/-R: a pair,
// root C2, loops words 300-499 on through the release.
std::vector<FileDescription> Samples()
{
    // A loop of {400, 100} ends at word 400 and is 100 long, which gives the 300-399 named in the
    // comment above.
    SampleDescription sine{"SINE", 60, 1, 44100, Ramp(1000, 0, 3), {}, {{400, 100}}};
    sine.semitones = 1;
    sine.fineTune = 64;
    sine.loopMode = 1;
    SampleDescription drum{"DRUM", 36, 0, 22050, Ramp(500, 5, 1), {}};
    drum.loopMode = 3;
    SampleDescription left{"STR       -L", 48, 1, 32000, Ramp(800, 1, 2), {}, {{500, 200}}};
    // Copying left keeps the root, rate and loop of the pair the same; only the name and the words
    // change, to -1, -3, -5, and so on.
    SampleDescription right = left;
    right.name = "STR       -R";
    right.words = Ramp(800, -1, -2);
    return {MakeSample(sine), MakeSample(drum), MakeSample(left), MakeSample(right)};
}

// By default a zone spans every velocity from 0 to 127.
ZoneDescription Zone(const char* sample, uint8_t low = 0, uint8_t high = 127)
{
    ZoneDescription zone;
    zone.sample = sample;
    zone.lowVelocity = low;
    zone.highVelocity = high;
    return zone;
}

KeygroupDescription Keys(uint8_t low, uint8_t high, std::vector<ZoneDescription> zones)
{
    KeygroupDescription keygroup;
    keygroup.lowKey = low;
    keygroup.highKey = high;
    keygroup.zones = std::move(zones);
    return keygroup;
}

FileDescription Program(const char* name, size_t block, std::vector<KeygroupDescription> groups,
                        int8_t semitones = 0)
{
    ProgramDescription program;
    program.name = name;
    program.blockBytes = block;
    program.keygroups = std::move(groups);
    program.semitones = semitones;
    // Only kS3000Block selects kProgramTypeAlt; every other block size, kS1000Block included,
    // keeps kProgramType.
    return MakeProgram(program, block == kS3000Block ? kProgramTypeAlt : kProgramType);
}

}  // namespace

DiskDescription ProgramsDisk()
{
    ZoneDescription oneZone = Zone("SINE");
    oneZone.semitones = -1;
    oneZone.fineTune = -64;
    KeygroupDescription one = Keys(48, 72, {oneZone});
    one.fineTune = 32;

    // The two zones split the velocities at 63/64, so each velocity falls into exactly one of
    // them.
    ZoneDescription noLoop = Zone("SINE", 0, 63);
    noLoop.loopMode = 3;
    ZoneDescription drum = Zone("DRUM", 64, 127);
    drum.constantPitch = true;
    drum.semitones = -3;

    std::vector<ZoneDescription> four = {Zone("SINE", 0, 31), Zone("SINE", 32, 63),
                                         Zone("SINE", 64, 95), Zone("SINE", 96, 127)};
    // Zone z gets loop mode z + 1, so the four zones cover modes 1 to 4 in velocity order.
    for (uint8_t z = 0; z < 4; ++z)
        four[z].loopMode = static_cast<uint8_t>(z + 1);
    four[3].fineTune = -128;

    ZoneDescription left = Zone("STR       -L");
    left.pan = -50;
    ZoneDescription right = Zone("STR       -R");
    right.pan = 50;
    ZoneDescription lone = Zone("STR       -R");
    lone.pan = 20;

    // The samples come first in the volume, with the programs appended after them.
    VolumeDescription volume = MakeVolume("PROGS", 3, Samples());
    volume.files.push_back(Program("ONE ZONE", kS1000Block, {one}, 2));
    volume.files.push_back(Program("TWO ZONES", kS3000Block, {Keys(0, 127, {noLoop, drum})}));
    volume.files.push_back(Program("FOUR ZONES", kS3000Block, {Keys(36, 84, four)}));
    volume.files.push_back(Program("PAIR", kS1000Block, {Keys(0, 127, {left, right})}));
    volume.files.push_back(Program("LONE HALF", kS3000Block, {Keys(0, 127, {lone})}));
    // Keys 0-59 play DRUM; keys 60-127 name GHOST, which Samples() never makes.
    volume.files.push_back(Program("MISSING", kS1000Block,
                                   {Keys(0, 59, {Zone("DRUM")}), Keys(60, 127, {Zone("GHOST")})}));
    DiskDescription disk;
    disk.partitions = {MakePartition({volume})};
    return disk;
}

// kCutWords is used here as bytes: CUT's 20000 16-bit words fill 40000 bytes, so the image ends
// 20000 bytes, halfway, into them.
uint64_t CutImageSize()
{
    // Units: 0 partition header, 1 directory, 2 to 5 the four small files,
    // CUT from unit 6 on.
    return 6 * kUnitBytes + kCutWords;
}

std::vector<int16_t> DupSecondRightWords()
{
    // 30 words from 900 up to 1103, apart from both the DUP -R that comes before and the DUP -L.
    return Ramp(30, 900, 7);
}

DiskDescription DuplicateNamesDisk()
{
    VolumeDescription dups{"DUPS", 3, {}, {}};
    // The left half runs 100 to 119; the first right half runs -100 down to -119.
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
    // No words, and a claimed count of zero.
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
    // Only the order of KEYS and ODD (type 5) changes with oddFirst; the BASS partition stays the
    // same.
    disk.partitions.push_back({oddFirst ? std::vector<VolumeDescription>{odd, keys}
                                        : std::vector<VolumeDescription>{keys, odd},
                               {}});
    disk.partitions.push_back({{bass}, {}});
    return disk;
}

DiskDescription UnreadableVolumeDisk()
{
    VolumeDescription keys{"KEYS", 3, {Sample("PIANO", Ramp(10, 1, 1))}, {}};
    // The fourth field, left empty on every other volume, places FAR's file directory at a
    // position past the image's end.
    VolumeDescription far{"FAR", 3, {Sample("LOST", Ramp(10, 2, 1))}, uint16_t{0x7000}};
    DiskDescription disk;
    disk.partitions.push_back({{keys, far}, {}});
    return disk;
}

DiskDescription ManySamplesDisk(int volumes)
{
    DiskDescription disk;
    // A single partition, which receives every volume through back().
    disk.partitions.emplace_back();
    for (int v = 1; v <= volumes; ++v) {
        VolumeDescription volume{"V" + std::to_string(v), 3, {}, {}};
        for (int s = 0; s < 100; ++s) {
            // With s below 100, "S%03d" takes four characters plus the terminator, giving S000 to
            // S099.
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
    // KICK starts at -3000 and climbs by 1 for each word, so its last word is -3001 + words.
    drums.files = {Sample("KICK", Ramp(words, -3000, 1)), Sample("HAT", Ramp(10, 1, 1))};
    DiskDescription disk;
    disk.partitions.push_back({{drums}, {}});
    return disk;
}

uint64_t WriteDisk(const DiskDescription& disk, const std::string& path,
                   std::optional<uint64_t> cutTo)
{
    DiskImage image;
    // A failure to build or to write both return 0, which the caller treats as failure.
    if (!BuildImage(disk, image) || !image.WriteFile(path))
        return 0;
    if (cutTo) {
        // POSIX truncate also lengthens the file with zero bytes when cutTo exceeds the image
        // size.
        if (truncate(path.c_str(), static_cast<off_t>(*cutTo)) != 0)
            return 0;
        return *cutTo;
    }
    return image.size;
}

}  // namespace cli_test
