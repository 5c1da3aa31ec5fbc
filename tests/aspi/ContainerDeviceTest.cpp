// CD images in containers offered by the provider: each reads exactly like
// the plain image of the same blocks; one that cannot be followed has no
// medium and says why once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "ProviderHarness.h"
#include "TempFolder.h"
#include "tests/support/CdContainers.h"

namespace {

using namespace cd_containers;

// Every container below wraps the same kBlocks data blocks.
constexpr uint32_t kBlocks = 6;

// Joins the parts in the given order into one byte vector.
std::vector<uint8_t> Concat(std::vector<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Reads four bytes as a big-endian value, as READ CAPACITY returns them; for example, 00 00 00 05
// gives 5.
uint32_t BigEndian(const std::vector<uint8_t>& data, size_t offset)
{
    return static_cast<uint32_t>(data[offset]) << 24 | data[offset + 1] << 16 |
           data[offset + 2] << 8 | data[offset + 3];
}

struct Container {
    const char* given;  // the path handed to the provider
    // Written in order into the test folder; given names which of them is opened.
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
};

class ContainerDevices : public testing::Test {
protected:
    void SetUp() override { mkdir((m_folder / "sysfs").c_str(), 0755); }

    // Every entry carries m_plain as its data blocks, wrapped in a different way. The wrappers are
    // raw mode 1 and mode 2 sectors, raw sectors with subchannel, cue sheets (quoted names, a name
    // differing in case, sound and pregap ahead of the data, two files, data ahead of sound), and
    // new and old style NRG images.
    std::vector<Container> Containers() const
    {
        const std::vector<uint8_t>& blocks = m_plain;
        const std::string mode1Sheet =
            "FILE \"mode1 data.bin\" BINARY\n"
            "  TRACK 01 MODE1/2352\n"
            "    INDEX 01 00:00:00\n";
        // The data track behind 10 sectors of sound and 2 of pregap.
        const std::string mixedSheet =
            "FILE mixed.bin BINARY\n"
            "  TRACK 01 AUDIO\n"
            "    INDEX 01 00:00:00\n"
            "  TRACK 02 MODE1/2352\n"
            "    INDEX 00 00:00:10\n"
            "    INDEX 01 00:00:12\n";
        // The data track is in a second file, in mode 2, after a separate sound file of 4 sectors.
        const std::string twoFileSheet =
            "FILE sound.bin BINARY\n"
            "  TRACK 01 AUDIO\n"
            "    INDEX 01 00:00:00\n"
            "FILE data.bin BINARY\n"
            "  TRACK 02 MODE2/2352\n"
            "    INDEX 01 00:00:00\n";
        // The data track first, a sound track after it in the same file.
        const std::string dataFirstSheet =
            "FILE first.bin BINARY\n"
            "  TRACK 01 MODE1/2048\n"
            "    INDEX 01 00:00:00\n"
            "  TRACK 02 AUDIO\n"
            "    INDEX 01 " +
            CueTime(kBlocks) + "\n";
        // Turns a sheet's text into the bytes written to disk.
        const auto text = [](const std::string& sheet) {
            return std::vector<uint8_t>(sheet.begin(), sheet.end());
        };
        return {
            {"mode1.bin", {{"mode1.bin", RawSectors(blocks, 1)}}},
            {"mode2.bin", {{"mode2.bin", RawSectors(blocks, 2)}}},
            {"disc.img", {{"disc.img", RawSectors(blocks, 1, kRawWithSubchannel)}}},
            {"mode1.cue",
             {{"mode1.cue", text(mode1Sheet)}, {"mode1 data.bin", RawSectors(blocks, 1)}}},
            // Written where case does not count: the sheet says SHOUTED.BIN.
            {"shouted.cue",
             {{"shouted.cue",
               text("FILE \"SHOUTED.BIN\" BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n")},
              {"shouted.bin", RawSectors(blocks, 1)}}},
            {"mixed.cue",
             {{"mixed.cue", text(mixedSheet)},
              {"mixed.bin",
               Concat({AudioSectors(10), RawSectors(std::vector<uint8_t>(2 * kBlock), 1),
                       RawSectors(blocks, 1)})}}},
            {"two files.cue",
             {{"two files.cue", text(twoFileSheet)},
              {"sound.bin", AudioSectors(4)},
              {"data.bin", RawSectors(blocks, 2)}}},
            {"first.cue",
             {{"first.cue", text(dataFirstSheet)},
              {"first.bin", Concat({blocks, AudioSectors(3)})}}},
            {"new.nrg",
             {{"new.nrg",
               NrgImage({{AudioSectors(3), kRaw, 0x07}, {RawSectors(blocks, 1), kRaw, 0x05}},
                        true)}}},
            {"old.nrg", {{"old.nrg", NrgImage({{blocks, kBlock, 0x00}}, false)}}},
            // Synced sectors from byte 0: a pregap before index 1, and a
            // sound track after the data, both of which only the footer's
            // table tells apart from the data track.
            {"pregap.nrg",
             {{"pregap.nrg", NrgImage({{RawSectors(blocks, 1), kRaw, 0x03,
                                        RawSectors(std::vector<uint8_t>(2 * kBlock), 1)},
                                       {AudioSectors(3), kRaw, 0x07}},
                                      true)}}},
        };
    }

    TempFolder m_folder;
    // kBlocks blocks from pattern seed 5, which every container must read back exactly.
    const std::vector<uint8_t> m_plain = PatternBytes(kBlocks * kBlock, 5);
};

TEST_F(ContainerDevices, EachContainerReadsLikeThePlainImage)
{
    for (const Container& container : Containers()) {
        SCOPED_TRACE(container.given);
        for (const auto& [name, bytes] : container.files)
            WriteFile(m_folder / name, bytes);
        // Nothing may be printed while a readable container is opened.
        testing::internal::CaptureStderr();
        ProviderHarness harness({m_folder / container.given}, m_folder / "sysfs");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

        const CommandResult inquiry = harness.Inquiry(0, 0);
        ASSERT_EQ(inquiry.returned, SS_COMP);
        EXPECT_EQ(inquiry.data[0], 5);  // a CD-ROM drive
        std::string product(container.given);
        // The product id is the given name padded with spaces to 16 characters.
        product.resize(16, ' ');
        EXPECT_EQ(std::string(inquiry.data.begin() + 16, inquiry.data.begin() + 32), product);

        const CommandResult capacity = harness.ReadCapacity(0, 0);
        ASSERT_EQ(capacity.returned, SS_COMP);
        // READ CAPACITY returns the last LBA, kBlocks - 1 = 5, and then the block length.
        EXPECT_EQ(BigEndian(capacity.data, 0), kBlocks - 1);
        EXPECT_EQ(BigEndian(capacity.data, 4), kBlock);

        const CommandResult all = harness.Read(0, 0, 0, kBlocks, kBlocks * kBlock);
        ASSERT_EQ(all.returned, SS_COMP);
        EXPECT_EQ(all.data, m_plain);
        const CommandResult one = harness.Read(0, 0, 4, 1, kBlock);
        EXPECT_EQ(one.data,
                  std::vector<uint8_t>(m_plain.begin() + 4 * kBlock, m_plain.begin() + 5 * kBlock));
        // Blocks 5 and 6 cross the end, so the read fails with sense key 5 and ASC/ASCQ 0x2100.
        const CommandResult past = harness.Read(0, 0, kBlocks - 1, 2, 2 * kBlock);
        EXPECT_EQ(past.returned, SS_ERR);
        EXPECT_EQ(past.SenseKey(), 5);
        EXPECT_EQ(past.AscAscq(), 0x2100);
    }
}

TEST_F(ContainerDevices, ARefusedContainerHasNoMediumAndSaysWhyOnce)
{
    // One sheet names a file above its own folder, and the other names a file that does not exist.
    // Each must produce exactly one stderr line, in target order, and then no medium (sense key 2,
    // 0x3A00) on both capacity and read.
    const std::string sheet =
        "FILE \"../../etc/passwd\" BINARY\nTRACK 01 MODE1/2048\nINDEX 01 00:00:00\n";
    WriteText(m_folder / "escape.cue", sheet);
    WriteText(m_folder / "missing.cue",
              "FILE gone.bin BINARY\nTRACK 01 MODE1/2352\nINDEX 01 00:00:00\n");
    testing::internal::CaptureStderr();
    ProviderHarness harness({m_folder / "escape.cue", m_folder / "missing.cue"},
                            m_folder / "sysfs");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "wnaspi32: cannot read image \"" + m_folder / "escape.cue" +
                        "\": the cue sheet names \"../../etc/passwd\", which lies outside the "
                        "sheet's folder\n"
                        "wnaspi32: cannot open image \"" +
                        m_folder / "missing.cue" +
                        "\": data file \"gone.bin\": No such file or directory\n");
    for (uint8_t target : {0, 1}) {
        SCOPED_TRACE(static_cast<int>(target));
        for (const CommandResult& result :
             {harness.ReadCapacity(0, target), harness.Read(0, target, 0, 1, kBlock)}) {
            EXPECT_EQ(result.returned, SS_ERR);
            EXPECT_EQ(result.SenseKey(), 2);
            EXPECT_EQ(result.AscAscq(), 0x3A00);
        }
    }
}

// The recorded capacity promises blocks the file no longer holds once it
// is cut short while open: reading them is a medium error, not zeros.
TEST_F(ContainerDevices, ReadOfAnImageCutShortWhileOpenIsAMediumError)
{
    WriteFile(m_folder / "plain.iso", m_plain);
    WriteFile(m_folder / "raw.bin", RawSectors(m_plain, 1));
    ProviderHarness harness({m_folder / "plain.iso", m_folder / "raw.bin"}, m_folder / "sysfs");
    // Capacity is taken while each file is still whole.
    ASSERT_EQ(harness.ReadCapacity(0, 0).returned, SS_COMP);
    // After the cut, block 2 is still complete, block 3 is only 100 bytes, and block 4 is gone.
    // Both of the later blocks must read as a medium error with sense key 3 and 0x1100, not as
    // zero-padded data.
    ASSERT_EQ(truncate((m_folder / "plain.iso").c_str(), 3 * kBlock + 100), 0);
    // The raw image uses kRaw bytes per sector, so the same cut falls inside sector 3.
    ASSERT_EQ(truncate((m_folder / "raw.bin").c_str(), 3 * kRaw + 100), 0);
    for (uint8_t target : {0, 1}) {
        SCOPED_TRACE(static_cast<int>(target));
        EXPECT_EQ(harness.Read(0, target, 2, 1, kBlock).data,
                  std::vector<uint8_t>(m_plain.begin() + 2 * kBlock, m_plain.begin() + 3 * kBlock));
        for (uint32_t lba : {3u, 4u}) {
            const CommandResult cut = harness.Read(0, target, lba, 1, kBlock);
            EXPECT_EQ(cut.returned, SS_ERR) << lba;
            EXPECT_EQ(cut.SenseKey(), 3) << lba;
            EXPECT_EQ(cut.AscAscq(), 0x1100) << lba;
        }
    }
}

}  // namespace
