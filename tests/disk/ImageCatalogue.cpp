/*
 * Builds the named disk descriptions the tests read back through the image writer. The main disk,
 * in two block lengths, holds two partitions of varied volumes, file types, rates and loops.
 * Smaller disks each isolate one case: skipped directory entries, an empty table with two end
 * markers, a zero-size partition, 27 partitions, a large first partition, a first volume of type
 * 5, and a header claiming more words than stored. Sample data comes from Ramp and the Kick and
 * Bass word functions, so a test can compare what it extracts against the same vectors. Catalogue
 * builds the list once and hands out a reference.
 */
#include "tests/disk/ImageCatalogue.h"

namespace image_disks {

using namespace imagewriter;

// Produces count words: start, start + step, and so on, each cast to int16_t. For example, Ramp(4,
// 1, 1) gives 1, 2, 3, 4.
std::vector<int16_t> Ramp(size_t count, int start, int step)
{
    std::vector<int16_t> words(count);
    for (size_t i = 0; i < count; ++i)
        words[i] = static_cast<int16_t>(start + step * static_cast<int>(i));
    return words;
}

std::vector<int16_t> KickWords()
{
    // Rises by 3 from -1500 to -1500 + 3 × 999 = 1497.
    return Ramp(1000, -1500, 3);
}

std::vector<int16_t> BassLeftWords()
{
    return Ramp(300, 1, 1);
}

std::vector<int16_t> BassRightWords()
{
    // Falls from -1 to -500, so the right channel is longer than the 300-word left one.
    return Ramp(500, -1, -1);
}

namespace {

FileDescription Sample(const std::string& name, std::vector<int16_t> words, uint16_t rate = 44100,
                       uint8_t pitch = 60, uint8_t loops = 0, uint8_t type = kSampleType)
{
    // Defaults are 44100 Hz, pitch 60, no loops and the standard sample type. The trailing {}
    // leaves the claimed word count unset, unlike ClaimsTooManyWords.
    return MakeSample({name, pitch, loops, rate, std::move(words), {}}, type);
}

// Partition a: STRINGS (type 1, nine files, directory at unit 1), two
// skipped volume entries, DRUMS (type 3, directory at unit 0xd) and S3K
// (type 7, directory at unit 0xf); 17 units in all. Partition b: B SIDE.
DiskDescription MainDisk(uint32_t blockLength)
{
    VolumeDescription strings{"STRINGS", 1, {}, {}};
    // The files take units 2 to 10 in list order, one unit each. They mix both program types and
    // both sample types.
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
    // Type 0 and a directory unit of 0 are how these two volume entries are made for the reader to
    // skip.
    VolumeDescription ghostType{"GHOST1", 0, {}, {}};               // unit 11
    VolumeDescription ghostPosition{"GHOST2", 1, {}, uint16_t{0}};  // unit 12
    VolumeDescription drums{"DRUMS", 3, {Sample("AZ09 .#+-XYQ", Ramp(100, 0, 100))}, {}};
    VolumeDescription s3k{"S3K", 7, {Sample("PAD", Ramp(50, 0, 1))}, {}};
    VolumeDescription bSide{"B SIDE", 7, {Sample("ONE", Ramp(4, 1, 1))}, {}};

    DiskDescription disk;
    disk.blockLength = blockLength;
    // Partition a holds its five volume entries in this order; B SIDE is alone in the second
    // partition.
    disk.partitions = {PartitionDescription{{strings, ghostType, ghostPosition, drums, s3k}, {}},
                       PartitionDescription{{bSide}, {}}};
    return disk;
}

// Entries the reader must skip around two it lists.
DiskDescription SkippedFiles()
{
    // Each entry is altered one way: position 0, type 0x53, type 0x01, a size above 16 bits, and
    // type 0. They sit before the plain sample LAST, and an empty volume follows.
    FileDescription noPosition = Sample("NO POSITION", Ramp(4, 0, 1));
    noPosition.position = 0;
    FileDescription wrongType = MakeProgram("TYPE 53");
    wrongType.type = 0x53;
    FileDescription otherType = MakeProgram("TYPE 01");
    otherType.type = 0x01;
    FileDescription large = MakeProgram("LARGE");
    large.size = 135168;  // stored as 00 10 02
    FileDescription noType = MakeProgram("TYPE 00");
    noType.type = 0;
    VolumeDescription volume{
        "FILES",
        1,
        {noPosition, wrongType, otherType, large, noType, Sample("LAST", Ramp(4, 0, 1))},
        {}};
    VolumeDescription empty{"EMPTY", 1, {}, {}};
    DiskDescription disk;
    disk.partitions = {PartitionDescription{{volume, empty}, {}}};
    return disk;
}

DiskDescription NoPartitions(uint16_t tableEnd)
{
    DiskDescription disk;
    // Only the table-end value is written at the start, since there are no partitions. The
    // catalogue uses this with 0xFFFF and 0x0FFF.
    disk.tableEnd = tableEnd;
    return disk;
}

// A partition of size 0: the table never advances.
DiskDescription SizeZero()
{
    DiskDescription disk;
    // The size is overridden to 0 and the table end is removed, so nothing stops the table from
    // reading this partition again and again.
    disk.partitions = {PartitionDescription{{VolumeDescription{"ONLY", 1, {}, {}}}, uint16_t{0}}};
    disk.tableEnd.reset();
    return disk;
}

DiskDescription ManyPartitions(int count)
{
    DiskDescription disk;
    // Default-built partitions; the catalogue asks for 27, one more than the letters a to z.
    disk.partitions.resize(static_cast<size_t>(count));
    return disk;
}

// A first partition of 0x800 units on 2048-byte blocks.
DiskDescription LargeFirstPartition()
{
    DiskDescription disk;
    disk.blockLength = 2048;
    // The second partition starts 0x800 units in, which is 0x800 × 8192 bytes, or 8192 blocks of
    // 2048 bytes.
    disk.partitions = {
        PartitionDescription{{VolumeDescription{"FIRST", 1, {}, {}}}, uint16_t{0x0800}},
        PartitionDescription{{VolumeDescription{"SECOND", 1, {}, {}}}, {}}};
    return disk;
}

DiskDescription FirstVolumeOfType5()
{
    DiskDescription disk;
    // A volume of type 5 comes first, with an ordinary type 1 volume behind it.
    disk.partitions = {PartitionDescription{
        {VolumeDescription{"ODD", 5, {}, {}}, VolumeDescription{"NORMAL", 1, {}, {}}}, {}}};
    return disk;
}

// A header that claims 5000 words in a file of 100.
DiskDescription ClaimsTooManyWords()
{
    // The header's word count of 5000 is set explicitly, while only 100 words are written.
    SampleDescription sample{"CLAIMS", 60, 0, 44100, Ramp(100, 1000, 1), uint32_t{5000}};
    DiskDescription disk;
    disk.partitions = {
        PartitionDescription{{VolumeDescription{"V", 1, {MakeSample(sample)}, {}}}, {}}};
    return disk;
}

}  // namespace

const std::vector<CatalogueEntry>& Catalogue()
{
    // A function-local static, built on the first call and shared by every later one. Tests look
    // up an entry by the name in its first field.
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
