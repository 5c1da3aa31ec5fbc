// A description of a small sampler disk: partitions, their volumes, and the
// programs and samples of each volume. BuildImage (ImageBuilder.h) lays it
// out in the sampler's format.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace imagewriter {

constexpr uint8_t kProgramType = 0x70;
constexpr uint8_t kSampleType = 0x73;
constexpr uint8_t kProgramTypeAlt = 0xF0;
constexpr uint8_t kSampleTypeAlt = 0xF3;

// One file of a volume: its directory entry and its bytes.
struct FileDescription {
    // ASCII, upper-cased and padded with spaces to 12 characters.
    std::string name;
    uint8_t type = kSampleType;
    std::vector<uint8_t> content;
    // The directory's size field (24 bits) when it should differ from the
    // content's length.
    std::optional<uint32_t> size;
    // The directory's position field when it should differ from where the
    // file is placed; 0 marks an entry the reader skips.
    std::optional<uint16_t> position;
};

// A loop record of a sample header, in words: it runs from at - length up to
// at, and repeats for time milliseconds (9999: until the key is released).
struct LoopDescription {
    uint32_t at = 0;
    uint32_t length = 0;
    uint16_t time = 9999;
    uint16_t fineLength = 0;
};

// The fields of a sample header that the reader uses, and the sample words.
struct SampleDescription {
    std::string name;
    uint8_t pitch = 60;
    uint8_t loopCount = 0;
    uint16_t sampleRate = 44100;
    std::vector<int16_t> words;
    // The header's word count when it should differ from words.size().
    std::optional<uint32_t> wordCount;
    // Loop records from the first on, at most eight; loopCount says how many
    // are in use, independently of them.
    std::vector<LoopDescription> loops = {};
    int8_t semitones = 0;
    int8_t fineTune = 0;  // 1/256 semitone
    // 0 loop in release, 1 loop until release, 2 no loop, 3 play to the end.
    uint8_t loopMode = 0;
};

// A sample file: the 150-byte header followed by the words, little-endian.
FileDescription MakeSample(const SampleDescription& sample, uint8_t type = kSampleType);

// A velocity zone of a keygroup; an empty sample name leaves it blank.
struct ZoneDescription {
    std::string sample;
    uint8_t lowVelocity = 0;
    uint8_t highVelocity = 127;
    int8_t fineTune = 0;  // 1/256 semitone
    int8_t semitones = 0;
    int8_t loudness = 0;
    int8_t filterOffset = 0;
    int8_t pan = 0;
    // 0 as the sample says, 1 loop in release, 2 loop until release, 3 no
    // loop, 4 play to the end.
    uint8_t loopMode = 0;
    bool constantPitch = false;
};

struct KeygroupDescription {
    uint8_t lowKey = 0;
    uint8_t highKey = 127;
    int8_t fineTune = 0;
    int8_t semitones = 0;
    uint8_t filter = 99;
    uint8_t attack = 0;
    uint8_t decay = 0;
    uint8_t sustain = 99;
    uint8_t release = 10;
    std::vector<ZoneDescription> zones;  // at most 4
    // The zones-in-use byte when it should differ from zones.size().
    std::optional<uint8_t> zonesInUse = std::nullopt;
    uint8_t blockId = 2;
};

// A program: the common block, then one block per keygroup, each of
// blockBytes (150 for an S1000, 192 for an S3000).
struct ProgramDescription {
    std::string name;
    std::vector<KeygroupDescription> keygroups;
    size_t blockBytes = 150;
    uint8_t midiProgram = 0;
    uint8_t lowKey = 0;
    uint8_t highKey = 127;
    int8_t pan = 0;
    uint8_t loudness = 80;
    int8_t fineTune = 0;
    int8_t semitones = 0;
    // The keygroup count when it should differ from keygroups.size().
    std::optional<uint8_t> keygroupCount = std::nullopt;
};

FileDescription MakeProgram(const ProgramDescription& program, uint8_t type = kProgramType);
// A program file of the common block alone, without keygroups: a file that
// shows as a program by name and that the reader does not understand.
FileDescription MakeProgram(const std::string& name, uint8_t type = kProgramType);

struct VolumeDescription {
    std::string name;
    // 1 (S1000), 3 or 7 (S3000); 0 marks an entry the reader skips.
    uint16_t type = 1;
    std::vector<FileDescription> files;  // at most 128
    // The directory's position field when it should differ from where the
    // file directory is placed; 0 marks an entry the reader skips.
    std::optional<uint16_t> position;
};

struct PartitionDescription {
    std::vector<VolumeDescription> volumes;  // at most 100
    // The size in the partition header when it should differ from the units
    // the contents take. The next partition begins that many units later.
    std::optional<uint16_t> sizeUnits;
};

struct DiskDescription {
    // Device block length; the image is padded to whole blocks.
    uint32_t blockLength = 512;
    std::vector<PartitionDescription> partitions;
    // Written where the partition after the last one would begin; none
    // leaves the table to end where the image ends.
    std::optional<uint16_t> tableEnd = 0xFFFF;
};

// The common shapes in one call: a volume with its files, a partition with
// its volumes, every other field as it comes.
inline VolumeDescription MakeVolume(std::string name, uint16_t type,
                                    std::vector<FileDescription> files)
{
    VolumeDescription volume;
    volume.name = std::move(name);
    volume.type = type;
    volume.files = std::move(files);
    return volume;
}

inline PartitionDescription MakePartition(std::vector<VolumeDescription> volumes)
{
    PartitionDescription partition;
    partition.volumes = std::move(volumes);
    return partition;
}

}  // namespace imagewriter
