// How long a person waits for a sample to sound: PlaySamplePreview of the
// sound the window takes from its volume's reading, from its first step
// (freeing the last preview) to the start on a channel, that is the whole
// data read from where the files lie, the making of the sound in the
// output's format and the start, with SDL's dummy driver. Beside each, a
// raw pread of the same bytes from the same image file.
//
// Run: bin/preview_benchmark. Times are printed per case, then each preview
// beside the disk's share of it (the same reads into a buffer kept between
// runs) and the raw read, and each case against the target of 30 ms for a
// 16 MB sample.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/PreviewReads.h"
#include "disk/AkaiDisk.h"
#include "disk/DiskTree.h"
#include "sound/SamplePreview.h"
#include "sound/SoundLibrary.h"
#include "tools/imagewriter/ImageBuilder.h"

namespace {

using namespace imagewriter;

constexpr uint32_t kBlockLength = 2048;
// The largest sample file a 24-bit directory size allows, in whole words.
constexpr uint32_t kLargestWords = (0xFFFFFF - 150) / 2;
constexpr double kTargetMilliseconds = 30.0;

// One disk per case, so each case's files lie from unit 2 on, one after the
// other in whole 8 KB units.
struct Case {
    std::string name;
    int file;            // the file that is previewed
    uint64_t dataBytes;  // bytes of its file, or of both files of its pair
    std::string path;
    int device;
};

std::vector<Case> g_cases;
std::map<std::string, double> g_milliseconds;

std::vector<int16_t> Words(uint32_t count, int seed)
{
    std::vector<int16_t> words(count);
    for (uint32_t i = 0; i < count; ++i)
        words[i] = static_cast<int16_t>(i * 31 + static_cast<uint32_t>(seed) * 977);
    return words;
}

FileDescription Sample(const std::string& name, uint16_t rate, uint32_t words, int seed)
{
    return MakeSample({name, 60, 0, rate, Words(words, seed), {}});
}

uint64_t Units(uint64_t bytes)
{
    return (bytes + kUnitBytes - 1) / kUnitBytes;
}

bool AddCase(const std::string& folder, const std::string& name, std::vector<FileDescription> files,
             int previewed)
{
    uint64_t dataBytes = 0;
    for (const FileDescription& file : files)
        dataBytes += Units(file.content.size()) * kUnitBytes;
    // The last file needs only its own bytes, not the rest of its unit.
    dataBytes -= Units(files.back().content.size()) * kUnitBytes - files.back().content.size();

    DiskDescription disk;
    disk.blockLength = kBlockLength;
    disk.partitions = {
        PartitionDescription{{VolumeDescription{"BENCH", 1, std::move(files), {}}}, {}}};
    DiskImage image;
    const std::string path = folder + "/" + name + ImageExtension(kBlockLength);
    if (!BuildImage(disk, image) || !image.WriteFile(path))
        return false;
    g_cases.push_back({name, previewed, dataBytes, path, static_cast<int>(g_cases.size())});
    return true;
}

bool WriteImages(const std::string& folder)
{
    const uint32_t half = kLargestWords / 2;
    const bool written =
        AddCase(folder, "Mono16MB", {Sample("BIG", 44100, kLargestWords, 1)}, 0) &&
        AddCase(folder, "Mono16MBAt22050", {Sample("BIG", 22050, kLargestWords, 2)}, 0) &&
        // A rate that is no simple fraction of the output's: every output
        // frame lies somewhere new between two source points.
        AddCase(folder, "Mono16MBAt32000", {Sample("BIG", 32000, kLargestWords, 7)}, 0) &&
        // The right half previewed: the pair is found from it, as the user
        // may select either.
        AddCase(folder, "Pair2x8MB",
                {Sample("BIG       -L", 44100, half, 3), Sample("BIG       -R", 44100, half, 4)},
                1) &&
        AddCase(folder, "Pair2x16MB",
                {Sample("BIG       -L", 44100, kLargestWords, 5),
                 Sample("BIG       -R", 44100, kLargestWords, 6)},
                1);
    if (!written)
        return false;
    std::string list;
    for (const Case& c : g_cases)
        list += (list.empty() ? "" : ":") + c.path;
    return setenv("WNASPI32_IMAGES", list.c_str(), 1) == 0;
}

void Preview(benchmark::State& state, const Case& c)
{
    CAkaiDisk disk([](unsigned) {});
    const PreviewSound sound = disk.OpenDevice(c.device) ? SoundOf(disk, c.file) : PreviewSound{};
    if (sound.files.empty()) {
        state.SkipWithError("cannot open the image");
        return;
    }
    CSoundSample* sample = nullptr;
    for (auto _ : state) {
        if (PlaySamplePreview(sound, sample).failed || sample == nullptr) {
            state.SkipWithError("nothing was made to play");
            break;
        }
    }
    FSOUND_Sample_Free(sample);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.dataBytes));
}

