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

TEST_F(CliTest, EveryCdContainerListsAndExportsLikeThePlainImage)
{
    // The sampler's structures come in 8 KB units; a CD carries them in
    // 2048-byte blocks.
    imagewriter::DiskDescription disk = cli_test::MusicDisk();
    disk.blockLength = kBlock;
    imagewriter::DiskImage image;
    ASSERT_TRUE(imagewriter::BuildImage(disk, image));
    const std::vector<uint8_t> blocks = image.ToBytes();
    const size_t sectors = (blocks.size() + kBlock - 1) / kBlock;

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
        {"nero.nrg",
         {{"nero.nrg",
           NrgImage({{Concat({blocks, std::vector<uint8_t>(sectors * kBlock - blocks.size())}),
                      kBlock, 0x00}},
                    false)}}},
    };

    const std::string plain = Path("music.iso");
    Write(plain, blocks);
    const auto plainList = RunCli({"list", plain});
    ASSERT_EQ(plainList.status, 0) << plainList.err;
    ASSERT_TRUE(Contains(plainList.out, "Volume \"SYNTHS\""));
    const auto plainExport = RunCli({"export", plain, Path("plain")});
    ASSERT_EQ(plainExport.status, 0) << plainExport.err;
    const std::vector<std::string> files = FilesBelow(Path("plain"));
    ASSERT_EQ(files.size(), 6u);  // five WAV files and LEAD.sfz

    for (const Container& container : containers) {
        SCOPED_TRACE(container.given);
        for (const auto& [name, bytes] : container.files)
            Write(Path(name), bytes);
        const auto list = RunCli({"list", Path(container.given)});
        EXPECT_EQ(list.status, 0) << list.err;
        EXPECT_EQ(list.err, "");
        EXPECT_EQ(list.out, plainList.out);

        const std::string out = Path("out-" + container.given);
        const auto exported = RunCli({"export", Path(container.given), out});
        EXPECT_EQ(exported.status, 0) << exported.err;
        EXPECT_EQ(exported.err, "");
        ASSERT_EQ(FilesBelow(out), files);
        // An SFZ file's first line names the disk, whose file name differs.
        for (const std::string& file : files)
            EXPECT_EQ(WithoutFirstLine(ReadFileBytes(out + "/" + file), file),
                      WithoutFirstLine(ReadFileBytes(Path("plain/" + file)), file))
                << file;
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
