// The loop disk: one volume of samples whose headers keep, leave out or
// misplace loops in every way the export has to handle.
#include <optional>
#include <vector>

#include "tests/export/ExportImages.h"
#include "tools/imagewriter/ImageBuilder.h"

namespace {

using imagewriter::LoopDescription;

// Passed as a loop's third value. The loop tests read such loops back with a play count of 0,
// while other values give whole repeats.
constexpr uint16_t kHold = 9999;

std::vector<int16_t> Words(size_t count, uint32_t seed)
{
    std::vector<int16_t> words(count);
    // Unsigned arithmetic wraps and the cast keeps the low 16 bits, so the same seed and count
    // always give the same words.
    for (size_t i = 0; i < count; ++i)
        words[i] = static_cast<int16_t>(static_cast<uint16_t>(seed * 2654435761u + i * 40503u));
    return words;
}

imagewriter::FileDescription Looped(const char* name, uint8_t pitch, uint8_t loopCount,
                                    uint16_t rate, size_t words, std::vector<LoopDescription> loops,
                                    std::optional<uint32_t> claim = {})
{
    // Seeding with words + pitch keeps files of equal length apart: NO LOOPS seeds 1060, ONE HOLD
    // 1048.
    return imagewriter::MakeSample({name, pitch, loopCount, rate,
                                    Words(words, static_cast<uint32_t>(words + pitch)), claim,
                                    std::move(loops)});
}

}  // namespace

namespace export_images {

imagewriter::DiskDescription LoopDisk()
{
    imagewriter::VolumeDescription volume{"LOOPS", 3, {}, {}};
    // The loop tests read {800, 300, kHold} back as a loop from 500 to 800, so the first value
    // acts as its end and the second as its length. NO LOOPS carries a loop record but a loop
    // count of 0, and PAST FILE claims 5000 words while holding 1000.
    volume.files = {
        Looped("NO LOOPS", 60, 0, 32000, 1000, {{800, 300, kHold}}),
        Looped("ONE HOLD", 48, 1, 32000, 1000, {{800, 300, kHold}}),
        Looped("EIGHT", 72, 8, 44100, 4000,
               {{500, 100, kHold},
                {1000, 200, 100},
                {1500, 300, 1},
                {2000, 400, kHold},
                {2500, 500, 1000},
                {3000, 600, 50},
                {3500, 700, 9998},
                {4000, 4000, kHold}}),
        Looped("LENGTH ZERO", 61, 2, 32000, 1000, {{800, 0, kHold}, {600, 100, 250}}),
        Looped("PAST THE END", 62, 2, 32000, 1000, {{1001, 10, kHold}, {1000, 10, kHold}}),
        Looped("PAST FILE", 63, 2, 32000, 1000, {{2000, 100, kHold}, {1000, 1000, kHold}}, 5000u),
        Looped("BELOW ZERO", 64, 2, 32000, 1000, {{100, 101, kHold}, {100, 100, kHold}}),
        Looped("PAIR      -L", 50, 2, 32000, 600, {{500, 200, kHold}, {700, 100, kHold}}),
        Looped("PAIR      -R", 70, 1, 32000, 1000, {{900, 400, 100}}),
    };
    imagewriter::DiskDescription disk;
    // A single partition holding only this volume, which is what OpenAt's checks for one partition
    // and one volume expect.
    disk.partitions = {imagewriter::PartitionDescription{{volume}, {}}};
    return disk;
}

}  // namespace export_images
