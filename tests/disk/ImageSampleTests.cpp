// Sample headers and sample data read from image files through the real
// provider, mono and as stereo frames, with the log entry of each read.
#include <string>
#include <vector>

#include "tests/disk/ImageCatalogue.h"
#include "tests/disk/ImageDisks.h"

namespace {

using image_disks::LogSince;
using image_disks::LogSize;
using image_disks::OpenImage;

// Fill value for destinations; any slot still holding it was not written by the read.
constexpr int16_t kUntouched = 0x7A7A;

// The main disk opened at volume STRINGS with `file` current.
std::unique_ptr<CAkaiDisk> OpenFile(const char* key, int volume, int file)
{
    // Expects the main disk's two partitions and three volumes in a, then selects the given volume
    // and file. EXPECT is used because the function returns a value.
    auto disk = OpenImage(key);
    EXPECT_EQ(disk->ReadPartitions(), 2);
    disk->m_partitions.Select(0);
    EXPECT_EQ(disk->ReadVolumes(), 3);
    disk->m_volumes.Select(volume);
    EXPECT_GT(disk->ReadFiles(), file);
    EXPECT_EQ(disk->m_files.Select(file), 1);
    return disk;
}

// Positions in the file directory of volume 0, the order the directory tests list.
constexpr int kBassLeft = 1;
constexpr int kBassRight = 2;
constexpr int kKick = 3;

// KICK's header: pitch 60, two loops, 1000 words at 22050 Hz, and its name turned into ASCII.
TEST(SampleHeaders, AreReadWithTheirNameInAscii)
{
    auto disk = OpenFile("main512", 0, kKick);
    SampleHeader header{};
    ASSERT_EQ(disk->ReadSampleHeader(&header), 1);
    EXPECT_EQ(header.pitch(), 60);
    EXPECT_EQ(std::string(header.name()), "KICK        ");
    EXPECT_EQ(header.loopCount(), 2);
    EXPECT_EQ(header.wordCount(), 1000u);
    EXPECT_EQ(header.sampleRate(), 22050);
}

// Each character of the name must come back unchanged as ASCII.
TEST(SampleHeaders, EveryCharacterOfTheSetComesBack)
{
    auto disk = OpenFile("main2048", 1, 0);
    SampleHeader header{};
    ASSERT_EQ(disk->ReadSampleHeader(&header), 1);
    EXPECT_EQ(std::string(header.name()), "AZ09 .#+-XYQ");
}

// File 0 is a program, so ReadSampleHeader returns 0.
TEST(SampleHeaders, AProgramHasNone)
{
    auto disk = OpenFile("main512", 0, 0);
    SampleHeader header{};
    EXPECT_EQ(disk->ReadSampleHeader(&header), 0);
}

// startBlock is the block printed in the log line. KICK sits at unit 5, which is block 80 with 16
// blocks per unit and block 20 with 4.
struct MonoCase {
    const char* key;
    uint32_t count;
    int32_t startBlock;  // of KICK: unit 5
};

class MonoData : public ::testing::TestWithParam<MonoCase> {};

// Reads KICK into 6000 slots. A count of 400 delivers 400 words and a count of 5000 delivers all
// 1000; every slot past that keeps kUntouched, so any overrun shows.
TEST_P(MonoData, DeliversAtMostCountWordsAndLogsTheRead)
{
    const MonoCase c = GetParam();
    auto disk = OpenFile(c.key, 0, kKick);
    std::vector<int16_t> destination(6000, kUntouched);
    const size_t logStart = LogSize();

    ASSERT_EQ(disk->ReadSampleData(destination.data(), c.count, 1), 1);
    const std::vector<int16_t> kick = image_disks::KickWords();
    const size_t delivered = std::min<size_t>(c.count, kick.size());
    for (size_t i = 0; i < destination.size(); ++i)
        ASSERT_EQ(destination[i], i < delivered ? kick[i] : kUntouched) << i;
    EXPECT_EQ(LogSince(logStart), "Read left channel data, filename KICK        , startblock " +
                                      std::to_string(c.startBlock) + "\n");
    // The mono read leaves the file cursor on KICK.
    EXPECT_EQ(disk->m_files.GetIndex(), kKick);
}

INSTANTIATE_TEST_SUITE_P(Cases, MonoData,
                         ::testing::Values(MonoCase{"main512", 400, 80},
                                           MonoCase{"main512", 5000, 80},
                                           MonoCase{"main2048", 400, 20},
                                           MonoCase{"main2048", 5000, 20}));

// current is the half selected before the read. leftStartBlock is where BASS -L's unit 3 begins:
// block 48 with 16 blocks per unit, 12 with 4.
struct StereoCase {
    const char* key;
    int current;
    int32_t leftStartBlock;  // of BASS -L: unit 3
};

class StereoData : public ::testing::TestWithParam<StereoCase> {};

// With two channels, left words fill the even slots and right words the odd ones. Left has only
// 300 words, so even slots 300 to 499 keep kUntouched, while all 500 right words arrive. Whichever
// half was current, only the left read is logged and the cursor ends on BASS -R.
TEST_P(StereoData, InterleavesTheHalvesAndLeavesTheShortTailAlone)
{
    const StereoCase c = GetParam();
    auto disk = OpenFile(c.key, 0, c.current);
    std::vector<int16_t> destination(1000, kUntouched);
    const size_t logStart = LogSize();

    ASSERT_EQ(disk->ReadSampleData(destination.data(), 500, 2), 1);
    const std::vector<int16_t> left = image_disks::BassLeftWords();
    const std::vector<int16_t> right = image_disks::BassRightWords();
    for (size_t i = 0; i < 500; ++i) {
        ASSERT_EQ(destination[2 * i], i < left.size() ? left[i] : kUntouched) << i;
        ASSERT_EQ(destination[2 * i + 1], right[i]) << i;
    }
    EXPECT_EQ(LogSince(logStart), "Read left channel data, filename BASS      -L, startblock " +
                                      std::to_string(c.leftStartBlock) + "\n");
    EXPECT_EQ(disk->m_files.GetIndex(), kBassRight);
}

INSTANTIATE_TEST_SUITE_P(Cases, StereoData,
                         ::testing::Values(StereoCase{"main512", kBassLeft, 48},
                                           StereoCase{"main512", kBassRight, 48},
                                           StereoCase{"main2048", kBassRight, 12}));

// KICK has no right partner, so only the even slots are written, with its 1000 words. The last 200
// even slots and every odd slot stay untouched.
TEST(SampleData, StereoOfASampleWithoutPartnerFillsTheEvenWords)
{
    auto disk = OpenFile("main512", 0, kKick);
    std::vector<int16_t> destination(2 * 1200, kUntouched);
    ASSERT_EQ(disk->ReadSampleData(destination.data(), 1200, 2), 1);
    const std::vector<int16_t> kick = image_disks::KickWords();
    for (size_t i = 0; i < 1200; ++i) {
        ASSERT_EQ(destination[2 * i], i < kick.size() ? kick[i] : kUntouched) << i;
        ASSERT_EQ(destination[2 * i + 1], kUntouched) << i;
    }
    EXPECT_EQ(disk->m_files.GetIndex(), kKick);
}

// Channel counts 3 and 0 return 0 before anything is logged or any slot is touched.
TEST(SampleData, ThreeChannelsFailBeforeAnyReadOrLogEntry)
{
    auto disk = OpenFile("main512", 0, kKick);
    std::vector<int16_t> destination(10, kUntouched);
    const size_t logStart = LogSize();
    EXPECT_EQ(disk->ReadSampleData(destination.data(), 10, 3), 0);
    EXPECT_EQ(disk->ReadSampleData(destination.data(), 10, 0), 0);
    EXPECT_EQ(LogSince(logStart), "");
    EXPECT_EQ(destination, std::vector<int16_t>(10, kUntouched));
}

// With a null destination, a mono call returns 1 while a stereo call returns 0.
TEST(SampleData, WithoutDestinationMonoOnlyChecksTheFile)
{
    auto disk = OpenFile("main512", 0, kKick);
    EXPECT_EQ(disk->ReadSampleData(nullptr, 1000, 1), 1);
    EXPECT_EQ(disk->ReadSampleData(nullptr, 1000, 2), 0);
}

// The CLAIMS header asks for 5000 words. The reader delivers the 100 the file holds, then logs a
// second line with both numbers.
TEST(SampleData, AHeaderClaimingTooManyWordsDeliversWhatWasLoaded)
{
    auto disk = OpenImage("claims");
    ASSERT_EQ(disk->ReadPartitions(), 1);
    disk->m_partitions.Select(0);
    ASSERT_EQ(disk->ReadVolumes(), 1);
    ASSERT_EQ(disk->ReadFiles(), 1);
    std::vector<int16_t> destination(6000, kUntouched);
    const size_t logStart = LogSize();

    ASSERT_EQ(disk->ReadSampleData(destination.data(), 6000, 1), 1);
    // One 512-byte block was loaded; the file's own 350 bytes hold 100 words,
    // the rest of the block belongs to no sample.
    const std::vector<int16_t> words = image_disks::Ramp(100, 1000, 1);
    // Ramp gives 1000 up to 1099, and every slot from 100 on keeps kUntouched.
    for (size_t i = 0; i < destination.size(); ++i)
        ASSERT_EQ(destination[i], i < 100 ? words[i] : kUntouched) << i;
    EXPECT_EQ(LogSince(logStart),
              "Read left channel data, filename CLAIMS      , startblock 32\n"
              "Sample data of CLAIMS       cut to 100 words, the header claims 5000\n");
}

}  // namespace
