// What an export reads, counted at the scripted provider: each sample file
// once, from where the disk's tree found it, its header with its first read;
// no directory is read again and no block twice, in one volume or several.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "batch/ExportPlan.h"
#include "batch/Exporter.h"
#include "disk/DiskTree.h"
#include "tests/disk/FakeDiskFixture.h"
#include "tests/support/OutcomeAssert.h"
#include "tools/imagewriter/ImageBuilder.h"

namespace {

namespace fs = std::filesystem;
using namespace imagewriter;

std::vector<int16_t> Words(size_t count, uint32_t seed)
{
    std::vector<int16_t> words(count);
    for (size_t i = 0; i < count; ++i)
        words[i] = static_cast<int16_t>(static_cast<uint16_t>(seed * 40503u + i * 7919u));
    return words;
}

FileDescription Sample(const std::string& name, size_t words, uint32_t seed)
{
    return MakeSample({name, 60, 0, 44100, Words(words, seed), {}});
}

// Two partitions; the first with two volumes. Pairs, mono samples and a
// program, some samples longer than one command's blocks.
std::vector<uint8_t> TwoPartitionDisk()
{
    const VolumeDescription drums{
        "DRUMS",
        1,
        {MakeProgram("KIT"), Sample("KICK", 40000, 1), Sample("PAD       -L", 30000, 2),
         Sample("PAD       -R", 29000, 3), Sample("HAT", 100, 4)},
        {}};
    const VolumeDescription bass{"BASS", 3, {Sample("SUB", 5000, 5)}, {}};
    const VolumeDescription keys{
        "KEYS", 1, {Sample("EP        -L", 9000, 6), Sample("EP        -R", 9000, 7)}, {}};
    DiskDescription disk;
    disk.blockLength = 512;
    disk.partitions = {PartitionDescription{{drums, bass}, {}}, PartitionDescription{{keys}, {}}};
    DiskImage image;
    EXPECT_TRUE(BuildImage(disk, image));
    return image.ToBytes();
}

class ExportReads : public FakeDiskTest, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override
    {
        if (!m_out.empty())
            fs::remove_all(m_out);
        FakeDiskTest::TearDown();
    }

    std::string m_out;
};

TEST_P(ExportReads, EachSampleFileOnceAndNoDirectoryAgain)
{
    const bool mono = GetParam();
    AddDevice(512, TwoPartitionDisk());
    CAkaiDisk& disk = Disk();
    ASSERT_EQ(disk.OpenDevice(0), 1);
    akai::DiskTree tree;
    ASSERT_TRUE(IsDone(akai::ReadDiskTree(disk, false, tree)));
    batch::ExportChoice choice;
    choice.mono = mono;
    batch::ExportPlan plan;
    ASSERT_TRUE(IsDone(batch::PlanExport(tree, choice, plan)));
    ASSERT_EQ(plan.samples, 7);

    // The first block of every sample file, which holds its header.
    std::map<uint32_t, std::string> firstBlocks;
    for (const akai::PartitionNode& partition : tree.partitions)
        for (const akai::VolumeNode& volume : partition.volumes)
            for (const akai::FileNode& file : volume.files)
                if (file.isSample && file.location)
                    firstBlocks[static_cast<uint32_t>(file.location->firstBlock)] = file.name;
    ASSERT_EQ(firstBlocks.size(), 7u);

    char pattern[] = "/tmp/qx-export-reads-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_out = pattern;
    fake_aspi::ClearRequests();
    const batch::ExportSummary summary = batch::RunExport(disk, plan, m_out, {});
    EXPECT_EQ(summary.samplesWritten, 7);
    EXPECT_EQ(summary.failures, 0);

    std::map<uint32_t, int> timesRead;
    std::map<std::string, int> headerReads;
    for (const auto& [lba, count] : Reads()) {
        // Directories lie before the first sample file of the disk.
        EXPECT_GE(lba, firstBlocks.begin()->first) << "a read of block " << lba;
        for (uint32_t block = lba; block < lba + count; ++block)
            ++timesRead[block];
        const auto header = firstBlocks.find(lba);
        if (header != firstBlocks.end())
            ++headerReads[header->second];
    }
    for (const auto& [block, times] : timesRead)
        EXPECT_EQ(times, 1) << "block " << block;
    for (const auto& [block, name] : firstBlocks)
        EXPECT_EQ(headerReads[name], 1) << name;
}

INSTANTIATE_TEST_SUITE_P(Forms, ExportReads, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Mono" : "StereoPairs"; });

}  // namespace
