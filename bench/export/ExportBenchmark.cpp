// How fast every sample of a large disk image becomes WAV files (pairs as one
// stereo file, the rest mono), against a plain copy of the image file itself,
// and how much memory the process needed at its peak.
//
// Run: bin/export_benchmark. The image (over 400 MB) is written into a fresh
// folder under /tmp by a child process, so building it does not count into
// this process's peak memory; the folder is removed at the end. Both rates
// are printed as bytes_per_second (bytes written: the copy, the WAV files),
// then the ratio of the medians and the peak memory against their targets.
// A third run reads every sample file through the disk path without writing
// anything, to show how much of the export that reading is.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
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

constexpr uint32_t kBlockLength = 2048;
// The largest sample file a 24-bit directory size allows, in whole words.
constexpr uint32_t kLargestWords = (0xFFFFFF - 150) / 2;
constexpr uint32_t kLargestFileBytes = 150 + 2 * kLargestWords;
// Twelve pairs and two mono samples of the largest size, and a few small
// mono ones: 26 large files of 16 MB, about 420 MB in all.
constexpr int kLargePairs = 12;
constexpr int kLargeMono = 2;
constexpr int kSmallMono = 16;
constexpr uint32_t kSmallWords = 50000;

constexpr uint64_t kCopyBufferBytes = 1 << 20;

std::string g_folder;
std::string g_imagePath;
uint64_t g_imageBytes = 0;
// The peak resident memory of the process when the export runs have ended,
// KiB: the runs after them must not count into the export's figure.
long g_exportPeakKib = 0;
// The rate of every run of each benchmark, bytes per second.
std::map<std::string, std::vector<double>> g_rates;

std::vector<int16_t> Words(uint32_t count, uint32_t seed)
{
    std::vector<int16_t> words(count);
    for (uint32_t i = 0; i < count; ++i)
        words[i] = static_cast<int16_t>(static_cast<uint16_t>(seed * 40503u + i * 7919u));
    return words;
}

imagewriter::FileDescription Sample(const std::string& name, uint32_t words, uint32_t seed)
{
    return imagewriter::MakeSample({name, 60, 0, 44100, Words(words, seed), {}});
}

std::string Numbered(const char* stem, int n)
{
    char name[16];
    std::snprintf(name, sizeof name, "%s%02d", stem, n);
    return name;
}

bool BuildImage(const std::string& path)
{
    imagewriter::VolumeDescription volume{"BENCH", 1, {}, {}};
    uint32_t seed = 1;
    for (int i = 0; i < kLargePairs; ++i) {
        const std::string stem = Numbered("PAIR", i);
        volume.files.push_back(Sample(stem + "    -L", kLargestWords, seed++));
        volume.files.push_back(Sample(stem + "    -R", kLargestWords, seed++));
    }
    for (int i = 0; i < kLargeMono; ++i)
        volume.files.push_back(Sample(Numbered("MONO", i), kLargestWords, seed++));
    for (int i = 0; i < kSmallMono; ++i)
        volume.files.push_back(Sample(Numbered("SMALL", i), kSmallWords, seed++));
    imagewriter::DiskDescription disk;
    disk.blockLength = kBlockLength;
    disk.partitions = {imagewriter::PartitionDescription{{volume}, {}}};
    imagewriter::DiskImage image;
    std::string error;
    if (!imagewriter::BuildImage(disk, image, &error)) {
        std::fprintf(stderr, "cannot lay out the image: %s\n", error.c_str());
        return false;
    }
    if (!image.WriteFile(path))
        return false;
    // On disk before the measurements start, so they do not compete with
    // writing the image back.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && fsync(fd) == 0;
    if (fd >= 0)
        close(fd);
    return synced;
}

// The image takes as much memory as it is large while it is built: a child
// builds it, so the peak of this process is the export's and the copy's.
bool BuildImageInChild(const std::string& path)
{
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0)
        _exit(BuildImage(path) ? 0 : 1);
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

uint64_t FileBytes(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? static_cast<uint64_t>(status.st_size) : 0;
}

void PlainCopy(benchmark::State& state)
{
    const std::string target = g_folder + "/copy" + imagewriter::ImageExtension(kBlockLength);
    std::vector<char> buffer(kCopyBufferBytes);
    for (auto _ : state) {
        const int in = open(g_imagePath.c_str(), O_RDONLY | O_CLOEXEC);
        const int out = open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        bool ok = in >= 0 && out >= 0;
        for (ssize_t n = 0; ok && (n = read(in, buffer.data(), buffer.size())) != 0;)
            ok = n > 0 && write(out, buffer.data(), static_cast<size_t>(n)) == n;
        if (in >= 0)
            close(in);
        if (out >= 0)
            ok = close(out) == 0 && ok;
        if (!ok) {
            state.SkipWithError("the copy failed");
            return;
        }
        state.PauseTiming();
        unlink(target.c_str());
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * g_imageBytes));
}

