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
    int8_t cents = 0;
};

// A sample file: the 150-byte header followed by the words, little-endian.
FileDescription MakeSample(const SampleDescription& sample, uint8_t type = kSampleType);
// A program file; its contents are not read by the system, only its name.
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
