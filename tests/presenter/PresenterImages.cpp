/*
 * Builds the disk images the presenter tests browse, each under its key constant, from
 * descriptions passed to the image writer. Sample gives every sample the same 64 words, so the
 * sizes and lengths the tests expect follow from it. PresenterImages pairs each key with its disk
 * and a third field, set to akai::kUnitBytes only for the cut-short disk.
 */
#include "tests/presenter/PresenterImages.h"

#include "disk/AkaiLayout.h"
#include "tests/support/SampleImages.h"

using namespace imagewriter;

namespace {

// 64 words at the given rate, root note C3, and the loops given.
FileDescription Sample(const std::string& name, uint16_t rate = 22050, uint8_t pitch = 60,
                       std::vector<LoopDescription> loops = {})
{
    SampleDescription sample;
    sample.name = name;
    sample.sampleRate = rate;
    sample.pitch = pitch;
    // Sixty-four words are 128 bytes, the "Size: 128 bytes" row; at 22050 Hz, 64 frames last about
    // 0.003 s.
    sample.words.assign(64, 1000);
    // The loop count is taken from the list, so the header count and the loops given agree.
    sample.loopCount = static_cast<uint8_t>(loops.size());
    sample.loops = std::move(loops);
    return MakeSample(sample);
}

DiskDescription OnePartition(std::vector<VolumeDescription> volumes)
{
    DiskDescription disk;
    disk.partitions = {MakePartition(std::move(volumes))};
    return disk;
}

DiskDescription BrowseDisk()
{
    // The pair's halves loop differently: a pair shows its left half's loop.
    VolumeDescription strings =
        MakeVolume("STRINGS", 1,
                   {MakeProgram("ORCHESTRA"), Sample("VIOLIN    -L", 22050, 24, {{40, 20}}),
                    Sample("VIOLIN    -R", 22050, 24, {{50, 10}}), Sample("CELLO")});
    VolumeDescription drums = MakeVolume("DRUMS", 1, {Sample("KICK"), Sample("SNARE")});
    VolumeDescription bass = MakeVolume("BASS", 3, {Sample("BASS C2", 44100)});
    DiskDescription disk;
    // STRINGS and DRUMS share partition 0 and BASS is alone in partition 1, so choosing partition
    // 1 shows the BASS volume.
    disk.partitions = {MakePartition({strings, drums}), MakePartition({bass})};
    return disk;
}

DiskDescription UnreadableDisk()
{
    FileDescription far = Sample("FAR -L");
    // Only the middle file gets a position of its own, with NEAR before it and AFTER behind it.
    far.position = 0x7FF0;
    return OnePartition({MakeVolume("SHELF", 1, {Sample("NEAR"), far, Sample("AFTER")})});
}

}  // namespace

std::vector<image_devices::ImageFile> PresenterImages()
{
    return {
        {kBrowseDisk, BrowseDisk(), {}},
        {kType2Disk,
         OnePartition({MakeVolume("GOOD ONE", 1, {Sample("TONE")}),
                       MakeVolume("ODD ONE", 2, {Sample("NOISE")}),
                       MakeVolume("AFTER", 1, {Sample("LATE")})}),
         {}},
        {kNoVolumeDisk, OnePartition({}), {}},
        // The partition header and volume directory only.
        {kCutShortDisk, OnePartition({MakeVolume("LOST", 1, {Sample("GONE")})}), akai::kUnitBytes},
        {kUnreadableDisk, UnreadableDisk(), {}},
        {kSampleDisk, SampleDisk(), {}},
        // What a file of text gives: entries whose types are its letters.
        {kForeignDisk,
         OnePartition({MakeVolume("TEXT", 14882, {Sample("X")}), MakeVolume("MORE", 25972, {})}),
         {}},
    };
}
