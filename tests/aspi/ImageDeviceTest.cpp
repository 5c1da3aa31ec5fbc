// Image files offered as SCSI devices: INQUIRY, READ CAPACITY and READ(10)
// as the provider answers them, and what a path that cannot be read gives.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include <string>
#include <vector>

#include "ProviderHarness.h"
#include "TempFolder.h"

namespace {

// 5220 bytes: ten full 512-byte blocks and 100 more, so the image holds 11 blocks, the last one at
// LBA 10 and only partly filled.
constexpr size_t kDiskBytes = 10 * 512 + 100;  // a partial last block
// Exactly three 2048-byte blocks, so the last LBA is 2.
constexpr size_t kCdBytes = 3 * 2048;

// Each test gets a fresh folder with a readable disk image, a CD image, a path that does not
// exist, a zero-length file and a directory. The sysfs folder stays empty, so the images are the
// only devices.
class ImageDevices : public testing::Test {
protected:
    void SetUp() override
    {
        m_disk = PatternBytes(kDiskBytes, 1);
        m_cd = PatternBytes(kCdBytes, 2);
        WriteFile(m_folder / "disk.img", m_disk);
        // The mixed-case extension still gets the CD's device type 5 and 2048-byte blocks, as the
        // inquiry and capacity tests expect.
        WriteFile(m_folder / "Cd.IsO", m_cd);
        WriteFile(m_folder / "empty.img", {});
        mkdir((m_folder / "folder.img").c_str(), 0755);
        mkdir((m_folder / "sysfs").c_str(), 0755);
        // Stderr is captured only around construction, because that is when unopenable paths are
        // reported. The text is kept for StandardErrorSaysOnceWhichPathFailedAndWhy.
        testing::internal::CaptureStderr();
        // The vector's order sets the target numbers: disk.img is target 0 and folder.img is
        // target 4, matching the Target enum.
        m_harness = std::make_unique<ProviderHarness>(
            std::vector<std::string>{m_folder / "disk.img", m_folder / "Cd.IsO",
                                     m_folder / "missing.img", m_folder / "empty.img",
                                     m_folder / "folder.img"},
            m_folder / "sysfs");
        m_openErrors = testing::internal::GetCapturedStderr();
    }

    ProviderHarness& Harness() { return *m_harness; }

    TempFolder m_folder;
    std::vector<uint8_t> m_disk;
    std::vector<uint8_t> m_cd;
    std::unique_ptr<ProviderHarness> m_harness;
    std::string m_openErrors;
};

// Target IDs on adapter 0, in the order SetUp passes the images.
enum Target : uint8_t { kDisk, kCd, kMissing, kEmpty, kFolder };

// Takes width raw bytes starting at offset as text; the caller keeps offset plus width within the
// data.
std::string Text(const std::vector<uint8_t>& data, size_t offset, size_t width)
{
    return std::string(reinterpret_cast<const char*>(data.data() + offset), width);
}

// Joins four bytes, most significant first, the order READ CAPACITY uses for its two fields.
uint32_t BigEndian(const std::vector<uint8_t>& data, size_t offset)
{
    return static_cast<uint32_t>(data[offset]) << 24 | data[offset + 1] << 16 |
           data[offset + 2] << 8 | data[offset + 3];
}

// The descriptor this process holds open on a path; -1 when there is none.
int DescriptorOf(const std::string& path)
{
    // Each entry here is a link to what that descriptor has open. For "." and "..", readlink
    // fails, so they are skipped.
    DIR* folder = opendir("/proc/self/fd");
    if (folder == nullptr)
        return -1;
    int found = -1;
    while (const dirent* entry = readdir(folder)) {
        char target[PATH_MAX];
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        // readlink does not end its text with a zero, so the returned length bounds the compared
        // string; if several descriptors match, the last one read wins.
        const ssize_t length = readlink(link.c_str(), target, sizeof(target) - 1);
        if (length > 0 && std::string(target, static_cast<size_t>(length)) == path)
            found = std::atoi(entry->d_name);
    }
    closedir(folder);
    return found;
}

// Overlapping hits count too, since each search restarts one character past the previous hit.
size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

}  // namespace