// The disk's share of the preview: the same reads into a buffer that is kept
// from one iteration to the next.
void DiskReads(benchmark::State& state, const Case& c)
{
    CAkaiDisk disk([](unsigned) {});
    const PreviewSound sound = disk.OpenDevice(c.device) ? SoundOf(disk, c.file) : PreviewSound{};
    if (sound.files.empty()) {
        state.SkipWithError("cannot open the image");
        return;
    }
    std::vector<int16_t> words(2 * static_cast<size_t>(kLargestWords));
    std::vector<uint8_t> buffers[2];
    for (auto _ : state) {
        if (!ReadSound(disk, sound, buffers, words)) {
            state.SkipWithError("the sample cannot be read");
            break;
        }
        benchmark::DoNotOptimize(words.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.dataBytes));
}

void RawPread(benchmark::State& state, const Case& c)
{
    const int fd = ::open(c.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        state.SkipWithError("cannot open the image");
        return;
    }
    std::vector<uint8_t> buffer(c.dataBytes);
    const off_t firstFile = 2 * kUnitBytes;
    for (auto _ : state) {
        if (::pread(fd, buffer.data(), buffer.size(), firstFile) !=
            static_cast<ssize_t>(buffer.size())) {
            state.SkipWithError("pread failed");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    ::close(fd);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.dataBytes));
}

// Keeps each run's time per iteration in milliseconds for the summary.
class TimeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // With repetitions, the median stands for the benchmark.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            if (run.iterations > 0 && !run.error_occurred) {
                // The time comes in the run's own unit.
                g_milliseconds[run.run_name.str()] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) *
                    1e3;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    char pattern[] = "/tmp/qx-preview-bench-XXXXXX";
    if (!mkdtemp(pattern) || !WriteImages(pattern)) {
        std::fprintf(stderr, "cannot write the benchmark images\n");
        return 1;
    }
    // Real time, into nothing: what is measured is the program's own work.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!FSOUND_Init(44100, 32, FSOUND_INIT_GLOBALFOCUS)) {
        std::fprintf(stderr, "cannot open the sound output\n");
        return 1;
    }
    // One object keeps the provider loaded with the images it found.
    auto keeper = std::make_unique<CAkaiDisk>([](unsigned) {});

    for (const Case& c : g_cases) {
        benchmark::RegisterBenchmark(("Preview/" + c.name).c_str(),
                                     [c](benchmark::State& s) { Preview(s, c); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("DiskReads/" + c.name).c_str(),
                                     [c](benchmark::State& s) { DiskReads(s, c); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("RawPread/" + c.name).c_str(),
                                     [c](benchmark::State& s) { RawPread(s, c); })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    TimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    for (const Case& c : g_cases) {
        const std::string preview = "Preview/" + c.name + "/real_time";
        const std::string reads = "DiskReads/" + c.name + "/real_time";
        const std::string raw = "RawPread/" + c.name + "/real_time";
        if (!g_milliseconds.count(preview) || !g_milliseconds.count(reads) ||
            !g_milliseconds.count(raw))
            continue;
        std::printf(
            "%-16s %5.1f MB: preview %6.1f ms (disk reads %5.1f ms), raw read %5.1f ms, "
            "preview / raw %5.1f\n",
            c.name.c_str(), static_cast<double>(c.dataBytes) / (1 << 20), g_milliseconds[preview],
            g_milliseconds[reads], g_milliseconds[raw],
            g_milliseconds[preview] / g_milliseconds[raw]);
    }
    for (const Case& c : g_cases) {
        const auto preview = g_milliseconds.find("Preview/" + c.name + "/real_time");
        if (preview == g_milliseconds.end())
            continue;
        std::printf(
            "%-16s %.1f ms from the preview's start to playback (target under %.0f ms: "
            "%s)\n",
            c.name.c_str(), preview->second, kTargetMilliseconds,
            preview->second < kTargetMilliseconds ? "met" : "missed");
    }
    CloseSoundOutput();
    keeper.reset();
    std::filesystem::remove_all(pattern);
    return 0;
}
