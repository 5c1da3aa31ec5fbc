// Writes the fuzz target's starting inputs: small but complete disks built
// by the image writer, behind the control bytes that choose their block
// length.
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "fuzz/SeedFile.h"
#include "tools/imagewriter/ImageBuilder.h"

namespace {

using namespace imagewriter;

// Each call gives a plain ramp, i * step. Different steps and lengths (300 words by 3, 500 by -3,
// 200 by 7, 10 by 1) keep every sample's data distinct.
std::vector<int16_t> Words(size_t count, int step)
{
    std::vector<int16_t> words(count);
    for (size_t i = 0; i < count; ++i)
        words[i] = static_cast<int16_t>(static_cast<int>(i) * step);
    return words;
}

// A program of the pair and MONO, with blocks of blockBytes.
FileDescription SeedProgram(size_t blockBytes)
{
    ProgramDescription program;
    program.name = "PROG";
    program.blockBytes = blockBytes;
    KeygroupDescription keygroup;
    // Both keygroups get the same four zones. GHOST names no file on the disk, so a zone whose
    // sample is missing is walked too.
    keygroup.zones = {ZoneDescription{"PAIR      -L"}, ZoneDescription{"PAIR      -R"},
                      ZoneDescription{"MONO"}, ZoneDescription{"GHOST"}};
    program.keygroups = {keygroup, keygroup};
    // Programs with 192-byte blocks are written with the alternate program type, and those with
    // 150-byte blocks with the usual one.
    return MakeProgram(program, blockBytes == 192 ? kProgramTypeAlt : kProgramType);
}

DiskDescription SeedDisk(uint32_t blockLength)
{
    // The main volume holds both program block sizes, a pair whose -L and -R halves differ in
    // length, and a sample of the alternate type. The second volume is reused in both partitions,
    // giving two partitions and three volumes.
    VolumeDescription volume{"SEED", 3, {}, {}};
    volume.files = {SeedProgram(150), SeedProgram(192),
                    MakeSample({"PAIR      -L", 60, 1, 44100, Words(300, 3), {}}),
                    MakeSample({"PAIR      -R", 60, 1, 44100, Words(500, -3), {}}),
                    MakeSample({"MONO", 48, 0, 22050, Words(200, 7), {}}, kSampleTypeAlt)};
    VolumeDescription second{
        "OTHER", 1, {MakeSample({"SHORT", 60, 0, 8000, Words(10, 1), {}})}, {}};
    DiskDescription disk;
    disk.blockLength = blockLength;
    disk.partitions = {PartitionDescription{{volume, second}, {}},
                       PartitionDescription{{second}, {}}};
    return disk;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string folder;
    if (!fuzz_seeds::FolderFromArguments(argc, argv, folder))
        return 2;
    // One seed per block length, each behind control bytes that make the target's device report
    // that length. Any build or write failure exits with 1.
    for (uint32_t blockLength : {512u, 2048u}) {
        DiskImage image;
        if (!BuildImage(SeedDisk(blockLength), image))
            return 1;
        const std::string path = folder + "/seed-" + std::to_string(blockLength);
        if (!fuzz_seeds::WriteSeed(path, disk_fuzz::MakeInput(blockLength, image.ToBytes())))
            return 1;
    }
    return 0;
}
