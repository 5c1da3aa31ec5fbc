// Constructing the disk object and opening a device: the scan's log entry,
// the retries on READ CAPACITY, the bounded waits while a unit becomes ready,
// and the unit size taken from the block length.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "log/Log.h"
#include "tests/disk/FakeDiskFixture.h"

namespace {

// One sense answer to READ CAPACITY, repeated `times` times.
struct SenseRun {
    uint8_t key;
    uint8_t asc;
    uint8_t ascq;
    int times;
};

// The failures come in order before READ CAPACITY passes. The expected values are the result, the
// number of READ CAPACITY commands and the number of waits of 500.
struct OpenCase {
    const char* name;
    std::vector<SenseRun> failures;  // READ CAPACITY answers before it passes
    int expectedResult;
    size_t expectedCommands;
    size_t expectedWaits;
};

class OpenDeviceRetries : public FakeDiskTest, public ::testing::WithParamInterface<OpenCase> {};

// Every case opens a 2048-byte device. A successful open sets 4 blocks per unit; a failed one
// leaves the fresh object's 0 and 1.
TEST_P(OpenDeviceRetries, CountAttemptsAndWaits)
{
    const OpenCase& c = GetParam();
    AddDevice(2048, std::vector<uint8_t>(4096, 0));
    for (const SenseRun& run : c.failures)
        FailNext(kReadCapacity, run.times, run.key, run.asc, run.ascq);
    CAkaiDisk& disk = Disk();
    fake_aspi::ClearRequests();

    EXPECT_EQ(disk.OpenDevice(0), c.expectedResult);
    EXPECT_EQ(fake_aspi::ExecRequests(kReadCapacity).size(), c.expectedCommands);
    EXPECT_EQ(m_sleeps, std::vector<unsigned>(c.expectedWaits, 500u));
    EXPECT_EQ(disk.m_blockLength, c.expectedResult ? 2048 : 0);
    EXPECT_EQ(disk.m_blocksPerUnit, c.expectedResult ? 4 : 1);
}

// Medium-changed (ASC 0x28) and reset (0x29, any qualifier) answers share one budget of five
// commands: four of them still end in success, five give up. Becoming-ready (0x04, 0x01) waits 500
// each time and is not counted, up to 120 waits, after which the 121st command ends the open.
// Medium not present, and a failure without sense, end it at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenDeviceRetries,
    ::testing::Values(
        OpenCase{"ReadyAtOnce", {}, 1, 1, 0},
        OpenCase{"MediumChangedEveryTime", {{6, 0x28, 0, 1000}}, 0, 5, 0},
        OpenCase{"MediumChangedFourTimes", {{6, 0x28, 0, 4}}, 1, 5, 0},
        OpenCase{"BecomingReadyThreeTimes", {{2, 0x04, 0x01, 3}}, 1, 4, 3},
        OpenCase{"NeverReadyGivesUpAfterAMinute", {{2, 0x04, 0x01, 1000}}, 0, 121, 120},
        OpenCase{"WaitsAreNotCounted", {{2, 0x04, 0x01, 10}, {6, 0x28, 0, 4}}, 1, 15, 10},
        OpenCase{"ResetOnTheFirstCommand", {{6, 0x29, 0x00, 1}}, 1, 2, 0},
        OpenCase{"BusDeviceResetAnyQualifier", {{6, 0x29, 0x03, 4}}, 1, 5, 0},
        OpenCase{"ResetFiveTimes", {{6, 0x29, 0x00, 5}}, 0, 5, 0},
        OpenCase{"ChangesAndResetsShareTheCount", {{6, 0x28, 0, 2}, {6, 0x29, 0, 2}}, 1, 5, 0},
        OpenCase{"ChangesAndResetsRunOut", {{6, 0x28, 0, 3}, {6, 0x29, 0, 2}}, 0, 5, 0},
        OpenCase{"MediumNotPresent", {{2, 0x3A, 0, 1}}, 0, 1, 0},
        OpenCase{"FailureWithoutSense", {{0, 0, 0, 1}}, 0, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FakeDiskTest, OpenDeviceOfAMissingDeviceSendsNothing)
{
    AddDevice(2048, std::vector<uint8_t>(4096, 0));
    CAkaiDisk& disk = Disk();
    fake_aspi::ClearRequests();
    EXPECT_EQ(disk.OpenDevice(5), 0);
    // The list holds one device: index 5 ends on it but fails.
    EXPECT_TRUE(fake_aspi::ExecRequests(kReadCapacity).empty());
}

// The second device answers medium not present. The failed open keeps the 2048-byte length and 4
// blocks per unit of the first device.
TEST_F(FakeDiskTest, AFailedOpenKeepsTheFormerUnit)
{
    AddDevice(2048, std::vector<uint8_t>(4096, 0), 0);
    AddDevice(512, std::vector<uint8_t>(4096, 0), 1);
    CAkaiDisk& disk = Disk();
    ASSERT_EQ(disk.OpenDevice(0), 1);
    fake_aspi::Script script;
    script.opcode = kReadCapacity;
    script.target = 1;
    script.outcome = fake_aspi::CheckCondition(2, 0x3A, 0);
    fake_aspi::AddScript(script);

    EXPECT_EQ(disk.OpenDevice(1), 0);
    EXPECT_EQ(disk.m_blockLength, 2048);
    EXPECT_EQ(disk.m_blocksPerUnit, 4);
}

TEST_F(FakeDiskTest, ACommandThatCannotBeIssuedIsNotRetried)
{
    AddDevice(2048, std::vector<uint8_t>(4096, 0));
    CAkaiDisk& disk = Disk();
    // No transfer buffer can be had, so READ CAPACITY is never sent; the
    // sense of some earlier failure must not make it wait for a minute.
    disk.FreeTransferBuffer();
    fake_aspi::FailBufferRequests(true);
    // With ASC in the high byte and ASCQ in the low, 0x0401 is the becoming-ready sense that
    // otherwise starts the waits.
    disk.m_lastSense = 0x0401;
    fake_aspi::ClearRequests();

    EXPECT_EQ(disk.OpenDevice(0), 0);
    EXPECT_TRUE(m_sleeps.empty());
    EXPECT_TRUE(fake_aspi::ExecRequests(kReadCapacity).empty());
}

// A block length and the blocks per unit it should give: 8192 bytes divided by the length, or 1
// when that is below one or the length is 0.
struct UnitCase {
    uint32_t blockSize;
    int32_t blocksPerUnit;
};

class BlocksPerUnit : public FakeDiskTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(BlocksPerUnit, FollowTheBlockLength)
{
    AddDevice(GetParam().blockSize, std::vector<uint8_t>(4096, 0));
    CAkaiDisk& disk = Disk();
    ASSERT_EQ(disk.OpenDevice(0), 1);
    EXPECT_EQ(disk.m_blockLength, static_cast<int32_t>(GetParam().blockSize));
    EXPECT_EQ(disk.m_blocksPerUnit, GetParam().blocksPerUnit);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlocksPerUnit,
                         ::testing::Values(UnitCase{2048, 4}, UnitCase{512, 16}, UnitCase{1024, 8},
                                           UnitCase{8192, 1}, UnitCase{0, 1}, UnitCase{16384, 1}));

}  // namespace

namespace {

// Starts a log in a fresh folder for the length of a test.
class ScratchLog {
public:
    // Makes a fresh folder with mkdtemp, enters it and starts the log there, so the log file is
    // created inside the scratch folder.
    ScratchLog()
    {
        char pattern[] = "/tmp/qx-disk-log-XXXXXX";
        m_folder = mkdtemp(pattern) ? pattern : "";
        m_former = std::filesystem::current_path();
        std::filesystem::current_path(m_folder);
        LogInit("start");
    }
    // Returns to the former folder before removing the scratch one with everything in it.
    ~ScratchLog()
    {
        std::filesystem::current_path(m_former);
        std::filesystem::remove_all(m_folder);
    }
    std::string Text() const
    {
        // Reads the whole log file named by g_logPath.
        std::ifstream file(g_logPath);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

private:
    std::string m_folder;
    std::filesystem::path m_former;
};

// INQUIRY (0x12) to target 1 fails with status 4, so the scan counts one device and the log ends
// with that last error.
TEST_F(FakeDiskTest, AScanEndingOnAFailedInquiryIsLogged)
{
    AddDevice(512, {}, 0);
    AddDevice(512, {}, 1);
    fake_aspi::Script script;
    script.opcode = 0x12;
    script.target = 1;
    script.outcome = fake_aspi::Failure(4, 2, 0x3A, 0);
    fake_aspi::AddScript(script);
    // The log has to start before Disk() builds the object, since the scan whose entry is checked
    // runs then.
    ScratchLog log;

    CAkaiDisk& disk = Disk();
    EXPECT_EQ(disk.GetDeviceCount(), 1);
    const std::string text = log.Text();
    const std::string last = "Last error: 4\n";
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

// When every device answers, the log holds only the "start" line written by LogInit.
TEST_F(FakeDiskTest, ACompleteScanLogsNothing)
{
    AddDevice(512, {}, 0);
    ScratchLog log;
    CAkaiDisk& disk = Disk();
    EXPECT_EQ(disk.GetDeviceCount(), 1);
    EXPECT_EQ(log.Text(), "start\n");
}

}  // namespace
