// export_bench_image OUT [--pairs]: writes a disk image that
// bench/export-vs-cp exports and copies, the same every time.
// Without --pairs, on 2048-byte blocks: two partitions, each with one volume
// of six stereo pairs and four mono samples of the largest size a sample file
// can have and eight small mono samples: 32 files of 16 MB, about 540 MB.
// With --pairs, on 512-byte blocks: two partitions, each with one volume of
// eight pairs of long samples (S3000, whose files carry the longer header in
// the right halves), 32 files of 16 MB, about 540 MB: what a library of long
// stereo sounds looks like.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/imagewriter/ImageBuilder.h"

namespace {

// The largest sample file a 24-bit directory size allows, in whole words.
constexpr uint32_t kLargestWords = (0xFFFFFF - 150) / 2;
constexpr int kPartitions = 2;
constexpr int kLargePairs = 6;
constexpr int kLargeMono = 4;
constexpr int kSmallMono = 8;
constexpr uint32_t kSmallWords = 50000;

std::vector<int16_t> Words(uint32_t count, uint32_t seed)
{
    std::vector<int16_t> words(count);
    for (uint32_t i = 0; i < count; ++i)
        words[i] = static_cast<int16_t>(static_cast<uint16_t>(seed * 40503u + i * 7919u));
    return words;
}

std::string Numbered(const char* stem, int n)
{
    char name[16];
    std::snprintf(name, sizeof name, "%s%02d", stem, n);
    return name;
}

// The largest words a file with the longer S3000 header holds.
constexpr uint32_t kLargestLongHeaderWords = (0xFFFFFF - 192) / 2;
constexpr int kLongPairs = 8;

// A sample whose file carries the 192-byte header of an S3000: the first 150
// bytes as usual, then 42 more before the words.
imagewriter::FileDescription LongHeaderSample(const std::string& name, uint32_t words,
                                              uint32_t seed)
{
    imagewriter::SampleDescription sample;
    sample.name = name;
    sample.words = Words(words, seed);
    imagewriter::FileDescription file =
        imagewriter::MakeSample(sample, imagewriter::kSampleTypeAlt);
    file.content.insert(file.content.begin() + 150, 42, 0);
    return file;
}

imagewriter::VolumeDescription PairsVolume(uint32_t& seed)
{
    imagewriter::VolumeDescription volume{"LONG PAIRS", 3, {}, {}};
    for (int i = 0; i < kLongPairs; ++i) {
        const std::string stem = Numbered("STRINGS", i);
        volume.files.push_back(
            imagewriter::MakeSample({stem + " -L", 60, 0, 44100, Words(kLargestWords, seed++), {}},
                                    imagewriter::kSampleTypeAlt));
        volume.files.push_back(LongHeaderSample(stem + " -R", kLargestLongHeaderWords, seed++));
    }
    return volume;
}

imagewriter::VolumeDescription Volume(uint32_t& seed)
{
    const auto sample = [&seed](const std::string& name, uint32_t words) {
        return imagewriter::MakeSample({name, 60, 0, 44100, Words(words, seed++), {}});
    };
    imagewriter::VolumeDescription volume{"BENCH", 1, {}, {}};
    for (int i = 0; i < kLargePairs; ++i) {
        const std::string stem = Numbered("PAIR", i);
        volume.files.push_back(sample(stem + "    -L", kLargestWords));
        volume.files.push_back(sample(stem + "    -R", kLargestWords));
    }
    for (int i = 0; i < kLargeMono; ++i)
        volume.files.push_back(sample(Numbered("MONO", i), kLargestWords));
    for (int i = 0; i < kSmallMono; ++i)
        volume.files.push_back(sample(Numbered("SMALL", i), kSmallWords));
    return volume;
}

}  // namespace

int main(int argc, char* argv[])
{
    const bool pairs = argc == 3 && std::strcmp(argv[2], "--pairs") == 0;
    if ((argc != 2 && !pairs) || argv[1][0] == '\0') {
        std::fprintf(stderr, "Usage: export_bench_image OUT [--pairs]\n");
        return 2;
    }
    imagewriter::DiskDescription disk;
    disk.blockLength = pairs ? 512 : 2048;
    uint32_t seed = 1;
    for (int i = 0; i < kPartitions; ++i)
        disk.partitions.push_back(
            imagewriter::PartitionDescription{{pairs ? PairsVolume(seed) : Volume(seed)}, {}});
    imagewriter::DiskImage image;
    std::string error;
    if (!imagewriter::BuildImage(disk, image, &error)) {
        std::fprintf(stderr, "export_bench_image: cannot lay out the image: %s\n", error.c_str());
        return 1;
    }
    if (!image.WriteFile(argv[1])) {
        std::fprintf(stderr, "export_bench_image: cannot write %s: %s\n", argv[1],
                     std::strerror(errno));
        return 1;
    }
    // On disk before any measurement starts, so none competes with writing
    // the image back.
    const int fd = open(argv[1], O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && fsync(fd) == 0;
    if (fd >= 0)
        close(fd);
    if (!synced) {
        std::fprintf(stderr, "export_bench_image: cannot sync %s: %s\n", argv[1],
                     std::strerror(errno));
        return 1;
    }
    return 0;
}