TEST_F(ImageDevices, InquiryNamesTheImageAfterItsFile)
{
    struct Case {
        Target target;
        uint8_t type;
        const char* product;
    } cases[] = {{kDisk, 0, "disk.img        "},
                 {kCd, 5, "Cd.IsO          "},
                 {kMissing, 0, "missing.img     "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        // The harness asks for 128 bytes into a buffer it first fills with 0xCC.
        const CommandResult result = Harness().Inquiry(0, c.target);
        ASSERT_EQ(result.returned, SS_COMP);
        EXPECT_EQ(result.srb.SRB_Status, SS_COMP);
        EXPECT_EQ(result.data[0], c.type);
        EXPECT_EQ(result.data[1], 0x80);  // removable
        // Vendor is 8 space-padded bytes at offset 8 and product is 16 at offset 16; a path that
        // does not exist is still answered from its name.
        EXPECT_EQ(Text(result.data, 8, 8), "IMAGE   ");
        EXPECT_EQ(Text(result.data, 16, 16), c.product);
        // Only 36 bytes of standard data: the rest of the asked 128 is zero.
        EXPECT_EQ(std::vector<uint8_t>(result.data.begin() + 36, result.data.end()),
                  std::vector<uint8_t>(92, 0));
    }
}

TEST_F(ImageDevices, InquiryForVitalProductDataIsRefusedByTheDevice)
{
    // Byte 1 set to 0x01 asks for the vital product data page 0x80, which the image device refuses
    // with sense key 5 and code 0x2400.
    const CommandResult result = Harness().Execute(0, kDisk, {0x12, 0x01, 0x80, 0, 128, 0}, 128);
    EXPECT_EQ(result.returned, SS_ERR);
    EXPECT_EQ(result.SenseKey(), 5);
    EXPECT_EQ(result.AscAscq(), 0x2400);
}

TEST_F(ImageDevices, ReadCapacityCountsAPartialBlockAsAWholeOne)
{
    CommandResult disk = Harness().ReadCapacity(0, kDisk);
    ASSERT_EQ(disk.returned, SS_COMP);
    // READ CAPACITY gives the last LBA, not the block count: 5220 bytes round up to 11 blocks, so
    // the answer is 10.
    EXPECT_EQ(BigEndian(disk.data, 0), 10u);  // 11 blocks, the last partly filled
    EXPECT_EQ(BigEndian(disk.data, 4), 512u);

    CommandResult cd = Harness().ReadCapacity(0, kCd);
    ASSERT_EQ(cd.returned, SS_COMP);
    // 6144 / 2048 = 3 blocks, so the last LBA is 2.
    EXPECT_EQ(BigEndian(cd.data, 0), 2u);
    EXPECT_EQ(BigEndian(cd.data, 4), 2048u);
}

TEST_F(ImageDevices, ReadGivesTheBlocksAsStored)
{
    // Blocks 2 to 4 are bytes 1024 to 2559 of the file.
    const CommandResult disk = Harness().Read(0, kDisk, 2, 3, 3 * 512);
    ASSERT_EQ(disk.returned, SS_COMP);
    EXPECT_EQ(disk.data, std::vector<uint8_t>(m_disk.begin() + 2 * 512, m_disk.begin() + 5 * 512));

    // Blocks 1 and 2 are the CD image's last 4096 bytes.
    const CommandResult cd = Harness().Read(0, kCd, 1, 2, 2 * 2048);
    ASSERT_EQ(cd.returned, SS_COMP);
    EXPECT_EQ(cd.data, std::vector<uint8_t>(m_cd.begin() + 2048, m_cd.end()));
}

TEST_F(ImageDevices, PartialLastBlockIsPaddedWithZeros)
{
    // The harness fills the buffer with 0xCC first, so the zeros are the provider's.
    SRB_ExecSCSICmd srb = ProviderHarness::Request(0, kDisk, 0, ProviderHarness::Read10(10, 1));
    std::vector<uint8_t> buffer(512, 0xCC);
    srb.SRB_BufPointer = buffer.data();
    srb.SRB_BufLen = 512;
    ASSERT_EQ(Harness().Provider().Send(&srb), SS_COMP);
    std::vector<uint8_t> expected(m_disk.begin() + 10 * 512, m_disk.end());
    // The expected block is 100 bytes of the file followed by 412 zeros.
    expected.resize(512, 0);
    EXPECT_EQ(buffer, expected);
}

TEST_F(ImageDevices, ReadPastTheEndIsOutOfRange)
{
    struct Case {
        uint32_t lba;
        uint16_t count;
    } cases[] = {{11, 1}, {10, 2}, {0, 12}, {0xFFFFFFFF, 1}, {0xFFFFFFF0, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lba << "+" << c.count);
        // The buffer is sized for the full count, so the refusal comes from the range and not from
        // the buffer length.
        const CommandResult result = Harness().Read(0, kDisk, c.lba, c.count, c.count * 512u);
        EXPECT_EQ(result.returned, SS_ERR);
        EXPECT_EQ(result.srb.SRB_Status, SS_ERR);
        EXPECT_EQ(result.srb.SRB_TargStat, 0x02);  // CHECK CONDITION
        EXPECT_EQ(result.SenseKey(), 5);
        EXPECT_EQ(result.AscAscq(), 0x2100);
    }
}

TEST_F(ImageDevices, CommandsThatMoveNothingSucceedWithoutABuffer)
{
    // A zero count with a zero length: the harness then passes a null buffer pointer.
    EXPECT_EQ(Harness().Read(0, kDisk, 3, 0, 0).returned, SS_COMP);
    // INQUIRY with an allocation length of 0.
    EXPECT_EQ(Harness().Execute(0, kDisk, {0x12, 0, 0, 0, 0, 0}, 0).returned, SS_COMP);
}

TEST_F(ImageDevices, SenseGoesNoFurtherThanTheCallerAllows)
{
    // LBA 99 lies past the 11 blocks, so the read fails and writes sense.
    SRB_ExecSCSICmd srb = ProviderHarness::Request(0, kDisk, 0, ProviderHarness::Read10(99, 1));
    std::memset(srb.SenseArea, 0xAB, sizeof(srb.SenseArea));
    // Only 4 sense bytes are allowed. Byte 2 still carries the key, and the 0xAB fill from byte 4
    // on must survive.
    srb.SRB_SenseLen = 4;
    std::vector<uint8_t> buffer(512);
    srb.SRB_BufPointer = buffer.data();
    srb.SRB_BufLen = 512;
    ASSERT_EQ(Harness().Provider().Send(&srb), SS_ERR);
    EXPECT_EQ(srb.SenseArea[2], 5);
    for (size_t i = 4; i < sizeof(srb.SenseArea); ++i)
        EXPECT_EQ(srb.SenseArea[i], 0xAB) << i;
}

TEST_F(ImageDevices, PathsThatCannotBeReadHaveNoMedium)
{
    // A path that does not exist, a directory and an empty file all report no medium for READ
    // CAPACITY.
    for (Target target : {kMissing, kFolder, kEmpty}) {
        SCOPED_TRACE(static_cast<int>(target));
        const CommandResult capacity = Harness().ReadCapacity(0, target);
        EXPECT_EQ(capacity.returned, SS_ERR);
        EXPECT_EQ(capacity.SenseKey(), 2);
        EXPECT_EQ(capacity.AscAscq(), 0x3A00);
    }
    // The empty file is left out here: it opens, so its read is judged by range instead.
    for (Target target : {kMissing, kFolder}) {
        const CommandResult read = Harness().Read(0, target, 0, 1, 512);
        EXPECT_EQ(read.returned, SS_ERR);
        EXPECT_EQ(read.SenseKey(), 2);
        EXPECT_EQ(read.AscAscq(), 0x3A00);
    }
    // An empty file is there, but holds no block.
    EXPECT_EQ(Harness().Read(0, kEmpty, 0, 1, 512).AscAscq(), 0x2100);
}

TEST_F(ImageDevices, StandardErrorSaysOnceWhichPathFailedAndWhy)
{
    // Each failed path is reported exactly once during construction, as its quoted path followed
    // by the reason; the readable disk image is never named.
    EXPECT_EQ(Count(m_openErrors, "missing.img\": No such file or directory"), 1u) << m_openErrors;
    EXPECT_EQ(Count(m_openErrors, "folder.img\": not a regular file or block device"), 1u)
        << m_openErrors;
    EXPECT_EQ(Count(m_openErrors, "disk.img"), 0u);

    // Later commands on the failed path add nothing to stderr.
    testing::internal::CaptureStderr();
    Harness().ReadCapacity(0, kMissing);
    Harness().Read(0, kMissing, 0, 1, 512);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(ImageDevices, FailingReadOfTheFileIsAMediumError)
{
    // Put a folder behind the image's descriptor: every read of it then
    // fails, as a file on a failing disk does.
    const int image = DescriptorOf(m_folder / "disk.img");
    // The provider keeps disk.img open from construction on, so this process holds a descriptor
    // for it.
    ASSERT_GE(image, 0);
    const int folder = open(m_folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    // dup2 closes the image's descriptor and makes the same number refer to the folder. The
    // provider keeps using that number and now reads a directory.
    ASSERT_EQ(dup2(folder, image), image);
    // Only the copy at the image's number is needed from here on.
    close(folder);

    const CommandResult result = Harness().Read(0, kDisk, 0, 1, 512);
    EXPECT_EQ(result.returned, SS_ERR);
    // Sense key 3 with code 0x1100, unlike the 5 and 0x2100 of a read out of range.
    EXPECT_EQ(result.SenseKey(), 3);
    EXPECT_EQ(result.AscAscq(), 0x1100);
}

// 17 one-block images over an empty sysfs folder.
TEST(ImageAdapters, SixteenImagesFillAnAdapter)
{
    TempFolder folder;
    mkdir((folder / "sysfs").c_str(), 0755);
    std::vector<std::string> images;
    for (int i = 0; i < 17; ++i) {
        images.push_back(folder / ("image" + std::to_string(i) + ".img"));
        // Seed i lets the reads below tell image i apart from the others.
        WriteFile(images.back(), PatternBytes(512, static_cast<uint8_t>(i)));
    }
    ProviderHarness harness(images, folder / "sysfs");

    // Low byte 2 means two adapters: sixteen images fill adapter 0 and the seventeenth starts
    // adapter 1.
    EXPECT_EQ(harness.Provider().SupportInfo(), (SS_COMP << 8) | 2u);
    // Image 16 is target 0 on adapter 1.
    const CommandResult last = harness.Read(1, 0, 0, 1, 512);
    ASSERT_EQ(last.returned, SS_COMP);
    EXPECT_EQ(last.data, PatternBytes(512, 16));
    EXPECT_EQ(harness.Read(0, 15, 0, 1, 512).data, PatternBytes(512, 15));
    // Adapter 1 holds one image, so its target 1 has no device.
    EXPECT_EQ(harness.Read(1, 1, 0, 1, 512).returned, SS_NO_DEVICE);
}
