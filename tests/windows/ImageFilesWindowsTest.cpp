// The provider's image files through the Win32 file calls: the same rules as
// on Linux (read-only, block length from the name and the content, the same
// reasons and sense data for what cannot be read).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "aspi/DeviceTable.h"
#include "aspi/FileByteSource.h"
#include "aspi/ImageDevice.h"
#include "aspi/ScsiCommands.h"
#include "platform/PathList.h"
#include "tests/support/FreshFolder.h"

namespace fs = std::filesystem;

namespace {

// Fixture giving each test a fresh folder, removed afterwards through the "\\?\" form because some
// tests build paths past 260 characters.
class ImageFilesWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = MakeFreshFolder("qx-win-images-");
        ASSERT_FALSE(m_folder.empty());
    }
    void TearDown() override
    {
        std::error_code error;
        fs::remove_all(fs::path(L"\\\\?\\" + fs::u8path(m_folder).make_preferred().wstring()),
                       error);
    }

    // A file of length bytes, byte i holding i % 251, by a Windows path.
    std::string Write(const std::string& name, size_t length)
    {
        // Backslash separators, so the image code is given native Windows paths.
        std::string path = m_folder + "\\" + name;
        std::ofstream file(fs::u8path(path), std::ios::binary);
        for (size_t i = 0; i < length; ++i)
            file.put(static_cast<char>(i % 251));
        return path;
    }

    std::string m_folder;
};

TEST_F(ImageFilesWindowsTest, FileIsReadAtAnOffsetAndShortOnlyAtItsEnd)
{
    const std::string path = Write("disk.img", 3000);
    std::string reason;
    auto file = aspi::OpenImageFile(path, reason);
    ASSERT_NE(file, nullptr) << reason;
    // A plain file is not a block device, so its size comes from the file length.
    EXPECT_FALSE(file->IsBlockDevice());
    uint64_t size = 0;
    ASSERT_TRUE(file->Size(size));
    EXPECT_EQ(size, 3000u);

    std::vector<uint8_t> data(512);
    size_t got = 0;
    // Only 100 bytes remain after offset 2900 of 3000, so the read is short; its first byte is
    // 2900 % 251 = 139.
    ASSERT_EQ(file->ReadAt(2900, data.data(), data.size(), got), aspi::ReadStatus::kOk);
    EXPECT_EQ(got, 100u);
    EXPECT_EQ(data[0], 2900 % 251);
    // A read wholly past the end still succeeds, with zero bytes.
    ASSERT_EQ(file->ReadAt(5000, data.data(), data.size(), got), aspi::ReadStatus::kOk);
    EXPECT_EQ(got, 0u);
}

// Threads may share one open image (the handle has a single file position):
// each read still gets its own bytes.
TEST_F(ImageFilesWindowsTest, ReadsFromTwoThreadsAtOnceEachGetTheirOwnBytes)
{
    const std::string path = Write("shared.img", 64 * 1024);
    std::string reason;
    auto file = aspi::OpenImageFile(path, reason);
    ASSERT_NE(file, nullptr) << reason;

    constexpr int kReads = 20000;
    auto readMany = [&file](uint64_t first, int& wrong) {
        std::vector<uint8_t> data(97);
        for (int i = 0; i < kReads; ++i) {
            // Offsets wrap below 61440, so every 97-byte read ends before 65536 and must be full.
            // For example, the high thread starts at 30727 and moves 331 bytes a read,
            // interleaving with the low one.
            const uint64_t offset = (first + static_cast<uint64_t>(i) * 331) % (60 * 1024);
            size_t got = 0;
            // The first and last bytes of each read are checked against the pattern, which catches
            // a read taken from another thread's position.
            if (file->ReadAt(offset, data.data(), data.size(), got) != aspi::ReadStatus::kOk ||
                got != data.size() || data[0] != offset % 251 || data[96] != (offset + 96) % 251)
                ++wrong;
        }
    };
    int wrongLow = 0;
    int wrongHigh = 0;
    std::thread low(readMany, 0, std::ref(wrongLow));
    std::thread high(readMany, 30 * 1024 + 7, std::ref(wrongHigh));
    low.join();
    high.join();
    EXPECT_EQ(wrongLow, 0);
    EXPECT_EQ(wrongHigh, 0);
}

TEST_F(ImageFilesWindowsTest, ImageBelowAPathPast260CharactersIsRead)
{
    std::string folder = m_folder;
    std::wstring wide = L"\\\\?\\" + fs::u8path(m_folder).make_preferred().wstring();
    // Each part is a non-ASCII character plus 40 letters; the folders are created one by one
    // through the "\\?\" wide path, since plain paths past 260 characters are refused.
    while (folder.size() < 300) {
        const std::string part = "\xC3\xA4" + std::string(40, 'l');
        folder += "\\" + part;
        wide += L"\\" + fs::u8path(part).wstring();
        ASSERT_TRUE(::CreateDirectoryW(wide.c_str(), nullptr)) << ::GetLastError();
    }
    {
        std::ofstream file(fs::path(wide + L"\\deep.img"), std::ios::binary);
        file << std::string(1536, 'x');
    }
    // The device is opened by the plain UTF-8 path, so any long-path handling is the device's own.
    auto device = aspi::CImageDevice::Open(folder + "\\deep.img");
    // READ(10) of one block at block 2; with 512-byte blocks that is bytes 1024 to 1535, the last
    // block of the 1536-byte file.
    const uint8_t cdb[10] = {kOpRead10, 0, 0, 0, 0, 2, 0, 0, 1, 0};
    uint8_t block[512] = {};
    const aspi::CommandOutcome outcome = device->Execute(cdb, block, sizeof block);
    EXPECT_EQ(outcome.aspiStatus, SS_COMP);
    EXPECT_EQ(block[511], 'x');
}

