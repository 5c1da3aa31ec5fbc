// Writes the fuzz target's starting inputs: small but complete disks built
// by the image writer, behind the control bytes that choose their block
// length.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "tools/imagewriter/ImageBuilder.h"

namespace {

using namespace imagewriter;

std::vector<int16_t> Words(size_t count, int step)
{
    std::vector<int16_t> words(count);
    for (size_t i = 0; i < count; ++i)
        words[i] = static_cast<int16_t>(static_cast<int>(i) * step);
    return words;
}

DiskDescription SeedDisk(uint32_t blockLength)
{
    VolumeDescription volume{"SEED", 3, {}, {}};
    volume.files = {MakeProgram("PROG"),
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

bool Write(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (uint32_t blockLength : {512u, 2048u}) {
        DiskImage image;
        if (!BuildImage(SeedDisk(blockLength), image))
            return 1;
        const std::string path = folder + "/seed-" + std::to_string(blockLength);
        if (!Write(path, disk_fuzz::MakeInput(blockLength, image.ToBytes())))
            return 1;
    }
    return 0;
}
