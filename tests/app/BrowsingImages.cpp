/*
 * Builds the disk images the browsing tests read and writes them into a folder. Each
 * unnamed-namespace function describes one disk through the imagewriter Make helpers, and
 * WriteImage turns a description into a DiskImage with BuildImage, then writes it either whole or
 * cut to a byte count. WriteBrowsingImages writes the five images in entry order and stops at the
 * first failure, which leaves its result empty. On success it returns one path per entry from
 * kS1000Disk up to kDeviceEntries, kMissingDisk included, though no file is ever written for that
 * one.
 */
#include "tests/app/BrowsingImages.h"

#include <fstream>

#include "tools/imagewriter/ImageBuilder.h"

using namespace imagewriter;

namespace {

// Every sample holds the same 64 words of 1000, so only the name and rate vary; the browsing tests
// read these as 128 bytes.
FileDescription Sample(const std::string& name, uint16_t rate = 22050)
{
    SampleDescription sample;
    sample.name = name;
    sample.sampleRate = rate;
    sample.words.assign(64, 1000);
    return MakeSample(sample);
}

// Two partitions: the first holds STRINGS and DRUMS, the second holds BASS, all with volume type
// 1.
DiskDescription S1000Disk()
{
    VolumeDescription strings = MakeVolume("STRINGS", 1,
                                           {MakeProgram("ORCHESTRA"), Sample("VIOLIN    -L"),
                                            Sample("VIOLIN    -R"), Sample("CELLO")});
    VolumeDescription drums = MakeVolume(
        "DRUMS", 1, {Sample("KICK"), Sample("SNARE"), MakeProgram("KIT", kProgramTypeAlt)});
    VolumeDescription bass = MakeVolume("BASS", 1, {Sample("BASS C2", 44100)});
    DiskDescription disk;
    disk.partitions = {MakePartition({strings, drums}), MakePartition({bass})};
    return disk;
}

// The only image with 2048-byte blocks; both of its samples run at 44100.
DiskDescription S3000Disk()
{
    VolumeDescription pads =
        MakeVolume("PADS", 3, {Sample("WARM PAD", 44100), MakeProgram("PAD PROG")});
    VolumeDescription leads = MakeVolume("LEADS", 7, {Sample("SAW LEAD", 44100)});
    DiskDescription disk;
    disk.blockLength = 2048;
    disk.partitions = {MakePartition({pads, leads})};
    return disk;
}

// The type 2 volume sits between two type 1 volumes, so a test can check that the volume after a
// skipped one is still browsed.
DiskDescription Type2Disk()
{
    VolumeDescription good = MakeVolume("GOOD ONE", 1, {Sample("TONE")});
    VolumeDescription odd = MakeVolume("ODD ONE", 2, {Sample("NOISE")});
    VolumeDescription after = MakeVolume("AFTER", 1, {Sample("LATE")});
    DiskDescription disk;
    disk.partitions = {MakePartition({good, odd, after})};
    return disk;
}

DiskDescription NoVolumeDisk()
{
    DiskDescription disk;
    disk.partitions = {MakePartition({})};
    return disk;
}

// Whole, this is an ordinary disk; WriteBrowsingImages cuts it to kUnitBytes, so its file
// directory lies past the end of the file.
DiskDescription CutShortDisk()
{
    DiskDescription disk;
    disk.partitions = {MakePartition({MakeVolume("LOST", 1, {Sample("GONE")})})};
    return disk;
}

// A cutAt of 0 means the whole image; false comes from a failed build or a failed write.
bool WriteImage(const DiskDescription& disk, const std::string& path, uint64_t cutAt = 0)
{
    DiskImage image;
    if (!BuildImage(disk, image))
        return false;
    if (cutAt == 0)
        return image.WriteFile(path);
    std::vector<uint8_t> bytes = image.ToBytes();
    // Drops every byte from cutAt onward; a cutAt longer than the image would instead pad it with
    // zero bytes.
    bytes.resize(cutAt);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace

// kSelectDevice and kDeviceEntries fall to the default and get an empty name.
std::string ImageFileName(DeviceEntry entry)
{
    switch (entry) {
    case kS1000Disk:
        return "s1000.img";
    case kS3000Disk:
        return "s3000.iso";
    case kType2Disk:
        return "type2.img";
    case kNoVolumeDisk:
        return "novolume.img";
    case kCutShortDisk:
        return "cutshort.img";
    case kMissingDisk:
        return "missing.img";
    default:
        return "";
    }
}

std::vector<std::string> WriteBrowsingImages(const std::filesystem::path& folder)
{
    auto path = [&](DeviceEntry entry) { return (folder / ImageFileName(entry)).string(); };
    std::vector<std::string> paths;
    // The && chain stops at the first image that fails, so later images are not written.
    const bool written = WriteImage(S1000Disk(), path(kS1000Disk)) &&
                         WriteImage(S3000Disk(), path(kS3000Disk)) &&
                         WriteImage(Type2Disk(), path(kType2Disk)) &&
                         WriteImage(NoVolumeDisk(), path(kNoVolumeDisk)) &&
                         // The partition header and volume directory only.
                         WriteImage(CutShortDisk(), path(kCutShortDisk), kUnitBytes);
    if (!written)
        return paths;
    // The loop also returns the path of kMissingDisk, whose file no call above creates.
    for (int entry = kS1000Disk; entry < kDeviceEntries; ++entry)
        paths.push_back(path(static_cast<DeviceEntry>(entry)));
    return paths;
}
