// The real bus and block device over the real provider, with image files.
// The provider finds its devices once, when the bus loads it, so the image
// list is set up by a global environment before any bus exists.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "log/Log.h"
#include "scsi/ScsiDisk.h"

namespace {

// Forty full 512-byte blocks plus 300 bytes, so block 40 is partial and block 41 lies past the
// end.
constexpr size_t kDiskBytes = 40 * 512 + 300;  // a partial last block
// Twenty whole 2048-byte blocks.
constexpr size_t kCdBytes = 20 * 2048;

// Runs once, before any test. It writes the images and lists them colon-separated in
// WNASPI32_IMAGES: the disk image, the CD image, a file that is never created, and the disk image
// again, giving four devices in that order.
class ImageFolder : public testing::Environment {
public:
    void SetUp() override
    {
        m_folder = std::make_unique<TempFolder>();
        WriteFile(Path("disk.img"), PatternBytes(kDiskBytes, 11));
        WriteFile(Path("Sampler CD.ISO"), PatternBytes(kCdBytes, 22));
        const std::string images = Path("disk.img") + ":" + Path("Sampler CD.ISO") + ":" +
                                   Path("missing.img") + ":" + Path("disk.img");
        // The 1 overwrites any value already in the environment.
        setenv("WNASPI32_IMAGES", images.c_str(), 1);
        // The log goes to the working directory: keep it in the test's folder.
        if (chdir(m_folder->Path().c_str()) == 0)
            LogInit("bus over images");
    }
    void TearDown() override
    {
        // Leaves the folder before deleting it; the folder is removed only if chdir succeeds.
        if (chdir("/") == 0)
            m_folder.reset();
    }

    static std::string Path(const std::string& name) { return m_folder->Path() + "/" + name; }

private:
    // Static, so that tests can build paths through ImageFolder::Path without an instance.
    static inline std::unique_ptr<TempFolder> m_folder;
};

// Registered during static initialisation, so gtest calls SetUp before the first test and TearDown
// after the last one.
const testing::Environment* const kImages = testing::AddGlobalTestEnvironment(new ImageFolder);

// Returns the whole current log file at g_logPath as one string.
std::string LogText()
{
    std::ifstream in(g_logPath);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class BusOverImages : public testing::Test {
protected:
    void SetUp() override
    {
        m_disk = std::make_unique<CScsiDisk>();
        ASSERT_EQ(m_disk->IsAspiLoaded(), 1) << "libwnaspi32.so beside the test";
        // Every test starts from a new CScsiDisk that must have loaded the library and whose scan
        // must return 255.
        ASSERT_EQ(m_disk->ScanDevices(), 255);
    }

    // Selects a device by its scan index and reads its capacity.
    void Open(int index)
    {
        ASSERT_EQ(m_disk->SelectDevice(index), 1);
        ASSERT_EQ(m_disk->ReadCapacity(), SS_COMP);
    }

    // The bytes of the last transfer: m_transferLength bytes taken from m_transferBuffer.
    std::vector<uint8_t> Transferred() const
    {
        return std::vector<uint8_t>(m_disk->m_transferBuffer,
                                    m_disk->m_transferBuffer + m_disk->m_transferLength);
    }

    std::unique_ptr<CScsiDisk> m_disk;
};

// Scan indices follow the order of WNASPI32_IMAGES; the scan test checks that each index is also
// the target number on adapter 0.
enum Device { kDisk = 0, kCd = 1, kMissing = 2, kDiskAgain = 3 };

}  // namespace

TEST_F(BusOverImages, ScanListsImagesFirstInTheOrderGiven)
{
    ASSERT_GE(m_disk->GetDeviceCount(), 4);
    // Product ids are the file names padded with spaces to 16 characters, and the missing file is
    // listed like the others.
    const char* products[] = {"disk.img        ", "Sampler CD.ISO  ", "missing.img     ",
                              "disk.img        "};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(m_disk->SelectDevice(i), 1);
        EXPECT_EQ(m_disk->GetHostAdapter(), 0);
        EXPECT_EQ(m_disk->GetTarget(), i);
        EXPECT_EQ(m_disk->GetLun(), 0);
        char vendor[9] = {};
        char product[17] = {};
        ASSERT_EQ(m_disk->GetVendorId(vendor), 1);
        ASSERT_EQ(m_disk->GetProductId(product), 1);
        EXPECT_STREQ(vendor, "IMAGE   ");
        EXPECT_STREQ(product, products[i]);
    }
}

TEST_F(BusOverImages, ReadCapacityGivesTheBlockLengthOfTheImageKind)
{
    Open(kDisk);
    EXPECT_EQ(m_disk->m_blockSize, 512);
    EXPECT_EQ(m_disk->m_lastStatus, 0);
    Open(kCd);
    EXPECT_EQ(m_disk->m_blockSize, 2048);
}

