// What the window reads, counted at the scripted provider: a volume's sample
// headers and programs once, when the volume is read, and nothing more while its files are
// browsed; an export of a selection reads the selected files alone.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "disk/DiskTree.h"
#include "tests/disk/FakeDiskFixture.h"
#include "tests/presenter/FakeBrowserView.h"
#include "tests/support/FreshFolder.h"
#include "tests/support/OutcomeAssert.h"
#include "tools/imagewriter/ImageBuilder.h"

namespace {

using namespace imagewriter;
using Strings = std::vector<std::string>;

constexpr uint32_t kBlockLength = 512;

FileDescription Sample(const std::string& name, size_t words)
{
    return MakeSample({name, 60, 0, 44100, std::vector<int16_t>(words, 100), {}});
}

// One volume: a program, a mono sample, a pair and another mono sample, each
// sample longer than a block; then a second volume.
std::vector<uint8_t> BrowsedDisk()
{
    const VolumeDescription drums{
        "DRUMS",
        1,
        {MakeProgram("KIT"), Sample("KICK", 3000), Sample("PAD       -L", 2000),
         Sample("PAD       -R", 2500), Sample("HAT", 1000)},
        {}};
    const VolumeDescription bass{"BASS", 1, {Sample("SUB", 500)}, {}};
    DiskDescription disk;
    disk.blockLength = kBlockLength;
    disk.partitions = {PartitionDescription{{drums, bass}, {}}};
    DiskImage image;
    EXPECT_TRUE(BuildImage(disk, image));
    return image.ToBytes();
}

// Rows of the first volume.
enum Row { kKit, kKick, kPadLeft, kPadRight, kHat };

class PresenterReads : public FakeDiskTest {
protected:
    void SetUp() override
    {
        FakeDiskTest::SetUp();
        AddDevice(kBlockLength, BrowsedDisk());
        // Where each file of the first volume lies, as the export's tree
        // finds it, through a disk object of the test's own.
        akai::DiskTree tree;
        ASSERT_EQ(Disk().OpenDevice(0), 1);
        ASSERT_TRUE(IsDone(akai::ReadDiskTree(Disk(), false, tree)));
        for (const akai::FileNode& file : tree.partitions.at(0).volumes.at(0).files)
            m_locations[file.index] = *file.location;

        m_presenter = std::make_unique<CBrowserPresenter>(m_view, m_preview, m_images,
                                                          std::vector<std::string>{});
        m_presenter->Start();
        ASSERT_EQ(m_view.devices.size(), 2u);
        fake_aspi::ClearRequests();
    }

    void TearDown() override
    {
        m_presenter.reset();
        if (!m_out.empty())
            std::filesystem::remove_all(m_out);
        FakeDiskTest::TearDown();
    }

    // Reads that begin at each row's first block, that is its header (or
    // the whole of a program).
    std::map<int, int> HeaderReads()
    {
        std::map<int, int> reads;
        for (const auto& [block, count] : Reads()) {
            for (const auto& [row, location] : m_locations) {
                if (static_cast<int64_t>(block) == location.firstBlock)
                    ++reads[row];
            }
        }
        return reads;
    }

    // Whether every read lies within the blocks of the given rows' files.
    bool ReadsOnlyFilesOf(const std::vector<int>& rows)
    {
        for (const auto& [block, count] : Reads()) {
            bool within = false;
            for (const int row : rows) {
                const akai::FileLocation& file = m_locations.at(row);
                const uint64_t blocks = (file.bytes + kBlockLength - 1) / kBlockLength;
                within = within || (block >= static_cast<uint64_t>(file.firstBlock) &&
                                    block + count <= file.firstBlock + blocks);
            }
            if (!within)
                return false;
        }
        return true;
    }

    FakeBrowserView m_view;
    FakePreview m_preview;
    FixedImageList m_images;
    std::unique_ptr<CBrowserPresenter> m_presenter;
    std::map<int, akai::FileLocation> m_locations;
    std::string m_out;
};

TEST_F(PresenterReads, BrowsingAVolumeReadsEachSampleHeaderOnce)
{
    m_presenter->OnDeviceChosen(1);
    ASSERT_EQ(m_view.rows[BrowserList::Files].size(), 5u);
    // Each sample's header and the program, once each.
    const std::map<int, int> once{{kKit, 1}, {kKick, 1}, {kPadLeft, 1}, {kPadRight, 1}, {kHat, 1}};
    EXPECT_EQ(HeaderReads(), once);

    // Every file shown, the Information rows and loop marks of each, and
    // Play: nothing more is read (the preview reads its own sound).
    fake_aspi::ClearRequests();
    for (const int row : {kKick, kPadLeft, kPadRight, kHat, kKit}) {
        m_view.current[BrowserList::Files] = row;
        m_presenter->OnFileSelected(FileSelection{row, {row}});
        EXPECT_EQ(m_view.rows[BrowserList::Information].size() > 2, true) << row;
    }
    m_presenter->OnPlayStop(FileSelection{kHat, {kHat}});
    EXPECT_EQ(Reads().size(), 0u);
    EXPECT_EQ(m_preview.played, (Strings{"KICK        ", "PAD       -L", "PAD       -R",
                                         "HAT         ", "HAT         "}));
    EXPECT_EQ(m_view.message, "Ok");
}

TEST_F(PresenterReads, AnExportOfASelectionReadsTheSelectedFilesAlone)
{
    m_presenter->OnDeviceChosen(1);
    m_out = MakeFreshFolder("qx-presenter-reads-");
    ASSERT_FALSE(m_out.empty());
    m_view.exportAnswer = ExportAnswer{ExportScope::Selection, false};
    m_view.exportFolder = m_out;
    fake_aspi::ClearRequests();

    // The pair's right half brings its left half; the hat is not selected.
    m_presenter->OnExport(FileSelection{kPadRight, {kKick, kPadRight}});

    ASSERT_TRUE(m_view.report);
    EXPECT_EQ(m_view.report->failures, Strings{});
    const std::map<int, int> once{{kKick, 1}, {kPadLeft, 1}, {kPadRight, 1}};
    EXPECT_EQ(HeaderReads(), once);
    EXPECT_TRUE(ReadsOnlyFilesOf({kKick, kPadLeft, kPadRight}));
}

}  // namespace
