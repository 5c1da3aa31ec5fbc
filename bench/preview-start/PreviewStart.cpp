// How long a person waits for a sample to sound on Windows, where Google
// Benchmark is not at hand: PlaySamplePreview of the sound the window takes
// from its volume's reading, from its first step (freeing the last preview)
// to the sound's start on a channel, that is the whole data read through the
// provider from where the files lie, the making of the sound and the start. Each case is run a
// number of times; the fastest and the median are printed beside the target of 50 ms for a 16 MB
// sample.
//
// The sound goes to the system's waveOut output when a device opens, else to
// a recording output that is never pulled (Wine on a build machine often has
// no device); either way the preview does the same work up to the start.
//
// Run: bin/preview_start_benchmark.exe (under Wine: through the build's
// emulator, as the tests are). An argument sets the runs per case.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/PreviewReads.h"
#include "disk/AkaiDisk.h"
#include "disk/DiskTree.h"
#include "platform/ProviderImages.h"
#include "sound/RecordingOutput.h"
#include "sound/SamplePreview.h"
#include "sound/SoundLibrary.h"
#include "tools/imagewriter/ImageBuilder.h"

namespace {

using namespace imagewriter;

constexpr uint32_t kBlockLength = 2048;
// The largest sample file a 24-bit directory size allows, in whole words.
constexpr uint32_t kLargestWords = (0xFFFFFF - 150) / 2;
constexpr double kTargetMilliseconds = 50.0;

struct Case {
    std::string name;
    int file;  // the file that is previewed
    std::string path;
};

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

bool AddCase(std::vector<Case>& cases, const std::filesystem::path& folder, const std::string& name,
             std::vector<FileDescription> files, int previewed)
{
    DiskDescription disk;
    disk.blockLength = kBlockLength;
    disk.partitions = {
        PartitionDescription{{VolumeDescription{"BENCH", 1, std::move(files), {}}}, {}}};
    DiskImage image;
    const std::string path = (folder / (name + ImageExtension(kBlockLength))).string();
    if (!BuildImage(disk, image) || !image.WriteFile(path))
        return false;
    cases.push_back({name, previewed, path});
    return true;
}

// Milliseconds of each run of the preview of one case; empty when the image
// cannot be opened or the preview fails.
std::vector<double> TimePreviews(const Case& c, int device, int runs)
{
    CAkaiDisk disk([](unsigned) {});
    const PreviewSound sound = disk.OpenDevice(device) ? SoundOf(disk, c.file) : PreviewSound{};
    if (sound.files.empty())
        return {};
    std::vector<double> milliseconds;
    CSoundSample* sample = nullptr;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        const bool failed = PlaySamplePreview(sound, sample).failed || sample == nullptr;
        const auto end = std::chrono::steady_clock::now();
        if (failed) {
            milliseconds.clear();
            break;
        }
        milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    FSOUND_Sample_Free(sample);
    return milliseconds;
}

// Milliseconds of each run of the preview's reads alone.
std::vector<double> TimeDiskReads(const Case& c, int device, int runs)
{
    CAkaiDisk disk([](unsigned) {});
    const PreviewSound sound = disk.OpenDevice(device) ? SoundOf(disk, c.file) : PreviewSound{};
    if (sound.files.empty())
        return {};
    std::vector<int16_t> words(2 * static_cast<size_t>(kLargestWords));
    std::vector<uint8_t> buffers[2];
    std::vector<double> milliseconds;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (!ReadSound(disk, sound, buffers, words))
            return {};
        const auto end = std::chrono::steady_clock::now();
        milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    return milliseconds;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path(error) /
        ("qx-preview-start-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::vector<Case> cases;
    const uint32_t half = kLargestWords / 2;
    if (!std::filesystem::create_directories(folder, error) ||
        !AddCase(cases, folder, "Mono16MB", {Sample("BIG", 44100, kLargestWords, 1)}, 0) ||
        !AddCase(cases, folder, "Mono16MBAt22050", {Sample("BIG", 22050, kLargestWords, 2)}, 0) ||
        !AddCase(cases, folder, "Pair2x8MB",
                 {Sample("BIG       -L", 44100, half, 3), Sample("BIG       -R", 44100, half, 4)},
                 1)) {
        std::fprintf(stderr, "cannot write the benchmark images\n");
        return 1;
    }
    std::string list;
    for (const Case& c : cases)
        list += (list.empty() ? "" : std::string(1, kPathListSeparator)) + c.path;
    HandImageListToProvider(list);

    const char* output = "the system's output";
    if (!FSOUND_Init(44100, 32, FSOUND_INIT_GLOBALFOCUS)) {
        output = "a recording output (no device opened)";
        UseSoundOutput(std::make_unique<RecordingOutput>());
        if (!FSOUND_Init(44100, 32, FSOUND_INIT_GLOBALFOCUS)) {
            std::fprintf(stderr, "cannot open a sound output\n");
            return 1;
        }
    }
    std::printf("preview start, %d runs per case, into %s\n", runs, output);
    // One object keeps the provider loaded with the images it found.
    auto keeper = std::make_unique<CAkaiDisk>([](unsigned) {});
    int status = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::vector<double> previews = TimePreviews(cases[i], static_cast<int>(i), runs);
        const std::vector<double> reads = TimeDiskReads(cases[i], static_cast<int>(i), runs);
        if (previews.empty() || reads.empty()) {
            std::printf("%-16s could not be previewed\n", cases[i].name.c_str());
            status = 1;
            continue;
        }
        const double median = Median(previews);
        std::printf(
            "%-16s fastest %6.1f ms, median %6.1f ms from the preview's start to playback, "
            "disk reads median %6.1f ms (target under %.0f ms: %s)\n",
            cases[i].name.c_str(), *std::min_element(previews.begin(), previews.end()), median,
            Median(reads), kTargetMilliseconds, median < kTargetMilliseconds ? "met" : "missed");
    }
    CloseSoundOutput();
    keeper.reset();
    std::filesystem::remove_all(folder, error);
    return status;
}
