// Images as people keep them, given to quillaxon-cli: CD images in
// containers list and export exactly like the plain image of the same
// disk, and a disk too large for 32-bit block addresses says so.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "tests/support/CdContainers.h"
#include "tests/tools/CliFixture.h"

namespace {

using namespace cd_containers;
using cli_test::CliTest;
using cli_test::Contains;
using cli_test::RunCli;

void Write(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << path;
}

std::vector<uint8_t> Text(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> Concat(std::vector<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The bytes of an exported file; an SFZ file's without its first line.
std::vector<uint8_t> WithoutFirstLine(std::vector<uint8_t> bytes, const std::string& file)
{
    if (file.size() < 4 || file.compare(file.size() - 4, 4, ".sfz") != 0)
        return bytes;
    const auto end = std::find(bytes.begin(), bytes.end(), uint8_t{'\n'});
    bytes.erase(bytes.begin(), end);
    return bytes;
}

// The music disk on a CD, and what list and export make of its plain
// image: what every other form of the same disc must give.
class CdImageTest : public CliTest {
protected:
    void SetUp() override
    {
        // The sampler's structures come in 8 KB units; a CD carries them in
        // 2048-byte blocks.
        imagewriter::DiskDescription disk = cli_test::MusicDisk();
        disk.blockLength = kBlock;
        imagewriter::DiskImage image;
        ASSERT_TRUE(imagewriter::BuildImage(disk, image));
        m_blocks = image.ToBytes();
        const size_t sectors = (m_blocks.size() + kBlock - 1) / kBlock;
        m_wholeSectors =
            Concat({m_blocks, std::vector<uint8_t>(sectors * kBlock - m_blocks.size())});

        const std::string plain = Path("music.iso");
        Write(plain, m_blocks);
        m_plainList = RunCli({"list", plain});
        ASSERT_EQ(m_plainList.status, 0) << m_plainList.err;
        ASSERT_TRUE(Contains(m_plainList.out, "Volume \"SYNTHS\""));
        const auto plainExport = RunCli({"export", plain, Path("plain")});
        ASSERT_EQ(plainExport.status, 0) << plainExport.err;
        m_files = FilesBelow(Path("plain"));
        ASSERT_EQ(m_files.size(), 6u);  // five WAV files and LEAD.sfz
    }

    // given lists and exports exactly as the plain image does, and says err
    // on standard error each time.
    void ExpectReadLikeThePlainImage(const std::string& given, const std::string& err)
    {
        const auto list = RunCli({"list", Path(given)});
        EXPECT_EQ(list.status, 0) << list.err;
        EXPECT_EQ(list.err, err);
        EXPECT_EQ(list.out, m_plainList.out);

        const std::string out = Path("out-" + given);
        const auto exported = RunCli({"export", Path(given), out});
        EXPECT_EQ(exported.status, 0) << exported.err;
        EXPECT_EQ(exported.err, err);
        ASSERT_EQ(FilesBelow(out), m_files);
        // An SFZ file's first line names the disk, whose file name differs.
        for (const std::string& file : m_files)
            EXPECT_EQ(WithoutFirstLine(ReadFileBytes(out + "/" + file), file),
                      WithoutFirstLine(ReadFileBytes(Path("plain/" + file)), file))
                << file;
    }

    std::vector<uint8_t> m_blocks;
    std::vector<uint8_t> m_wholeSectors;  // m_blocks padded to whole sectors, as an .iso holds them
    cli_test::CliRun m_plainList;
    std::vector<std::string> m_files;
};

TEST_F(CdImageTest, EveryCdContainerListsAndExportsLikeThePlainImage)
{
    const std::vector<uint8_t>& blocks = m_blocks;
    struct Container {
        std::string given;
        std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    };
    const std::vector<Container> containers = {
        {"mode1.cue",
         {{"mode1.cue", Text("FILE \"mode1.bin\" BINARY\n  TRACK 01 MODE1/2352\n"
                             "    INDEX 01 00:00:00\n")},
          {"mode1.bin", RawSectors(blocks, 1)}}},
        {"mode2.cue",
         {{"mode2.cue", Text("FILE \"mode2.bin\" BINARY\n  TRACK 01 MODE2/2352\n"
                             "    INDEX 01 00:00:00\n")},
          {"mode2.bin", RawSectors(blocks, 2)}}},
        {"mixed.cue",
         {{"mixed.cue", Text("FILE \"mixed.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                             "  TRACK 02 MODE1/2352\n    INDEX 01 00:00:20\n")},
          {"mixed.bin", Concat({AudioSectors(20), RawSectors(blocks, 1)})}}},
        {"subchannel.img", {{"subchannel.img", RawSectors(blocks, 1, kRawWithSubchannel)}}},
        {"ner5.nrg",
         {{"ner5.nrg",
           NrgImage({{AudioSectors(4), kRaw, 0x07}, {RawSectors(blocks, 1), kRaw, 0x05}}, true)}}},
        {"nero.nrg", {{"nero.nrg", NrgImage({{m_wholeSectors, kBlock, 0x00}}, false)}}},
    };
    for (const Container& container : containers) {
        SCOPED_TRACE(container.given);
        for (const auto& [name, bytes] : container.files)
            Write(Path(name), bytes);
        ExpectReadLikeThePlainImage(container.given, "");
    }
}

// A sheet whose track type does not fit its data file: the data is read as
// it is, with one line that says so, or, where it fits no reading, the sheet
// is refused with the reason. Never an empty or made-up disc.
TEST_F(CdImageTest, ACueSheetThatMisnamesItsSectorsIsReadAsTheDataIsOrRefused)
{
    const std::vector<uint8_t>& blocks = m_blocks;
    const uint64_t sectors = m_wholeSectors.size() / kBlock;
    struct Mismatch {
        std::string sheet;  // "%" stands for the data file's name
        std::vector<uint8_t> data;
        bool read;  // like the plain image, or refused
        std::string said;
    };
    const std::string track01 = "FILE \"%\" BINARY\n  TRACK 01 ";
    const std::string atStart = "\n    INDEX 01 00:00:00\n";
    const std::vector<Mismatch> cases = {
        {track01 + "MODE1/2048" + atStart, RawSectors(blocks, 1), true,
         "the cue sheet says MODE1/2048, but \"%\" holds raw 2352-byte sectors: read as raw"},
        {track01 + "MODE1/2048" + atStart, RawSectors(blocks, 2), true,
         "the cue sheet says MODE1/2048, but \"%\" holds raw 2352-byte sectors of mode 2: read "
         "as raw"},
        {track01 + "MODE1/2048" + atStart, RawSectors(blocks, 1, kRawWithSubchannel), true,
         "the cue sheet says MODE1/2048, but \"%\" holds raw 2448-byte sectors: read as raw"},
        {track01 + "MODE1/2352" + atStart, m_wholeSectors, true,
         "the cue sheet says MODE1/2352, but \"%\" holds plain 2048-byte sectors: read as plain"},
        {track01 + "MODE2/2352" + atStart, m_wholeSectors, true,
         "the cue sheet says MODE2/2352, but \"%\" holds plain 2048-byte sectors: read as plain"},
        {track01 + "MODE2/2352" + atStart, RawSectors(blocks, 1), true,
         "the cue sheet says MODE2/2352, but \"%\" holds raw 2352-byte sectors of mode 1: read "
         "as mode 1"},
        {track01 + "MODE1/2352" + atStart, RawSectors(blocks, 1, kRawWithSubchannel), true,
         "the cue sheet says MODE1/2352, but \"%\" holds raw 2448-byte sectors: read as raw"},
        // Behind a sound track and a pregap, which only the right sector
        // length places.
        {track01 + "AUDIO" + atStart +
             "  TRACK 02 MODE1/2048\n    INDEX 00 00:00:20\n    INDEX 01 00:00:22\n",
         Concat({AudioSectors(20), RawSectors(std::vector<uint8_t>(2 * kBlock), 1),
                 RawSectors(blocks, 2)}),
         true,
         "the cue sheet says MODE1/2048, but \"%\" holds raw 2352-byte sectors of mode 2: read "
         "as raw"},
        // A pregap before, a sound track after.
        {track01 + "MODE2/2352\n    INDEX 00 00:00:00\n    INDEX 01 00:00:02\n" +
             "  TRACK 02 AUDIO\n    INDEX 01 " + CueTime(2 + sectors) + "\n",
         Concat({std::vector<uint8_t>(2 * kBlock), m_wholeSectors, AudioSectors(3)}), true,
         "the cue sheet says MODE2/2352, but \"%\" holds plain 2048-byte sectors: read as plain"},
        // Sound: no sync pattern, and no whole number of 2048-byte sectors.
        {track01 + "MODE1/2352" + atStart, AudioSectors(5), false,
         "the cue sheet says MODE1/2352, but \"%\" holds neither raw sectors (no sync pattern at "
         "byte 0) nor plain 2048-byte sectors (11760 bytes from byte 0, no whole number of "
         "them)"},
        {track01 + "MODE2/2352" + atStart, Concat({m_wholeSectors, std::vector<uint8_t>(1000)}),
         false,
         "the cue sheet says MODE2/2352, but \"%\" holds neither raw sectors (no sync pattern at "
         "byte 0) nor plain 2048-byte sectors (" +
             std::to_string(m_wholeSectors.size() + 1000) +
             " bytes from byte 0, no whole number of them)"},
    };
    const auto named = [](std::string text, const std::string& name) {
        for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at))
            text.replace(at, 1, name);
        return text;
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Mismatch& c = cases[i];
        const std::string base = "case" + std::to_string(i + 1);
        SCOPED_TRACE(base + ": " + named(c.sheet, base + ".bin"));
        Write(Path(base + ".cue"), Text(named(c.sheet, base + ".bin")));
        Write(Path(base + ".bin"), c.data);
        const std::string said = named(c.said, base + ".bin");
        if (c.read) {
            ExpectReadLikeThePlainImage(
                base + ".cue", "wnaspi32: image \"" + Path(base + ".cue") + "\": " + said + "\n");
            continue;
        }
        const std::string refused = "wnaspi32: cannot read image \"" + Path(base + ".cue") +
                                    "\": " + said + "\nquillaxon-cli: cannot read \"" +
                                    Path(base + ".cue") + "\": Medium not present\n";
        const auto list = RunCli({"list", Path(base + ".cue")});
        EXPECT_EQ(list.status, 1);
        EXPECT_EQ(list.out, "");
        EXPECT_EQ(list.err, refused);
        const std::string out = Path("out-" + base);
        const auto exported = RunCli({"export", Path(base + ".cue"), out});
        EXPECT_EQ(exported.status, 1);
        EXPECT_EQ(exported.err, refused);
        EXPECT_EQ(FilesBelow(out), std::vector<std::string>());
    }
}

TEST_F(CliTest, DevicesSaysWhenOnlyTheFirst2TiBCanBeReached)
{
    // One block more than 32-bit addresses reach, sparse.
    const std::string huge = Path("huge.img");
    const int file = open(huge.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(file, 0);
    const bool sized = ftruncate(file, static_cast<off_t>((uint64_t{1} << 32) + 1) * 512) == 0;
    close(file);
    if (!sized)
        GTEST_SKIP() << "this file system holds no file of 2 TiB, not even a sparse one";
    const auto run = RunCli({"devices", huge});
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string first = run.out.substr(0, run.out.find('\n') + 1);
    EXPECT_EQ(first,
              "0  0:0:0  IMAGE     huge.img          512-byte blocks, 4294967296 blocks or "
              "more: only the first 2 TiB can be reached\n");
}

}  // namespace