TEST_F(ImageFilesWindowsTest, ReasonsAreTheLinuxWords)
{
    struct Case {
        std::string path;
        const char* reason;
    };
    // A folder with an image's name checks the reason given for something that exists but is not a
    // file.
    fs::create_directory(fs::u8path(m_folder + "\\folder.img"));
    const Case cases[] = {
        {m_folder + "\\missing.img", "No such file or directory"},
        {m_folder + "\\no-folder\\x.img", "No such file or directory"},
        {m_folder + "\\folder.img", "not a regular file or block device"},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_EQ(aspi::OpenImageFile(c.path, reason), nullptr) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
    }
}

TEST_F(ImageFilesWindowsTest, ImageStaysOpenToOthersAndUnchanged)
{
    const std::string path = Write("shared.img", 1024);
    // The write time taken before opening shows later that offering the image never writes to it.
    const auto before = fs::last_write_time(fs::u8path(path));
    auto device = aspi::CImageDevice::Open(path);
    // Another program may still write to the image while it is offered.
    const HANDLE writer =
        ::CreateFileW(fs::u8path(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(writer, INVALID_HANDLE_VALUE);
    if (writer != INVALID_HANDLE_VALUE)
        ::CloseHandle(writer);
    device.reset();
    EXPECT_EQ(fs::last_write_time(fs::u8path(path)), before);
    EXPECT_EQ(fs::file_size(fs::u8path(path)), 1024u);
}

TEST_F(ImageFilesWindowsTest, BlockLengthFromTheNameAndCapacity)
{
    struct Case {
        const char* name;
        size_t length;
        uint32_t blockLength;
        uint8_t type;
        uint32_t lastBlock;
    };
    // The ISO extension selects 2048-byte blocks and type 0x05; other names get 512-byte blocks
    // and type 0x00. odd.img is 1000 bytes, one full block and a partial one, and is expected to
    // report last block 1.
    const Case cases[] = {
        {"hard.img", 4096, 512, 0x00, 7},
        {"CD.ISO", 8192, 2048, 0x05, 3},
        {"odd.img", 1000, 512, 0x00, 1},
    };
    for (const Case& c : cases) {
        auto device = aspi::CImageDevice::Open(Write(c.name, c.length));
        EXPECT_EQ(device->BlockLength(), c.blockLength) << c.name;
        EXPECT_EQ(device->PeripheralType(), c.type) << c.name;
        const uint8_t cdb[10] = {kOpReadCapacity10};
        uint8_t answer[8] = {};
        const aspi::CommandOutcome outcome = device->Execute(cdb, answer, sizeof answer);
        EXPECT_EQ(outcome.aspiStatus, SS_COMP) << c.name;
        // READ CAPACITY(10) puts the last block address big-endian in its first four bytes.
        const uint32_t last =
            static_cast<uint32_t>(answer[0] << 24 | answer[1] << 16 | answer[2] << 8 | answer[3]);
        EXPECT_EQ(last, c.lastBlock) << c.name;
    }
}

TEST_F(ImageFilesWindowsTest, MissingImageIsADeviceWithoutMedium)
{
    // A missing file still gives a device; only its commands fail.
    auto device = aspi::CImageDevice::Open(m_folder + "\\gone.img");
    const uint8_t cdb[10] = {kOpRead10, 0, 0, 0, 0, 0, 0, 0, 1, 0};
    uint8_t block[512] = {};
    const aspi::CommandOutcome outcome = device->Execute(cdb, block, sizeof block);
    EXPECT_EQ(outcome.aspiStatus, SS_ERR);
    // In fixed-format sense data the key is the low nibble of byte 2 and byte 12 holds the
    // additional sense code, here the same value the pass-through no-medium case uses.
    EXPECT_EQ(outcome.sense[2] & 0x0F, aspi::kKeyNotReady);
    EXPECT_EQ(outcome.sense[12], 0x3A);
}

TEST(ImageListWindowsTest, PathsAreSeparatedBySemicolonsAndKeepTheirDrive)
{
    const std::vector<std::string> paths =
        SplitPathList("C:\\disks\\one.img;;D:\\two.iso;\\\\server\\share\\three.img");
    const std::vector<std::string> expected = {"C:\\disks\\one.img", "D:\\two.iso",
                                               "\\\\server\\share\\three.img"};
    EXPECT_EQ(paths, expected);
    EXPECT_EQ(aspi::FolderOf("C:\\disks\\one.img"), "C:\\disks");
    // For a file at a drive's root the folder keeps its backslash, and forward slashes are
    // accepted too.
    EXPECT_EQ(aspi::FolderOf("C:\\one.img"), "C:\\");
    EXPECT_EQ(aspi::FolderOf("C:/disks/one.img"), "C:/disks");
    EXPECT_EQ(aspi::BaseName("C:\\disks\\one.img"), "one.img");
}

}  // namespace