TEST_F(BusOverImages, ReadGivesTheFilesBytes)
{
    const std::vector<uint8_t> disk = ReadFile(ImageFolder::Path("disk.img"));
    Open(kDisk);
    ASSERT_EQ(m_disk->ReadBlocks(3, 5), SS_COMP);
    // Blocks 3 to 7 are bytes 1536 up to 4096 of the file.
    EXPECT_EQ(Transferred(), std::vector<uint8_t>(disk.begin() + 3 * 512, disk.begin() + 8 * 512));

    const std::vector<uint8_t> cd = ReadFile(ImageFolder::Path("Sampler CD.ISO"));
    Open(kCd);
    // On the CD image, blocks 4 to 18 are bytes 8192 up to 38912.
    ASSERT_EQ(m_disk->ReadBlocks(4, 15), SS_COMP);
    EXPECT_EQ(Transferred(), std::vector<uint8_t>(cd.begin() + 4 * 2048, cd.begin() + 19 * 2048));
}

TEST_F(BusOverImages, PartialLastBlockIsPaddedWithZeros)
{
    const std::vector<uint8_t> disk = ReadFile(ImageFolder::Path("disk.img"));
    Open(kDisk);
    // Block 39 is full and block 40 holds only 300 bytes, so the expected data is bytes 19968 to
    // 20780 of the file, then zeros up to 1024 bytes.
    ASSERT_EQ(m_disk->ReadBlocks(39, 2), SS_COMP);
    std::vector<uint8_t> expected(disk.begin() + 39 * 512, disk.end());
    expected.resize(2 * 512, 0);
    EXPECT_EQ(Transferred(), expected);
}

TEST_F(BusOverImages, ReadPastTheEndIsLoggedAsOutOfRange)
{
    Open(kDisk);
    // The last block is 40, so block 41 fails with status 4 and ASC/ASCQ 0x2100; the same values
    // must appear in the log.
    EXPECT_EQ(m_disk->ReadBlocks(41, 1), SS_ERR);
    EXPECT_EQ(m_disk->m_lastStatus, 4);
    EXPECT_EQ(m_disk->m_lastSense, 0x2100);
    EXPECT_STREQ(m_disk->GetSenseText(), "Logical block address out of range");
    EXPECT_NE(LogText().find("\nAspi error: 4\nSense key: 5, Ext sense key 2100, extended message: "
                             "Logical block address out of range\n"),
              std::string::npos)
        << LogText();
}

TEST_F(BusOverImages, MissingFileHasNoMedium)
{
    ASSERT_EQ(m_disk->SelectDevice(kMissing), 1);
    EXPECT_EQ(m_disk->ReadCapacity(), SS_ERR);
    EXPECT_EQ(m_disk->m_lastSense, 0x3A00);
    EXPECT_STREQ(m_disk->GetSenseText(), "Medium not present");

    // ReadCapacity failed, so the block size is set by hand to let ReadBlocks build a request at
    // all.
    m_disk->m_blockSize = 512;
    EXPECT_EQ(m_disk->ReadBlocks(0, 1), SS_ERR);
    EXPECT_STREQ(m_disk->GetSenseText(), "Medium not present");
}

TEST_F(BusOverImages, CommandsThatCouldWriteAreRefusedAndTheFileStaysAsItWas)
{
    const std::string path = ImageFolder::Path("disk.img");
    const std::vector<uint8_t> bytes = ReadFile(path);
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    // Uses the second listing of disk.img, so the same file is reached through another target.
    Open(kDiskAgain);

    struct Case {
        const char* name;
        uint8_t opcode;
        uint8_t flags;
        uint16_t blocks;
    } cases[] = {
        {"WRITE(10)", 0x2A, SRB_DIR_IN | SRB_EVENT_NOTIFY, 1},
        {"WRITE(10) data out", 0x2A, SRB_DIR_OUT | SRB_EVENT_NOTIFY, 1},
        {"READ(10) data out", 0x28, SRB_DIR_OUT | SRB_EVENT_NOTIFY, 1},
        {"START STOP UNIT", 0x1B, SRB_DIR_IN | SRB_EVENT_NOTIFY, 0},
        {"SYNCHRONIZE CACHE", 0x35, SRB_DIR_IN | SRB_EVENT_NOTIFY, 0},
        {"READ(10) larger than the buffer", 0x28, SRB_DIR_IN | SRB_EVENT_NOTIFY, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The request is built over a 512-byte transfer, so asking for 2 blocks exceeds the
        // buffer.
        m_disk->m_transferLength = 512;
        SRB_ExecSCSICmd* request = m_disk->PrepareCommand(0, c.flags, kDiskAgain, 0, c.opcode);
        ASSERT_NE(request, nullptr);
        // In a 10-byte CDB, byte 8 is the low byte of the transfer length.
        request->CDBByte[8] = static_cast<uint8_t>(c.blocks);
        std::memset(m_disk->m_transferBuffer, 0x5A, 512);
        EXPECT_EQ(m_disk->ExecuteCommand(), SS_INVALID_CMD);
        EXPECT_EQ(m_disk->m_lastStatus, SS_INVALID_CMD);
    }

    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(ReadFile(path), bytes);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}
