// How fast a whole sample file comes off an image-backed device through
// LoadArea (READ(10) commands of one block less than 32 KB, copied into the
// area), against one raw pread of the same bytes from the same file.
//
// Run: bin/disk_read_benchmark. Each block length is one device; both rates
// are printed as bytes_per_second, and the ratio at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "disk/AkaiDisk.h"
#include "tools/imagewriter/ImageBuilder.h"

namespace {

// The largest file a 24-bit directory size allows, in whole words.
constexpr uint32_t kWords = (0xFFFFFF - 150) / 2;
constexpr uint32_t kFileBytes = 150 + 2 * kWords;
// The sample lies at unit 2: unit 0 is the partition header, 1 the directory.
constexpr uint64_t kFileOffset = 2 * 8192;

struct Image {
    uint32_t blockLength;
    std::string path;
    int device;
};

std::vector<Image> g_images;
std::map<std::string, double> g_rates;

bool WriteImages(const std::string& folder)
{
    std::vector<int16_t> words(kWords);
    for (uint32_t i = 0; i < kWords; ++i)
        words[i] = static_cast<int16_t>(i * 31);
    const imagewriter::FileDescription sample =
        imagewriter::MakeSample({"BIG", 60, 0, 44100, std::move(words), {}});
    std::string list;
    for (uint32_t blockLength : {512u, 2048u}) {
        imagewriter::DiskDescription disk;
        disk.blockLength = blockLength;
        disk.partitions = {imagewriter::PartitionDescription{
            {imagewriter::VolumeDescription{"V", 1, {sample}, {}}}, {}}};
        imagewriter::DiskImage image;
        const std::string path = folder + "/big" + imagewriter::ImageExtension(blockLength);
        if (!imagewriter::BuildImage(disk, image) || !image.WriteFile(path))
            return false;
        g_images.push_back({blockLength, path, static_cast<int>(g_images.size())});
        list += (list.empty() ? "" : ":") + path;
    }
    return setenv("WNASPI32_IMAGES", list.c_str(), 1) == 0;
}

uint32_t Rounded(uint32_t blockLength)
{
    return (kFileBytes + blockLength - 1) / blockLength * blockLength;
}

void LoadArea(benchmark::State& state, const Image& image)
{
    CAkaiDisk disk([](unsigned) {});
    if (!disk.OpenDevice(image.device) || disk.ReadPartitions() < 1) {
        state.SkipWithError("cannot open the image");
        return;
    }
    const int32_t block = static_cast<int32_t>(kFileOffset / image.blockLength);
    for (auto _ : state) {
        if (disk.LoadArea(block, kFileBytes) != Rounded(image.blockLength)) {
            state.SkipWithError("LoadArea failed");
            return;
        }
        benchmark::DoNotOptimize(disk.m_area.get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * Rounded(image.blockLength));
}

void RawPread(benchmark::State& state, const Image& image)
{
    const int fd = ::open(image.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        state.SkipWithError("cannot open the image");
        return;
    }
    const uint32_t bytes = Rounded(image.blockLength);
    std::vector<uint8_t> buffer(bytes);
    for (auto _ : state) {
        if (::pread(fd, buffer.data(), bytes, static_cast<off_t>(kFileOffset)) !=
            static_cast<ssize_t>(bytes)) {
            state.SkipWithError("pread failed");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    ::close(fd);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}

// Keeps each run's rate to print the ratio at the end.
class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // With repetitions, the median stands for the benchmark.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            const auto it = run.counters.find("bytes_per_second");
            if (it != run.counters.end())
                g_rates[run.run_name.str()] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    char pattern[] = "/tmp/qx-disk-bench-XXXXXX";
    if (!mkdtemp(pattern) || !WriteImages(pattern)) {
        std::fprintf(stderr, "cannot write the benchmark images\n");
        return 1;
    }
    // One object keeps the provider loaded with the images it found.
    auto keeper = std::make_unique<CAkaiDisk>([](unsigned) {});

    std::vector<std::pair<std::string, std::string>> pairs;
    for (const Image& image : g_images) {
        const std::string suffix = "/" + std::to_string(image.blockLength);
        benchmark::RegisterBenchmark(("LoadArea" + suffix).c_str(), [image](benchmark::State& s) {
            LoadArea(s, image);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("RawPread" + suffix).c_str(), [image](benchmark::State& s) {
            RawPread(s, image);
        })->Unit(benchmark::kMillisecond);
        pairs.emplace_back("LoadArea" + suffix, "RawPread" + suffix);
    }
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (const auto& [load, raw] : pairs) {
        if (g_rates.count(load) && g_rates.count(raw) && g_rates[raw] > 0)
            std::printf("%s: %.0f MB/s, %s: %.0f MB/s, ratio %.2f (target at least 0.50)\n",
                        load.c_str(), g_rates[load] / 1e6, raw.c_str(), g_rates[raw] / 1e6,
                        g_rates[load] / g_rates[raw]);
    }
    keeper.reset();
    std::filesystem::remove_all(pattern);
    return 0;
}
