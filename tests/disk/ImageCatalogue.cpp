#include "tests/disk/ImageCatalogue.h"

namespace image_disks {

using namespace imagewriter;

std::vector<int16_t> Ramp(size_t count, int start, int step)
{
    std::vector<int16_t> words(count);
    for (size_t i = 0; i < count; ++i)
        words[i] = static_cast<int16_t>(start + step * static_cast<int>(i));
    return words;
}

std::vector<int16_t> KickWords()
{
    return Ramp(1000, -1500, 3);
}

std::vector<int16_t> BassLeftWords()
{
    return Ramp(300, 1, 1);
}

std::vector<int16_t> BassRightWords()
{
    return Ramp(500, -1, -1);
}

namespace {

FileSpec Sample(const std::string& name, std::vector<int16_t> words, uint16_t rate = 44100,
                uint8_t pitch = 60, uint8_t loops = 0, uint8_t type = kSampleType)
{
    return MakeSample({name, pitch, loops, rate, std::move(words), {}}, type);
}

// Partition a: STRINGS (type 1, nine files, directory at unit 1), two
// skipped volume entries, DRUMS (type 3, directory at unit 0xd) and S3K
// (type 7, directory at unit 0xf); 17 units in all. Partition b: B SIDE.
DiskSpec MainDisk(uint32_t blockLength)
{
    VolumeSpec strings{"STRINGS", 1, {}, {}};
    strings.files = {
        MakeProgram("PIANO"),                                 // unit 2
        Sample("BASS      -L", BassLeftWords(), 44100, 48),   // unit 3
        Sample("BASS      -R", BassRightWords(), 44100, 48),  // unit 4
        Sample("KICK", KickWords(), 22050, 60, 2),            // unit 5
        MakeProgram("CHOIR", kProgramTypeAlt),                // unit 6
        Sample("HAT", Ramp(10, 5, 5), 32000, 72, 0, kSampleTypeAlt),
        Sample("SNARE", Ramp(20, 0, 1)),
        Sample("TOM", Ramp(20, 0, 2)),
        Sample("CLAP", Ramp(20, 0, 3)),  // unit 10
    };
    VolumeSpec ghostType{"GHOST1", 0, {}, {}};               // unit 11
    VolumeSpec ghostPosition{"GHOST2", 1, {}, uint16_t{0}};  // unit 12
    VolumeSpec drums{"DRUMS", 3, {Sample("AZ09 .#+-XYQ", Ramp(100, 0, 100))}, {}};
    VolumeSpec s3k{"S3K", 7, {Sample("PAD", Ramp(50, 0, 1))}, {}};
    VolumeSpec bSide{"B SIDE", 7, {Sample("ONE", Ramp(4, 1, 1))}, {}};

    DiskSpec disk;
    disk.blockLength = blockLength;
    disk.partitions = {PartitionSpec{{strings, ghostType, ghostPosition, drums, s3k}, {}},
                       PartitionSpec{{bSide}, {}}};
    return disk;
}

// Entries the reader must skip around two it lists.
DiskSpec SkippedFiles()
{
    FileSpec noPosition = Sample("NO POSITION", Ramp(4, 0, 1));
    noPosition.position = 0;
    FileSpec wrongType = MakeProgram("TYPE 53");
    wrongType.type = 0x53;
    FileSpec otherType = MakeProgram("TYPE 01");
    otherType.type = 0x01;
    FileSpec large = MakeProgram("LARGE");
    large.size = 135168;  // stored as 00 10 02
    FileSpec noType = MakeProgram("TYPE 00");
    noType.type = 0;
    VolumeSpec volume{
        "FILES",
        1,
        {noPosition, wrongType, otherType, large, noType, Sample("LAST", Ramp(4, 0, 1))},
        {}};
    VolumeSpec empty{"EMPTY", 1, {}, {}};
    DiskSpec disk;
    disk.partitions = {PartitionSpec{{volume, empty}, {}}};
    return disk;
}

DiskSpec NoPartitions(uint16_t tableEnd)
{
    DiskSpec disk;
    disk.tableEnd = tableEnd;
    return disk;
}

// A partition of size 0: the table never advances.
DiskSpec SizeZero()
{
    DiskSpec disk;
    disk.partitions = {PartitionSpec{{VolumeSpec{"ONLY", 1, {}, {}}}, uint16_t{0}}};
    disk.tableEnd.reset();
    return disk;
}

DiskSpec ManyPartitions(int count)
{
    DiskSpec disk;
    disk.partitions.resize(static_cast<size_t>(count));
    return disk;
}

// A first partition of 0x800 units on 2048-byte blocks.
DiskSpec LargeFirstPartition()
{
    DiskSpec disk;
    disk.blockLength = 2048;
    disk.partitions = {PartitionSpec{{VolumeSpec{"FIRST", 1, {}, {}}}, uint16_t{0x0800}},
                       PartitionSpec{{VolumeSpec{"SECOND", 1, {}, {}}}, {}}};
    return disk;
}

DiskSpec FirstVolumeOfType5()
{
    DiskSpec disk;
    disk.partitions = {
        PartitionSpec{{VolumeSpec{"ODD", 5, {}, {}}, VolumeSpec{"NORMAL", 1, {}, {}}}, {}}};
    return disk;
}

// A header that claims 5000 words in a file of 100.
DiskSpec ClaimsTooManyWords()
{
    SampleSpec sample{"CLAIMS", 60, 0, 44100, Ramp(100, 1000, 1), uint32_t{5000}};
    DiskSpec disk;
    disk.partitions = {PartitionSpec{{VolumeSpec{"V", 1, {MakeSample(sample)}, {}}}, {}}};
    return disk;
}

}  // namespace

const std::vector<CatalogueEntry>& Catalogue()
{
    static const std::vector<CatalogueEntry> catalogue = {
        {"main512", MainDisk(512)},      {"main2048", MainDisk(2048)},
        {"skipped", SkippedFiles()},     {"ffff", NoPartitions(0xFFFF)},
        {"0fff", NoPartitions(0x0FFF)},  {"size0", SizeZero()},
        {"many", ManyPartitions(27)},    {"large2048", LargeFirstPartition()},
        {"type5", FirstVolumeOfType5()}, {"claims", ClaimsTooManyWords()},
    };
    return catalogue;
}

}  // namespace image_disks
