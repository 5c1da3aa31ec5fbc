// Partition tables, volume and file directories read from image files
// through the real provider.
#include <string>
#include <vector>

#include "tests/disk/ImageDisks.h"

namespace {

using image_disks::LogSince;
using image_disks::LogSize;
using image_disks::OpenImage;

// One partition as the cursor reports it; operator== and PrintTo below let gtest compare whole
// lists and print a mismatch.
struct Partition {
    std::string name;
    int32_t startBlock;
};

// Selects index 0, 1, 2 and so on until Select fails, taking the current name and start block
// after each. The cursor is left wherever that failing Select leaves it, so tests that need one
// partition select it again afterwards.
std::vector<Partition> ListPartitions(CAkaiDisk& disk)
{
    std::vector<Partition> partitions;
    for (int i = 0; disk.m_partitions.Select(i); ++i)
        partitions.push_back({disk.m_partitions.GetName(), disk.m_partitions.GetStartBlock()});
    return partitions;
}

// Equal only when both the name and the start block match.
bool operator==(const Partition& a, const Partition& b)
{
    return a.name == b.name && a.startBlock == b.startBlock;
}

// gtest uses this to print a Partition as name@block in failure messages.
void PrintTo(const Partition& p, std::ostream* os)
{
    *os << p.name << "@" << p.startBlock;
}

// An image key with the block length and blocks per unit its open should report.
struct UnitCase {
    const char* key;
    int32_t blockLength;
    int32_t blocksPerUnit;
};

class MainDiskUnits : public ::testing::TestWithParam<UnitCase> {};

// Partition b starts 17 units in. With 16 blocks per unit on 512-byte blocks that is block 272,
// and with 4 per unit on 2048-byte blocks it is block 68: the same byte offset.
TEST_P(MainDiskUnits, OpenTakesTheBlockLengthAndListsTwoPartitions)
{
    const UnitCase c = GetParam();
    auto disk = OpenImage(c.key);
    EXPECT_EQ(disk->m_blockLength, c.blockLength);
    EXPECT_EQ(disk->m_blocksPerUnit, c.blocksPerUnit);
    ASSERT_EQ(disk->ReadPartitions(), 2);
    // The cursor rests on the last partition read.
    EXPECT_STREQ(disk->m_partitions.GetName(), "b");
    EXPECT_EQ(ListPartitions(*disk),
              (std::vector<Partition>{{"a", 0}, {"b", 17 * c.blocksPerUnit}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, MainDiskUnits,
                         ::testing::Values(UnitCase{"main512", 512, 16},
                                           UnitCase{"main2048", 2048, 4}));

// last is compared with the final listed partition and is left empty for tables that list none.
struct TableCase {
    const char* key;
    int expectedCount;
    Partition last;
};

class PartitionTables : public ::testing::TestWithParam<TableCase> {};

TEST_P(PartitionTables, EndWhereTheTableSays)
{
    const TableCase c = GetParam();
    auto disk = OpenImage(c.key);
    EXPECT_EQ(disk->ReadPartitions(), c.expectedCount);
    const std::vector<Partition> partitions = ListPartitions(*disk);
    ASSERT_EQ(partitions.size(), static_cast<size_t>(c.expectedCount));
    // With no partitions, front() and back() would be called on an empty vector, so only the count
    // is checked then.
    if (c.expectedCount > 0) {
        EXPECT_EQ(partitions.front().name, "a");
        EXPECT_EQ(partitions.back(), c.last);
    }
}

// The expected z of "many", 25 * 16 = 400, lies 25 steps of 16 blocks after a. The two empty
// tables give a count of 0 and no list.
INSTANTIATE_TEST_SUITE_P(Cases, PartitionTables,
                         ::testing::Values(TableCase{"ffff", 0, {}},  // FF FF at block 0
                                           TableCase{"0fff", 0, {}},  // FF 0F at block 0
                                           TableCase{
                                               "size0", 26, {"z", 0}},  // size 0 never advances
                                           TableCase{"many", 26, {"z", 25 * 16}},
                                           TableCase{"large2048", 2, {"b", 8192}}));

// Joining the names checks their order and that no letter is missing or repeated, while each start
// must stay at block 0.
TEST(PartitionTables, SizeZeroNamesAToZAllAtBlockZero)
{
    auto disk = OpenImage("size0");
    ASSERT_EQ(disk->ReadPartitions(), 26);
    std::string names;
    for (const Partition& p : ListPartitions(*disk)) {
        names += p.name;
        EXPECT_EQ(p.startBlock, 0);
    }
    EXPECT_EQ(names, "abcdefghijklmnopqrstuvwxyz");
}

struct Volume {
    std::string name;
    uint16_t type;
    int32_t position;
};

bool operator==(const Volume& a, const Volume& b)
{
    return a.name == b.name && a.type == b.type && a.position == b.position;
}

void PrintTo(const Volume& v, std::ostream* os)
{
    *os << "'" << v.name << "' type " << v.type << " at " << v.position;
}

// Walks the volume cursor the same way ListPartitions walks partitions, and leaves it moved.
std::vector<Volume> ListVolumes(CAkaiDisk& disk)
{
    std::vector<Volume> volumes;
    for (int i = 0; disk.m_volumes.Select(i); ++i)
        volumes.push_back(
            {disk.m_volumes.GetName(), disk.m_volumes.GetType(), disk.m_volumes.GetStartBlock()});
    return volumes;
}

// Only listed volumes get a log line. Each line has the padded name, a decimal type and a hex
// block, so 0xd prints as "d".
TEST(Volumes, SkippedEntriesAreNotListedAndEachListedOneIsLogged)
{
    auto disk = OpenImage("main512");
    ASSERT_EQ(disk->ReadPartitions(), 2);
    // ReadVolumes reads the directory of the selected partition, so a is selected first.
    disk->m_partitions.Select(0);
    // The log size before the read marks where LogSince starts, so only lines written by
    // ReadVolumes are compared.
    const size_t logStart = LogSize();

    ASSERT_EQ(disk->ReadVolumes(), 3);
    EXPECT_EQ(disk->m_volumes.GetIndex(), 2);
    EXPECT_EQ(ListVolumes(*disk),
              (std::vector<Volume>{
                  {"STRINGS     ", 1, 1}, {"DRUMS       ", 3, 0xd}, {"S3K         ", 7, 0xf}}));
    EXPECT_EQ(LogSince(logStart),
              "Volume name STRINGS      ,Type 1, Block 1\n"
              "Volume name DRUMS        ,Type 3, Block d\n"
              "Volume name S3K          ,Type 7, Block f\n");

    // Here IsAkaiFormat returns 1 and moves the volume cursor back to index 0, although index 2
    // was selected.
    disk->m_volumes.Select(2);
    EXPECT_EQ(disk->IsAkaiFormat(), 1);
    EXPECT_EQ(disk->m_volumes.GetIndex(), 0);
}

TEST(Volumes, TheSecondPartitionHasItsOwnDirectory)
{
    auto disk = OpenImage("main2048");
    ASSERT_EQ(disk->ReadPartitions(), 2);
    disk->m_partitions.Select(1);
    ASSERT_EQ(disk->ReadVolumes(), 1);
    EXPECT_EQ(ListVolumes(*disk), (std::vector<Volume>{{"B SIDE      ", 7, 1}}));
    ASSERT_EQ(disk->ReadFiles(), 1);
    EXPECT_STREQ(disk->m_files.GetName(), "ONE         ");
}

// A first volume of type 5 makes IsAkaiFormat return 0, and the volume cursor then stays at the
// selected index 1.
TEST(Volumes, AFirstVolumeOfType5IsListedButNotAkai)
{
    auto disk = OpenImage("type5");
    ASSERT_EQ(disk->ReadPartitions(), 1);
    disk->m_partitions.Select(0);
    ASSERT_EQ(disk->ReadVolumes(), 2);
    EXPECT_EQ(ListVolumes(*disk),
              (std::vector<Volume>{{"ODD         ", 5, 1}, {"NORMAL      ", 1, 2}}));
    disk->m_volumes.Select(1);
    EXPECT_EQ(disk->IsAkaiFormat(), 0);
    EXPECT_EQ(disk->m_volumes.GetIndex(), 1);
}

// ffff lists no partitions, so there are no volumes, and IsAkaiFormat returns 0 with nothing
// selected.
TEST(Volumes, NoVolumesIsNotAkai)
{
    auto disk = OpenImage("ffff");
    EXPECT_EQ(disk->IsAkaiFormat(), 0);
}

// One file as listed; type is the highest value from 0 to 255 for which HasType answers true.
struct File {
    std::string name;
    int type;
    int32_t size;
    int32_t position;
};

bool operator==(const File& a, const File& b)
{
    return a.name == b.name && a.type == b.type && a.size == b.size && a.position == b.position;
}

void PrintTo(const File& f, std::ostream* os)
{
    *os << "'" << f.name << "' type " << f.type << " size " << f.size << " at " << f.position;
}

// HasType answers one type number at a time, so all 256 are probed and the last match is kept; a
// file matching none gets 0.
std::vector<File> ListFiles(CAkaiDisk& disk)
{
    std::vector<File> files;
    for (int i = 0; disk.m_files.Select(i); ++i) {
        int type = 0;
        for (int t = 0; t < 256; ++t)
            if (disk.m_files.HasType(t))
                type = t;
        files.push_back(
            {disk.m_files.GetName(), type, disk.m_files.GetSize(), disk.m_files.GetStartBlock()});
    }
    return files;
}

// Opens the image and reads the files of volume `volume` of partition a.
std::unique_ptr<CAkaiDisk> OpenVolume(const char* key, int volume)
{
    // EXPECT is used rather than ASSERT because gtest's ASSERT macros only work in functions
    // returning void. A failed step is recorded and the test goes on with whatever got selected.
    auto disk = OpenImage(key);
    EXPECT_GE(disk->ReadPartitions(), 1);
    disk->m_partitions.Select(0);
    EXPECT_GT(disk->ReadVolumes(), volume);
    disk->m_volumes.Select(volume);
    return disk;
}

class MainDiskFiles : public ::testing::TestWithParam<const char*> {};

// The sizes agree with 150 bytes plus two per word: KICK's 1000 words give 2150 and BASS -L's 300
// give 750. The seventh and eighth entries are not checked.
TEST_P(MainDiskFiles, AreListedInDirectoryOrder)
{
    auto disk = OpenVolume(GetParam(), 0);
    ASSERT_EQ(disk->ReadFiles(), 9);
    // After ReadFiles the cursor rests on the last file, index 8.
    EXPECT_EQ(disk->m_files.GetIndex(), 8);
    const std::vector<File> files = ListFiles(*disk);
    ASSERT_EQ(files.size(), 9u);
    EXPECT_EQ(files[0], (File{"PIANO       ", 0x70, 150, 2}));
    EXPECT_EQ(files[1], (File{"BASS      -L", 0x73, 750, 3}));
    EXPECT_EQ(files[2], (File{"BASS      -R", 0x73, 1150, 4}));
    EXPECT_EQ(files[3], (File{"KICK        ", 0x73, 2150, 5}));
    EXPECT_EQ(files[4], (File{"CHOIR       ", 0xF0, 150, 6}));
    EXPECT_EQ(files[5], (File{"HAT         ", 0xF3, 170, 7}));
    EXPECT_EQ(files[8], (File{"CLAP        ", 0x73, 190, 10}));
}

INSTANTIATE_TEST_SUITE_P(BothBlockLengths, MainDiskFiles, ::testing::Values("main512", "main2048"));

// 135168 is more than 16 bits can hold but fits in three bytes. The skipped entries are not
// listed.
TEST(Files, SkippedEntriesAndATwentyFourBitSize)
{
    auto disk = OpenVolume("skipped", 0);
    ASSERT_EQ(disk->ReadFiles(), 2);
    EXPECT_EQ(ListFiles(*disk), (std::vector<File>{{"LARGE       ", 0x70, 135168, 5},
                                                   {"LAST        ", 0x73, 158, 7}}));
}

// With nothing listed, the file cursor index is -1.
TEST(Files, ADirectoryOfEmptyEntriesListsNothing)
{
    auto disk = OpenVolume("skipped", 1);
    EXPECT_EQ(disk->ReadFiles(), 0);
    EXPECT_EQ(disk->m_files.GetIndex(), -1);
}

}  // namespace
