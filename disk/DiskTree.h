// What a sampler disk holds, read once through the disk model into plain
// data: partitions, their volumes, and the programs and samples of each, with
// the stereo pairs as the disk model finds them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "disk/FileLocation.h"
#include "disk/Outcome.h"
#include "disk/ProgramFacts.h"

class CAkaiDisk;

namespace akai {

// A loop that an export keeps: in use, and within the words the file holds.
struct LoopFacts {
    int number = 0;      // 1 to 8, its place among the header's loops
    uint32_t first = 0;  // its first and last word
    uint32_t last = 0;
    bool hold = false;          // repeats until the key is released
    uint16_t milliseconds = 0;  // else how long it repeats
};

struct HeaderFacts {
    uint16_t sampleRate = 0;
    uint32_t wordCount = 0;
    uint8_t pitch = 0;
    uint8_t loopCount = 0;
    int8_t semitones = 0;
    int8_t fineTune = 0;  // 1/256 semitone (see Tuning.h)
    std::vector<LoopFacts> loops = {};
    // Empty when the header's byte is none of the four modes.
    std::optional<LoopMode> loopMode = std::nullopt;
    // The play start and end markers, in words.
    uint32_t playStart = 0;
    uint32_t playEnd = 0;
};

struct FileNode {
    int index = 0;
    std::string name;  // the 12 characters of the directory
    bool isSample = false;
    int32_t size = 0;
    // Where it lies on the device, so that it is read without its directory;
    // unset when its first block does not fit a block address.
    std::optional<FileLocation> location;
    // For a sample that is half of a stereo pair: the file indices of the
    // left and the right channel (one of them is this file).
    std::optional<std::pair<int, int>> pair;
    // Read only when asked for; failure says why it could not be.
    std::optional<HeaderFacts> header;
    std::string headerFailure;
    // For a program, read with the headers: what it holds, or why not
    // ("not understood: ..." or "cannot be read: ...").
    std::optional<ProgramFacts> program;
    std::string programFailure;
};

struct VolumeNode {
    int index = 0;
    std::string name;  // 12 characters
    uint16_t type = 0;
    std::vector<FileNode> files;
    // Set when the file directory could not be read.
    std::string failure;
};

struct PartitionNode {
    int index = 0;
    std::string name;  // "a" to "z"
    std::vector<VolumeNode> volumes;
    std::string failure;
};

struct DiskTree {
    std::vector<PartitionNode> partitions;
};

// The volume's file of that directory index, or null.
const FileNode* FindFile(const VolumeNode& volume, int index);
// Whether the file is a half of a pair whose both halves the volume holds:
// the pair an export writes as one stereo file.
bool IsOwnPair(const VolumeNode& volume, const FileNode& file);

// The disk of the opened device. withHeaders reads each sample's header and
// each program too, with each zone's sample found in the program's volume.
// Every volume entry is in the tree; only those of a sampler type have their
// files read. Failed, with the reason, when the device holds no sampler
// disk: no partition table, a first partition without volumes, or no volume
// of a sampler type anywhere.
Outcome ReadDiskTree(CAkaiDisk& disk, bool withHeaders, DiskTree& tree);

// Reads the disk model's current file as a program, each zone's sample
// found among files (its volume's). False, with "not understood: ..." or
// "cannot be read: ..." in failure, when it is not a program to trust.
bool ReadProgram(CAkaiDisk& disk, const std::vector<FileNode>& files, ProgramFacts& program,
                 std::string& failure);

// The volume the disk model is on, as the volume of that index: its files
// read from its directory, with their pairs and, withHeaders, each sample's
// header facts and each program read whole (a header or program that cannot
// be read leaves its reason in the file). Failed with the reason when the
// directory cannot be read.
Outcome ReadCurrentVolume(CAkaiDisk& disk, int volume, bool withHeaders, VolumeNode& node);

// The sense message of the last command when it failed, else the fallback.
std::string LastFailure(CAkaiDisk& disk, const std::string& fallback);

// "S1000" for type 1, "S3000" for 3 and 7, else "type N".
std::string VolumeFamily(uint16_t type);
// A note number by name from the sampler's table: 60 is "C3", 24 "C-0".
std::string NoteName(int note);
// Sets each zone's sample: the first sample of the volume whose name, with
// trailing blanks trimmed, is the zone's; none when there is no such sample.
void FindZoneSamples(ProgramFacts& program, const std::vector<FileNode>& files);
// A name with its trailing spaces trimmed.
std::string Trimmed(const std::string& name);

}  // namespace akai
