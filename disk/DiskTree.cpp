#include "disk/DiskTree.h"

#include "disk/AkaiDisk.h"

#include <algorithm>

#include "disk/AkaiLayout.h"
#include "disk/NoteNames.h"
#include "disk/ProgramFile.h"

namespace akai {

namespace {

std::string NameOrEmpty(const char* name)
{
    return name != nullptr ? std::string(name) : std::string();
}

// Reads every sample's pairing by walking the cursor, as the window and the
// export decide it; nothing is read from the disk here.
void FindPairs(CAkaiDisk& disk, VolumeNode& volume)
{
    for (FileNode& file : volume.files) {
        if (!file.isSample || !disk.m_files.Select(file.index) || !disk.IsStereoSample())
            continue;
        disk.SelectLeftChannel();
        const int left = disk.m_files.GetIndex();
        disk.SelectRightChannel();
        const int right = disk.m_files.GetIndex();
        file.pair = std::make_pair(left, right);
    }
}

// The header's facts, with the loops an export of the file keeps: those that
// lie within its words, the header's claim as far as the file holds them.
HeaderFacts FactsOf(const SampleHeader& header, int32_t fileSize)
{
    const uint32_t bytes = fileSize > 0 ? static_cast<uint32_t>(fileSize) : 0;
    const uint32_t held =
        bytes > akai::kSampleDataOffset ? (bytes - akai::kSampleDataOffset) / 2 : 0;
    const uint32_t words = std::min(header.wordCount(), held);
    HeaderFacts facts{header.sampleRate(),
                      header.wordCount(),
                      header.pitch(),
                      header.loopCount(),
                      header.semitones(),
                      header.fineTune(),
                      {}};
    if (header.loopMode() <= static_cast<uint8_t>(LoopMode::ToSampleEnd))
        facts.loopMode = static_cast<LoopMode>(header.loopMode());
    facts.playStart = header.start();
    facts.playEnd = header.end();
    for (int k = 0; k < SampleHeader::kMaxLoops; ++k) {
        if (!header.loopUsable(k, words))
            continue;
        const SampleHeader::Loop loop = header.loop(k);
        facts.loops.push_back(
            {k + 1, loop.at - loop.length, loop.at - 1, loop.IsHold(), loop.time});
    }
    return facts;
}

void ReadHeaders(CAkaiDisk& disk, VolumeNode& volume)
{
    for (FileNode& file : volume.files) {
        if (!file.isSample || !disk.m_files.Select(file.index))
            continue;
        SampleHeader header{};
        if (!disk.ReadSampleHeader(&header)) {
            file.headerFailure = LastFailure(disk, "the header cannot be read");
            continue;
        }
        file.header = FactsOf(header, file.size);
    }
}

// Each program of the volume read whole and checked.
void ReadPrograms(CAkaiDisk& disk, VolumeNode& volume)
{
    for (FileNode& file : volume.files) {
        if (file.isSample || !disk.m_files.Select(file.index))
            continue;
        ProgramFacts program;
        if (ReadProgram(disk, volume.files, program, file.programFailure))
            file.program = std::move(program);
    }
}

// The disk model's file of that index as a node; the cursor rests on it.
FileNode ListedFile(CAkaiDisk& disk, int index)
{
    FileNode file;
    disk.m_files.Select(index);
    file.index = index;
    file.name = NameOrEmpty(disk.m_files.GetName());
    file.isSample = disk.m_files.IsSample() != 0;
    file.size = disk.m_files.GetSize();
    akai::FileLocation location;
    if (disk.LocateCurrentFile(location))
        file.location = location;
    return file;
}

void ReadFiles(CAkaiDisk& disk, VolumeNode& volume)
{
    const int count = disk.ReadFiles();
    if (count == 0 && disk.m_lastStatus != 0) {
        volume.failure = LastFailure(disk, "the file directory cannot be read");
        return;
    }
    for (int f = 0; f < count && disk.m_files.Select(f); ++f)
        volume.files.push_back(ListedFile(disk, f));
}

// Why the disk is not taken for a sampler disk.
std::string NotSamplerReason(const DiskTree& tree)
{
    const PartitionNode& first = tree.partitions.front();
    if (first.volumes.empty())
        return "its first partition holds no volume";
    return "none of its volumes is of a sampler type (the first has type " +
           std::to_string(first.volumes.front().type) + ")";
}

// Whether any volume of the tree is one the sampler wrote.
bool HasSamplerVolume(const DiskTree& tree)
{
    for (const PartitionNode& partition : tree.partitions) {
        for (const VolumeNode& volume : partition.volumes) {
            if (akai::IsAcceptedVolumeType(volume.type))
                return true;
        }
    }
    return false;
}

}  // namespace

const FileNode* FindFile(const VolumeNode& volume, int index)
{
    for (const FileNode& file : volume.files) {
        if (file.index == index)
            return &file;
    }
    return nullptr;
}

bool IsOwnPair(const VolumeNode& volume, const FileNode& file)
{
    return file.pair && (file.pair->first == file.index || file.pair->second == file.index) &&
           file.pair->first != file.pair->second && FindFile(volume, file.pair->first) != nullptr &&
           FindFile(volume, file.pair->second) != nullptr;
}

std::string LastFailure(CAkaiDisk& disk, const std::string& fallback)
{
    if (disk.m_lastStatus == 0)
        return fallback;
    return disk.GetSenseText();
}

Outcome ReadDiskTree(CAkaiDisk& disk, bool withHeaders, DiskTree& tree)
{
    tree = DiskTree{};
    const int partitions = disk.ReadPartitions();
    if (partitions == 0) {
        return Outcome::Failed(disk.m_lastStatus != 0 ? LastFailure(disk, "")
                                                      : "it holds no sampler partition table");
    }
    for (int p = 0; p < partitions && disk.m_partitions.Select(p); ++p) {
        PartitionNode partition;
        partition.index = p;
        partition.name = NameOrEmpty(disk.m_partitions.GetName());
        const int volumes = disk.ReadVolumes();
        if (volumes == 0 && disk.m_lastStatus != 0)
            partition.failure = LastFailure(disk, "the volume directory cannot be read");
        // The first partition must hold a volume for this to be a sampler
        // disk; a partition table alone is too easily found in other data.
        if (p == 0 && partition.failure.empty() && volumes == 0) {
            tree.partitions.push_back(std::move(partition));
            return Outcome::Failed(NotSamplerReason(tree));
        }
        for (int v = 0; v < volumes; ++v) {
            if (!disk.m_volumes.Select(v))
                break;
            VolumeNode volume;
            volume.index = v;
            volume.name = NameOrEmpty(disk.m_volumes.GetName());
            volume.type = disk.m_volumes.GetType();
            // An entry of another type has no file directory of a known
            // layout: it is listed, but nothing is read from it.
            if (akai::IsAcceptedVolumeType(volume.type)) {
                ReadFiles(disk, volume);
                FindPairs(disk, volume);
                if (withHeaders) {
                    ReadHeaders(disk, volume);
                    ReadPrograms(disk, volume);
                }
            }
            partition.volumes.push_back(std::move(volume));
        }
        tree.partitions.push_back(std::move(partition));
    }
    // Volumes of other types never block the sampler's own, wherever they
    // stand; a disk without any sampler volume is not a sampler disk.
    if (!HasSamplerVolume(tree) && tree.partitions.front().failure.empty())
        return Outcome::Failed(NotSamplerReason(tree));
    return Outcome::Done();
}

bool ReadProgram(CAkaiDisk& disk, const std::vector<FileNode>& files, ProgramFacts& program,
                 std::string& failure)
{
    program = ProgramFacts{};
    // A file longer than any program is refused before anything of it is
    // read.
    const int32_t claimed = disk.m_files.GetSize();
    const size_t size = claimed > 0 ? static_cast<size_t>(claimed) : 0;
    if (size > kLargestProgram) {
        failure = "not understood: " + std::to_string(size) + " bytes, more than any program holds";
        return false;
    }
    std::vector<uint8_t> bytes;
    if (!disk.ReadProgramFile(bytes)) {
        failure = "cannot be read: " + LastFailure(disk, "the file cannot be read");
        return false;
    }
    std::string reason;
    if (!ParseProgram(bytes.data(), bytes.size(), disk.m_files.GetType(), program, reason)) {
        failure = "not understood: " + reason;
        return false;
    }
    FindZoneSamples(program, files);
    failure.clear();
    return true;
}

Outcome ReadCurrentVolume(CAkaiDisk& disk, int volume, bool withHeaders, VolumeNode& node)
{
    node = VolumeNode{};
    node.index = volume;
    node.name = NameOrEmpty(disk.m_volumes.GetName());
    node.type = disk.m_volumes.GetType();
    ReadFiles(disk, node);
    if (!node.failure.empty())
        return Outcome::Failed(node.failure);
    FindPairs(disk, node);
    if (withHeaders) {
        ReadHeaders(disk, node);
        ReadPrograms(disk, node);
    }
    return Outcome::Done();
}

std::string VolumeFamily(uint16_t type)
{
    switch (type) {
    case akai::kS1000Volume:
        return "S1000";
    case akai::kS3000Volume:
    case akai::kS3000VolumeAlt:
        return "S3000";
    default:
        return "type " + std::to_string(type);
    }
}

std::string NoteName(int note)
{
    const char* cell = NoteNames + (note & 0x7F) * kNoteNameWidth;
    return Trimmed(std::string(cell, kNoteNameWidth));
}

void FindZoneSamples(ProgramFacts& program, const std::vector<FileNode>& files)
{
    for (KeygroupFacts& keygroup : program.keygroups) {
        for (ZoneFacts& zone : keygroup.zones) {
            zone.sample.reset();
            for (const FileNode& file : files) {
                if (file.isSample && Trimmed(file.name) == zone.sampleName) {
                    zone.sample = file.index;
                    break;
                }
            }
        }
    }
}

std::string Trimmed(const std::string& name)
{
    const auto end = name.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

}  // namespace akai
