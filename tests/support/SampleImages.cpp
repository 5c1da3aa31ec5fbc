/*
 * Describes the test disk: a "PLAY" volume of a setup program and samples of known words and
 * rates, and an "INFO" volume of a drum-kit program and samples of varied rates, pitches and
 * loops; it then builds and writes the image. Words come from a fixed formula of index and seed,
 * so PlaySample returns exactly the words the image holds and tests can compare against them.
 * Files are added in the order of the row enums, so row i of a volume is file i.
 */
#include "tests/support/SampleImages.h"

#include <algorithm>
#include <map>

using namespace imagewriter;

namespace {

// Words no two samples share and none of which is 0, so the first and last
// word of a sound stand out from the silence around it.
std::vector<int16_t> Words(int count, int seed)
{
    std::vector<int16_t> words(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The remainder is 0 to 23999, so a value is -12000 to 11999; for seed 1, word 0 is 1009 -
        // 12000 = -10991 and word 1 is 1046 - 12000 = -10954.
        int value = (i * 37 + seed * 1009) % 24000 - 12000;
        // The seed is never 0 here, so a word that comes out 0 is replaced by a value that is not
        // 0.
        if (value == 0)
            value = seed;
        words[static_cast<size_t>(i)] = static_cast<int16_t>(value);
    }
    return words;
}

const std::map<PlayRow, KnownSample>& PlaySamples()
{
    // Built once on first use and static, so the references PlaySample hands out stay valid; kSlow
    // alone is 30 * 44100 = 1323000 words.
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
    // Plain MakeSample with no type, while LongHeaderSamples passes kSampleTypeAlt.
    return MakeSample(sample);
}

// The tone below middle C, the pair from it up.
FileDescription SetupProgram()
{
    ProgramDescription program;
    program.name = "SETUP";
    KeygroupDescription tone;
    // The tone covers keys up to 59 and the pair from 60, so middle C plays the pair.
    tone.highKey = 59;
    tone.zones = {{"TONE"}};
    KeygroupDescription duo;
    duo.lowKey = 60;
    duo.zones = {ZoneDescription{"DUO       -L"}, ZoneDescription{"DUO       -R"}};
    program.keygroups = {tone, duo};
    return MakeProgram(program);
}

// A drum per keygroup: the kick, the pad as a pair, a looped sound under a
// zone whose sample the volume does not hold, and a tuned one.
FileDescription DrumKitProgram()
{
    ProgramDescription program;
    program.name = "DRUM KIT";
    program.blockBytes = 192;
    program.midiProgram = 9;
    KeygroupDescription kick;
    kick.lowKey = 36;
    kick.highKey = 47;
    kick.zones = {{"KICK"}};
    KeygroupDescription pad;
    pad.lowKey = 48;
    pad.highKey = 59;
    ZoneDescription left{"PAD       -L"};
    left.pan = -50;
    ZoneDescription right{"PAD       -R"};
    right.pan = 50;
    pad.zones = {left, right};
    KeygroupDescription looped;
    looped.lowKey = 60;
    looped.highKey = 72;
    ZoneDescription soft{"LOOPED"};
    // Velocities up to 63 play "LOOPED" and 64 and up play "SNARE", the zone whose sample the
    // volume lacks.
    soft.highVelocity = 63;
    soft.loopMode = 2;
    ZoneDescription hard{"SNARE"};
    hard.lowVelocity = 64;
    looped.zones = {soft, hard};
    KeygroupDescription high;
    high.lowKey = 73;
    high.highKey = 96;
    // With semitones -12 this keygroup sounds an octave lower than its keys.
    high.semitones = -12;
    high.fineTune = 64;
    high.zones = {{"HIGH PITCH"}};
    program.keygroups = {kick, pad, looped, high};
    // Written as kProgramTypeAlt, unlike SetupProgram, which uses MakeProgram's default type.
    return MakeProgram(program, kProgramTypeAlt);
}

VolumeDescription PlayVolume()
{
    // The program goes in first so it is row 0, kSetupProgram.
    VolumeDescription volume{"PLAY", 1, {SetupProgram()}, {}};
    // Rows from kTone up to, not including, kPlayRows are appended in enum order, so each file
    // lands on its row.
    for (int row = kTone; row < kPlayRows; ++row) {
        const KnownSample& known = PlaySample(static_cast<PlayRow>(row));
        volume.files.push_back(Sample(known.name, known.rate, known.words));
    }
    return volume;
}

VolumeDescription InfoVolume()
{
    // The files follow InfoRow's order: the program, then "KICK" as kKick and so on down to
    // "LOOPED" as kLooped.
    return VolumeDescription{"INFO",
                             1,
                             {DrumKitProgram(), Sample("KICK", 44100, Words(88200, 11)),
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

std::vector<int16_t> Interleaved(const std::vector<int16_t>& left,
                                 const std::vector<int16_t>& right)
{
    // For a left of 3 words and a right of 2 there are 3 frames and 6 values, and slot 5, the
    // missing right word, stays 0.
    const size_t frames = std::max(left.size(), right.size());
    std::vector<int16_t> stereo(2 * frames, 0);
    for (size_t i = 0; i < left.size(); ++i)
        stereo[2 * i] = left[i];
    for (size_t i = 0; i < right.size(); ++i)
        stereo[2 * i + 1] = right[i];
    return stereo;
}

const KnownSample& PlaySample(PlayRow row)
{
    // at throws std::out_of_range for kSetupProgram and kPlayRows, which have no entry.
    return PlaySamples().at(row);
}

DiskDescription SampleDisk()
{
    DiskDescription disk;
    // One partition holding "PLAY" before "INFO", the order of SampleVolumeRow.
    disk.partitions = {PartitionDescription{{PlayVolume(), InfoVolume()}, {}}};
    return disk;
}

std::string WriteSampleImage(const std::filesystem::path& folder)
{
    const DiskDescription disk = SampleDisk();
    DiskImage image;
    const std::string path = (folder / "samples.img").string();
    // Either failure gives an empty string; the build's error text is not kept.
    if (!BuildImage(disk, image) || !image.WriteFile(path))
        return "";
    return path;
}