// Every sample once: a pair as one stereo file from its left half, any other
// sample mono.
void ExportEverySample(benchmark::State& state)
{
    CAkaiDisk disk([](unsigned) {});
    if (!disk.OpenDevice(0) || disk.ReadPartitions() < 1 || !disk.m_partitions.Select(0) ||
        disk.ReadVolumes() < 1 || !disk.m_volumes.Select(0) || disk.ReadFiles() < 1) {
        state.SkipWithError("cannot open the image");
        return;
    }
    int64_t written = 0;
    for (auto _ : state) {
        std::vector<std::string> paths;
        for (int index = 0; disk.m_files.Select(index); ++index) {
            const char* name = disk.m_files.GetName();
            if (!disk.m_files.IsSample() || (disk.IsStereoSample() && name[11] == 'R'))
                continue;
            const std::string path = g_folder + "/" + std::to_string(index) + ".wav";
            if (!disk.SaveSampleAsWave(path.c_str(), 2)) {
                state.SkipWithError("an export failed");
                return;
            }
            paths.push_back(path);
        }
        state.PauseTiming();
        for (const std::string& path : paths) {
            written += static_cast<int64_t>(FileBytes(path));
            unlink(path.c_str());
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(written);
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    g_exportPeakKib = usage.ru_maxrss;
}

// Every sample file read whole through the disk path, as the export reads it,
// with nothing written: the part of the export's time that reading takes.
void ReadEverySample(benchmark::State& state)
{
    CAkaiDisk disk([](unsigned) {});
    if (!disk.OpenDevice(0) || disk.ReadPartitions() < 1 || !disk.m_partitions.Select(0) ||
        disk.ReadVolumes() < 1 || !disk.m_volumes.Select(0) || disk.ReadFiles() < 1) {
        state.SkipWithError("cannot open the image");
        return;
    }
    int64_t read = 0;
    for (auto _ : state) {
        for (int index = 0; disk.m_files.Select(index); ++index) {
            if (!disk.m_files.IsSample())
                continue;
            // No destination: the file is loaded and its words left where
            // they were read.
            if (!disk.ReadSampleData(nullptr, UINT32_MAX, 1)) {
                state.SkipWithError("a read failed");
                return;
            }
            read += disk.m_files.GetSize();
        }
    }
    state.SetBytesProcessed(read);
}

// Keeps each run's rate (not the aggregates of repetitions) to print the
// ratio at the end.
class RateReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const auto it = run.counters.find("bytes_per_second");
            if (run.run_type == Run::RT_Iteration && it != run.counters.end())
                g_rates[run.run_name.function_name].push_back(it->second.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

// The median of the runs of a benchmark; 0 when it did not run.
double MedianRate(const std::string& name)
{
    std::vector<double> rates = g_rates[name];
    if (rates.empty())
        return 0;
    std::sort(rates.begin(), rates.end());
    return rates[rates.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    char pattern[] = "/tmp/qx-export-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        std::fprintf(stderr, "cannot make a folder for the image\n");
        return 1;
    }
    g_folder = pattern;
    g_imagePath = g_folder + "/bench" + imagewriter::ImageExtension(kBlockLength);
    if (!BuildImageInChild(g_imagePath) || setenv("WNASPI32_IMAGES", g_imagePath.c_str(), 1) != 0) {
        std::fprintf(stderr, "cannot write the benchmark image\n");
        std::filesystem::remove_all(g_folder);
        return 1;
    }
    g_imageBytes = FileBytes(g_imagePath);
    std::printf("image: %.0f MB, largest sample file %u bytes\n", g_imageBytes / 1e6,
                kLargestFileBytes);

    // Both read the image from the page cache and leave their files there,
    // as any program does. A first pass that gets fresh pages from the
    // kernel is slower than the ones after it, so each runs three times and
    // the ratio is taken from the medians.
    using Measure = void (*)(benchmark::State&);
    const std::pair<const char*, Measure> measures[] = {{"PlainCopy", PlainCopy},
                                                        {"ExportEverySample", ExportEverySample},
                                                        {"ReadEverySample", ReadEverySample}};
    for (const auto& [name, function] : measures) {
        benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Repetitions(3);
    }
    benchmark::Initialize(&argc, argv);
    RateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double exportRate = MedianRate("ExportEverySample");
    const double copyRate = MedianRate("PlainCopy");
    if (exportRate > 0 && copyRate > 0)
        std::printf(
            "export %.0f MB/s, plain copy %.0f MB/s (medians, 10^6 bytes): ratio %.2f "
            "(target at least 0.50)\n",
            exportRate / 1e6, copyRate / 1e6, exportRate / copyRate);
    const double readRate = MedianRate("ReadEverySample");
    if (readRate > 0 && copyRate > 0)
        std::printf(
            "reading the sample files alone, nothing written: %.0f MB/s, %.2f of the copy "
            "rate\n",
            readRate / 1e6, readRate / copyRate);
    const double peakMib = g_exportPeakKib / 1024.0;
    const double targetMib = (3.0 * kLargestFileBytes) / (1024.0 * 1024.0) + 16.0;
    std::printf(
        "peak memory %.1f MiB (target below %.1f MiB: 3 x the largest sample file + 16 "
        "MiB)\n",
        peakMib, targetMib);

    std::filesystem::remove_all(g_folder);
    return 0;
}
