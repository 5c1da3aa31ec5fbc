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
        Cascade{"Reload",
                [](PresenterTest& test, CBrowserPresenter& presenter) {
                    presenter.OnPartitionSelected(1);
                    presenter.OnReload(test.m_view.deviceEntry);
                },
                kEveryList, Strings{"a", "b"}, Strings{"STRINGS     ", "DRUMS       "},
                kStringsFiles, kOrchestraRows, "S1000", "BASS C2     "},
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
    EXPECT_EQ(m_view.akaiType, GetParam().akaiType);
    if (GetParam().listsEmpty)
        ExpectAllListsEmpty();
    else
        EXPECT_FALSE(Rows(BrowserList::Volumes).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Disks, DeviceMessageTest,
    testing::Values(DeviceMessage{kBrowseDisk, "Ok", "S1000", false},
                    DeviceMessage{kType2Disk, "Ok; volume 2 has type 2: skipped", "S1000", false},
                    DeviceMessage{kNoVolumeDisk, "No volume in this partition", "Unknown", true},
                    DeviceMessage{kCutShortDisk, "Logical block address out of range", "S1000",
                                  true}),
    [](const testing::TestParamInfo<DeviceMessage>& info) { return std::string(info.param.key); });

TEST_F(PresenterTest, AVolumeOfAnotherTypeIsLeftOutAndTheOthersKeepTheirVolumes)
{
    Choose(kType2Disk);
    ASSERT_EQ(Rows(BrowserList::Volumes), (Strings{"GOOD ONE    ", "AFTER       "}));
    m_presenter.OnVolumeSelected(1);
    EXPECT_EQ(Rows(BrowserList::Files), Strings{"LATE        "});
    EXPECT_EQ(m_view.message, "Ok");
}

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
