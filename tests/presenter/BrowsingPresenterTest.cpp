// What the presenter shows after each kind of selection, and what the message
// line says: the lists below the level chosen are read again, those above it
// stay; a failed command empties the lists, a sample that cannot be read
// keeps them.
#include <functional>
#include <set>

#include "tests/presenter/PresenterFixture.h"

namespace {

const Strings kStringsFiles = {"[P] ORCHESTRA   ", "VIOLIN    -L", "VIOLIN    -R", "CELLO       "};
// The program holds a common block alone: it says why it is not shown.
const Strings kOrchestraRows = {"Program information", kRule, "Name: ORCHESTRA   ",
                                "Program not understood: its keygroup count 0 is not 1 to 99"};

TEST_F(PresenterTest, StartsWithThePromptAndEveryImageAsADevice)
{
    ASSERT_GE(m_view.devices.size(), PresenterImages().size() + 1);
    EXPECT_EQ(m_view.devices[0].name, ">> Select device <<");
    EXPECT_EQ(m_view.devices[0].device, -1);
    for (size_t image = 0; image < PresenterImages().size(); ++image) {
        EXPECT_EQ(m_view.devices[image + 1].device, static_cast<int>(image));
        EXPECT_EQ(m_view.devices[image + 1].name.rfind("IMAGE   ", 0), 0u)
            << m_view.devices[image + 1].name;
    }
    EXPECT_EQ(m_view.deviceEntry, 0);
    // The message is how the scan ended, which depends on the machine's own
    // devices too (under Wine, a host drive may not answer).
    EXPECT_EQ(m_view.akaiType, "");
    ExpectAllListsEmpty();
}

TEST_F(PresenterTest, ThePromptAsksForADevice)
{
    m_presenter.OnDeviceChosen(0);
    EXPECT_EQ(m_view.message, "No device is selected");
    EXPECT_EQ(m_view.akaiType, "Unknown");
}

struct Cascade {
    const char* name;
    std::function<void(PresenterTest&, CBrowserPresenter&)> act;
    // The lists shown anew, and what they then hold.
    std::set<BrowserList> shown;
    Strings partitions;
    Strings volumes;
    Strings files;
    Strings information;
    std::string akaiType;
    // The sample the preview played, if any.
    std::string played;
};

void PrintTo(const Cascade& cascade, std::ostream* out)
{
    *out << cascade.name;
}

class CascadeTest : public PresenterTest, public testing::WithParamInterface<Cascade> {};

// After the disk is shown, each kind of selection reads the levels below it.
TEST_P(CascadeTest, ReadsTheLevelsBelowTheSelection)
{
    Choose(kBrowseDisk);
    m_view.shown.clear();
    m_preview.played.clear();

    GetParam().act(*this, m_presenter);

    EXPECT_EQ(std::set<BrowserList>(m_view.shown.begin(), m_view.shown.end()), GetParam().shown);
    EXPECT_EQ(Rows(BrowserList::Partitions), GetParam().partitions);
    EXPECT_EQ(Rows(BrowserList::Volumes), GetParam().volumes);
    EXPECT_EQ(Rows(BrowserList::Files), GetParam().files);
    EXPECT_EQ(Rows(BrowserList::Information), GetParam().information);
    EXPECT_EQ(m_view.message, "Ok");
    EXPECT_EQ(m_view.akaiType, GetParam().akaiType);
    EXPECT_EQ(m_preview.played, GetParam().played.empty() ? Strings{} : Strings{GetParam().played});
}

const std::set<BrowserList> kEveryList = {BrowserList::Partitions, BrowserList::Volumes,
                                          BrowserList::Files, BrowserList::Information};

INSTANTIATE_TEST_SUITE_P(
    Selections, CascadeTest,
    testing::Values(
        Cascade{"Device", [](PresenterTest& test, CBrowserPresenter&) { test.Choose(kBrowseDisk); },
                kEveryList, Strings{"a", "b"}, Strings{"STRINGS     ", "DRUMS       "},
                kStringsFiles, kOrchestraRows, "S1000", ""},
        // Reload comes back to the partition shown.
        Cascade{"Reload",
                [](PresenterTest& test, CBrowserPresenter& presenter) {
                    presenter.OnPartitionSelected(1);
                    test.m_preview.played.clear();
                    presenter.OnReload(test.m_view.deviceEntry);
                },
                kEveryList, Strings{"a", "b"}, Strings{"BASS        "}, Strings{"BASS C2     "},
                SampleRows("BASS C2     ", "mono", 44100), "S3000", "BASS C2     "},
        Cascade{
            "Partition",
            [](PresenterTest&, CBrowserPresenter& presenter) { presenter.OnPartitionSelected(1); },
            {BrowserList::Volumes, BrowserList::Files, BrowserList::Information},
            Strings{"a", "b"},
            Strings{"BASS        "},
            Strings{"BASS C2     "},
            SampleRows("BASS C2     ", "mono", 44100),
            "S3000",
            "BASS C2     "},
        Cascade{"Volume",
                [](PresenterTest&, CBrowserPresenter& presenter) { presenter.OnVolumeSelected(1); },
                {BrowserList::Files, BrowserList::Information},
                Strings{"a", "b"},
                Strings{"STRINGS     ", "DRUMS       "},
                Strings{"KICK        ", "SNARE       "},
                SampleRows("KICK        ", "mono", 22050),
                "S1000",
                "KICK        "},
        Cascade{"File",
                [](PresenterTest& test, CBrowserPresenter&) { test.ClickFile(3); },
                {BrowserList::Information},
                Strings{"a", "b"},
                Strings{"STRINGS     ", "DRUMS       "},
                kStringsFiles,
                SampleRows("CELLO       ", "mono", 22050),
                "S1000",
                "CELLO       "}),
    [](const testing::TestParamInfo<Cascade>& info) { return std::string(info.param.name); });

// The program was started with images: the first is chosen and read, and
// kept among the recent ones; without images nothing is chosen.
TEST(StartImagesTest, TheFirstIsChosenAndRead)
{
    FakeBrowserView view;
    FakePreview preview;
    FixedImageList images;
    const std::string first = "first.img";
    CBrowserPresenter presenter(view, preview, images, {first});
    presenter.Start();
    presenter.ChooseFirstImage();
    ASSERT_EQ(image_devices::DeviceIndex(kBrowseDisk), 0);
    EXPECT_EQ(view.deviceEntry, 1);
    EXPECT_EQ(view.rows[BrowserList::Partitions], (Strings{"a", "b"}));
    EXPECT_EQ(view.current[BrowserList::Files], 0);
    EXPECT_EQ(view.remembered, Strings{first});
}

TEST_F(PresenterTest, WithoutImagesNothingIsChosen)
{
    m_presenter.ChooseFirstImage();
    EXPECT_EQ(m_view.deviceEntry, 0);
    EXPECT_EQ(m_view.calls, Strings{});
    ExpectAllListsEmpty();
}

TEST_F(PresenterTest, ChoosingADeviceSelectsTheFirstRowOfEachList)
{
    Choose(kBrowseDisk);
    EXPECT_EQ(m_view.current[BrowserList::Partitions], 0);
    EXPECT_EQ(m_view.current[BrowserList::Volumes], 0);
    EXPECT_EQ(m_view.current[BrowserList::Files], 0);
    EXPECT_EQ(m_presenter.Model().partition, 0);
    EXPECT_EQ(m_presenter.Model().volumeRow, 0);
    EXPECT_EQ(m_presenter.Model().fileRow, 0);
}

struct DeviceMessage {
    const char* key;
    std::string message;
    std::string akaiType;
    bool listsEmpty;
    std::string detail = "";  // the message's tooltip
};

void PrintTo(const DeviceMessage& device, std::ostream* out)
{
    *out << device.key;
}

class DeviceMessageTest : public PresenterTest,
                          public testing::WithParamInterface<DeviceMessage> {};

// What the message line says after a device is chosen: a failed command
// first (and the lists go), then what the volume list left out, else "Ok".
TEST_P(DeviceMessageTest, SaysHowReadingTheDiskEnded)
{
    Choose(kBrowseDisk);
    Choose(GetParam().key);
    EXPECT_EQ(m_view.message, GetParam().message);
    EXPECT_EQ(m_view.messageDetail, GetParam().detail);
    EXPECT_EQ(m_view.akaiType, GetParam().akaiType);
    if (GetParam().listsEmpty)
        ExpectAllListsEmpty();
    else
        EXPECT_FALSE(Rows(BrowserList::Volumes).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Disks, DeviceMessageTest,
    testing::Values(
        DeviceMessage{kBrowseDisk, "Ok", "S1000", false},
        DeviceMessage{kType2Disk, "Ok; volume 2 has type 2: skipped", "S1000", false},
        DeviceMessage{kNoVolumeDisk, "No volume in this partition", "Unknown", true},
        DeviceMessage{kCutShortDisk, "Logical block address out of range", "S1000", true},
        // Said plainly; which entries were found is in the tooltip, a line each.
        DeviceMessage{kForeignDisk, "not an Akai disk: no volume of a known type", "Unknown", true,
                      "volume 1 has type 14882: skipped\nvolume 2 has type 25972: skipped"}),
    [](const testing::TestParamInfo<DeviceMessage>& info) { return std::string(info.param.key); });

TEST_F(PresenterTest, AVolumeOfAnotherTypeIsLeftOutAndTheOthersKeepTheirVolumes)
{
    Choose(kType2Disk);
    ASSERT_EQ(Rows(BrowserList::Volumes), (Strings{"GOOD ONE    ", "AFTER       "}));
    m_presenter.OnVolumeSelected(1);
    EXPECT_EQ(Rows(BrowserList::Files), Strings{"LATE        "});
    EXPECT_EQ(m_view.message, "Ok");
}

struct ReloadCase {
    const char* name;
    std::function<void(PresenterTest&, CBrowserPresenter&)> act;
    // The current rows after Reload: partition, volume, file.
    int partition;
    int volume;
    int file;
    std::string played;  // the last sample the preview played
};

void PrintTo(const ReloadCase& reload, std::ostream* out)
{
    *out << reload.name;
}

class ReloadTest : public PresenterTest, public testing::WithParamInterface<ReloadCase> {};

// Reload reads the disk again and comes back to where the person was; the
// file there is shown and, as any sample chosen, plays.
TEST_P(ReloadTest, KeepsThePlace)
{
    Choose(kBrowseDisk);
    GetParam().act(*this, m_presenter);
    m_preview.played.clear();

    m_presenter.OnReload(m_view.deviceEntry);

    EXPECT_EQ(m_view.current[BrowserList::Partitions], GetParam().partition);
    EXPECT_EQ(m_view.current[BrowserList::Volumes], GetParam().volume);
    EXPECT_EQ(m_view.current[BrowserList::Files], GetParam().file);
    EXPECT_EQ(m_presenter.Model().partition, GetParam().partition);
    EXPECT_EQ(m_presenter.Model().volumeRow, GetParam().volume);
    EXPECT_EQ(m_presenter.Model().fileRow, GetParam().file);
    ASSERT_FALSE(m_preview.played.empty());
    EXPECT_EQ(m_preview.played.back(), GetParam().played);
    EXPECT_TRUE(m_preview.playing);
    EXPECT_EQ(m_view.message, "Ok");
}

INSTANTIATE_TEST_SUITE_P(
    Places, ReloadTest,
    testing::Values(ReloadCase{"AFileOfTheFirstVolume",
                               [](PresenterTest& test, CBrowserPresenter&) { test.ClickFile(3); },
                               0, 0, 3, "CELLO       "},
                    ReloadCase{"TheSecondVolume",
                               [](PresenterTest& test, CBrowserPresenter& presenter) {
                                   presenter.OnVolumeSelected(1);
                                   test.ClickFile(1);
                               },
                               0, 1, 1, "SNARE       "},
                    ReloadCase{"TheSecondPartition",
                               [](PresenterTest&, CBrowserPresenter& presenter) {
                                   presenter.OnPartitionSelected(1);
                               },
                               1, 0, 0, "BASS C2     "}),
    [](const testing::TestParamInfo<ReloadCase>& info) { return std::string(info.param.name); });

// A sample that cannot be read is named in the message; the lists stay as
// they were, and the next selection says "Ok" again.
TEST_F(PresenterTest, AFailedReadOfASampleKeepsTheLists)
{
    Choose(kUnreadableDisk);
    const Strings files = Rows(BrowserList::Files);
    ASSERT_EQ(files, (Strings{"NEAR        ", "FAR -L      ", "AFTER       "}));
    m_view.shown.clear();

    ClickFile(1);
    EXPECT_EQ(m_view.message, "FAR -L: Logical block address out of range");
    EXPECT_EQ(Rows(BrowserList::Partitions), Strings{"a"});
    EXPECT_EQ(Rows(BrowserList::Volumes), Strings{"SHELF       "});
    EXPECT_EQ(Rows(BrowserList::Files), files);
    EXPECT_EQ(std::set<BrowserList>(m_view.shown.begin(), m_view.shown.end()),
              std::set<BrowserList>{BrowserList::Information});
    EXPECT_EQ(Rows(BrowserList::Information), (Strings{"Sample information", kRule}));
    EXPECT_EQ(m_view.waveformFrames, 0u);

    ClickFile(2);
    EXPECT_EQ(m_view.message, "Ok");
    EXPECT_EQ(Rows(BrowserList::Information), SampleRows("AFTER       ", "mono", 22050));
}

}  // namespace
