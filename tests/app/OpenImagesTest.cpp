// Disk images opened from inside the window, as a person does without a
// terminal: the Open image button (its file chooser replaced by the test),
// dropping files, the recently opened list, devices told apart, volumes of
// foreign types and a sample that cannot be read.
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <QUrl>
#include <QtTest/QTest>
#include <cstdlib>
#include <filesystem>

#include "app/BrowserDlg.h"
#include "res/ResourceIds.h"
#include "tests/app/AppTestSupport.h"
#include "tools/imagewriter/ImageBuilder.h"

using namespace imagewriter;
using Strings = std::vector<std::string>;

namespace {

// A volume type the window does not recognise. The expected messages quote it as "type 259", and
// the volumes of types 1, 3 and 7 beside it are read.
constexpr uint16_t kForeignType = 259;

FileDescription Sample(const std::string& name)
{
    // Every sample is 64 words, all 500. Only the name tells the images' samples apart.
    SampleDescription sample;
    sample.name = name;
    sample.words.assign(64, 500);
    return MakeSample(sample);
}

// The volumes keep the given order, and the messages number them from 1 in that order.
DiskDescription OnePartition(std::vector<VolumeDescription> volumes)
{
    DiskDescription disk;
    disk.partitions = {MakePartition(std::move(volumes))};
    return disk;
}

DiskDescription UnreadableSampleDisk()
{
    // The directory places "FAR -L" far beyond the end of the image.
    FileDescription far = Sample("FAR -L");
    // Only this sample's directory entry points outside the image, so NEAR before it and AFTER
    // after it stay readable. The test uses AFTER to show that browsing goes on.
    far.position = 0x7FF0;
    return OnePartition({MakeVolume("SHELF", 1, {Sample("NEAR"), far, Sample("AFTER")})});
}

struct ImageFile {
    // The path is relative, and its parent folders are created before writing. This lets two
    // images both named disk.img sit in folders a and b.
    const char* path;  // within the test folder
    DiskDescription disk;
};

std::filesystem::path Image(const std::string& relative)
{
    // The absolute path is used both to open the image and to check the tooltips, ImagePaths and
    // the recent list.
    return TestFolder() / relative;
}

}  // namespace

// Writes every image once into the test folder before any test runs. Each test only opens these
// files.
void PrepareTestProcess(const std::filesystem::path& folder)
{
    // Type 1 shows as S1000 and type 3 as S3000 in the Akai type field. foreign-first's foreign
    // volume is number 1, and foreign-later's is number 3 of 4.
    const ImageFile images[] = {
        {"a/disk.img", OnePartition({MakeVolume("ALPHA", 1, {Sample("ONE")})})},
        {"b/disk.img", OnePartition({MakeVolume("BETA", 3, {Sample("TWO")})})},
        {"foreign-first.img", OnePartition({MakeVolume("ALIEN", kForeignType, {Sample("X")}),
                                            MakeVolume("HOME", 3, {Sample("KEEP")})})},
        {"foreign-later.img", OnePartition({MakeVolume("FIRST", 1, {Sample("F1")}),
                                            MakeVolume("SECOND", 3, {Sample("F2")}),
                                            MakeVolume("ALIEN", kForeignType, {Sample("X")}),
                                            MakeVolume("LAST", 7, {Sample("F3")})})},
        {"all-foreign.img", OnePartition({MakeVolume("ALIEN", kForeignType, {Sample("X")})})},
        {"unreadable.img", UnreadableSampleDisk()},
    };
    for (const ImageFile& file : images) {
        // create_directories does nothing when the folder exists, so the a and b folders are made
        // on demand.
        std::filesystem::create_directories((folder / file.path).parent_path());
        DiskImage image;
        // Any build or write failure aborts the process, since every test depends on these files.
        if (!BuildImage(file.disk, image) || !image.WriteFile((folder / file.path).string()))
            std::abort();
    }
}

namespace {

// Each window starts with no image offered and nothing remembered.
struct NoImagesYet {
    NoImagesYet()
    {
        // An empty WNASPI32_IMAGES offers no image at startup, so each test's images are the only
        // ones in the drop-down.
        setenv("WNASPI32_IMAGES", "", 1);
        // This clears the remembered settings, including the recent list, so each test starts with
        // RecentImages empty.
        ForgetWindowSettings();
    }
};

class OpenImagesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ShowAndActivate(m_window));
        // The chooser is swapped after the window is shown. The lambda counts its runs, records
        // the parent it was given and returns m_chosen; an empty list acts as a cancel.
        m_window.SetImageChooser([this](QWidget* parent) {
            ++m_chooserRuns;
            m_chooserParent = parent;
            return m_chosen;
        });
    }

    QComboBox* Devices() const { return DeviceComboOf(m_window); }
    QListWidget* Volumes() const { return ListBoxOf(m_window, IDC_VOLUMES); }
    QListWidget* Files() const { return ListBoxOf(m_window, IDC_FILES); }
    QListWidget* Partitions() const { return ListBoxOf(m_window, IDC_PARTITIONS); }
    std::string Message() const { return TextOf(m_window, IDC_MESSAGE); }
    std::string AkaiType() const { return TextOf(m_window, IDC_AKAI_TYPE); }

    void OpenByButton(const QStringList& chosen)
    {
        // m_chosen must be set before the click, because the chooser returns it during the click.
        m_chosen = chosen;
        QTest::mouseClick(m_window.OpenButton(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    }

    void Open(const std::string& relative)
    {
        OpenByButton({QString::fromStdString(Image(relative))});
    }

    // The tooltip of a drop-down entry.
    std::string TooltipOf(int entry) const
    {
        // The tooltip holds the image's full path, which the entry text may truncate.
        return Devices()->itemData(entry, Qt::ToolTipRole).toString().toStdString();
    }

    // Declared before m_window, and members are built in declaration order, so the environment and
    // settings are cleared before the window reads them.
    NoImagesYet m_clean;
    CBrowserDlg m_window;
    QStringList m_chosen;
    int m_chooserRuns = 0;
    QWidget* m_chooserParent = nullptr;
};

TEST_F(OpenImagesTest, OpenImageAddsTheImageAsTheFirstDeviceAndChoosesIt)
{
    // The count of other devices varies by machine, so sizes are checked relative to it.
    const size_t machineDevices = Entries(Devices()).size();
    Open("a/disk.img");
    EXPECT_EQ(m_chooserRuns, 1);
    EXPECT_EQ(m_chooserParent, &m_window);
    const Strings entries = Entries(Devices());
    ASSERT_EQ(entries.size(), machineDevices + 1);
    // The name fills 16 characters: "disk.img" plus 8 spaces. Index 1 shows that images come after
    // entry 0 and ahead of the machine's devices.
    EXPECT_EQ(entries[1], "IMAGE   disk.img        ");
    EXPECT_EQ(Devices()->currentIndex(), 1);
    EXPECT_EQ(TooltipOf(1), Image("a/disk.img").string());
    EXPECT_EQ(Rows(Volumes()), Strings{"ALPHA       "});
    EXPECT_EQ(Rows(Files()), Strings{"ONE         "});
    EXPECT_EQ(Message(), "Ok");
    EXPECT_EQ(AkaiType(), "S1000");

    // A second image comes after the first, before any other device.
    Open("foreign-first.img");
    EXPECT_EQ(Entries(Devices()).size(), machineDevices + 2);
    // "foreign-first.img" is 17 characters, cut to 16 as "foreign-first.im".
    EXPECT_EQ(Entries(Devices())[2], "IMAGE   foreign-first.im");
    EXPECT_EQ(Devices()->currentIndex(), 2);
    // ImagePaths keeps the order in which the images were opened.
    EXPECT_EQ(m_window.ImagePaths(),
              (Strings{Image("a/disk.img").string(), Image("foreign-first.img").string()}));

    // Opening one already offered chooses it again without adding it.
    Open("a/disk.img");
    EXPECT_EQ(Entries(Devices()).size(), machineDevices + 2);
    // The duplicate is recognised by its path. The entry count stays at 2 added, and the earlier
    // entry is selected.
    EXPECT_EQ(Devices()->currentIndex(), 1);
}

TEST_F(OpenImagesTest, ACancelledChooserChangesNothing)
{
    const Strings before = Entries(Devices());
    // An empty list is the cancelled chooser. The chooser still ran once, and nothing was added or
    // remembered.
    OpenByButton({});
    EXPECT_EQ(m_chooserRuns, 1);
    EXPECT_EQ(Entries(Devices()), before);
    EXPECT_EQ(Devices()->currentIndex(), 0);
    EXPECT_TRUE(m_window.RecentImages().isEmpty());
}

TEST_F(OpenImagesTest, DroppedFilesAreOpenedAndTheFirstIsChosen)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(Image("b/disk.img"))),
                  QUrl::fromLocalFile(QString::fromStdString(Image("all-foreign.img")))});
    const QPoint centre = m_window.rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The drag must be accepted on enter; without that the drop would not be delivered.
    QApplication::sendEvent(&m_window, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&m_window, &drop);
    EXPECT_TRUE(drop.isAccepted());

    // Both dropped files are added, in drop order, even all-foreign.img, which holds no known
    // volume.
    EXPECT_EQ(m_window.ImagePaths(),
              (Strings{Image("b/disk.img").string(), Image("all-foreign.img").string()}));
    // The first dropped file, b/disk.img, is the one chosen. Its type-3 volume gives S3000.
    EXPECT_EQ(Devices()->currentIndex(), 1);
    EXPECT_EQ(Rows(Volumes()), Strings{"BETA        "});
    EXPECT_EQ(AkaiType(), "S3000");
}

TEST_F(OpenImagesTest, ImagesOfTheSameNameAreToldApartByTheirFolder)
{
    OpenByButton(
        {QString::fromStdString(Image("a/disk.img")), QString::fromStdString(Image("b/disk.img"))});
    const Strings entries = Entries(Devices());
    ASSERT_GE(entries.size(), 3u);
    // Equal names get their folder appended, so the two entries differ only in "(a)" and "(b)".
    EXPECT_EQ(entries[1], "IMAGE   disk.img          (a)");
    EXPECT_EQ(entries[2], "IMAGE   disk.img          (b)");
    EXPECT_EQ(TooltipOf(1), Image("a/disk.img").string());
    EXPECT_EQ(TooltipOf(2), Image("b/disk.img").string());
}

TEST_F(OpenImagesTest, TheRecentListIsKeptBetweenRunsAndOpensAgain)
{
    Open("a/disk.img");
    Open("b/disk.img");
    // The newest image comes first: b was opened last.
    EXPECT_EQ(m_window.RecentImages(), (QStringList{QString::fromStdString(Image("b/disk.img")),
                                                    QString::fromStdString(Image("a/disk.img"))}));

    // The environment is emptied again but settings are not forgotten, so the second window must
    // find the recent list among the stored settings.
    setenv("WNASPI32_IMAGES", "", 1);
    CBrowserDlg next;
    ASSERT_TRUE(ShowAndActivate(next));
    EXPECT_EQ(next.RecentImages(), m_window.RecentImages());
    QMenu* recent = next.OpenButton()->menu();
    ASSERT_NE(recent, nullptr);
    ASSERT_EQ(recent->actions().size(), 2);
    // The menu shows the bare file name, and its tooltip carries the full path.
    EXPECT_EQ(recent->actions().at(1)->text().toStdString(), "disk.img");
    EXPECT_EQ(recent->actions().at(1)->toolTip().toStdString(), Image("a/disk.img").string());
    // Triggering the older entry opens only that image in the new window and lists its volume.
    recent->actions().at(1)->trigger();
    EXPECT_EQ(next.ImagePaths(), Strings{Image("a/disk.img").string()});
    EXPECT_EQ(Rows(ListBoxOf(next, IDC_VOLUMES)), Strings{"ALPHA       "});
}

struct ForeignCase {
    // The image to open, the volume rows expected, the status message, and the Akai type shown.
    const char* image;
    Strings volumes;
    const char* message;
    const char* akaiType;
};

class ForeignVolumeTest : public OpenImagesTest, public testing::WithParamInterface<ForeignCase> {};

// Volumes of foreign types are left out and named; the Akai type is the first
// listed volume's family; a disk without any volume of a known type says so.
TEST_P(ForeignVolumeTest, ListsTheKnownVolumesAndNamesTheSkippedOnes)
{
    const ForeignCase& c = GetParam();
    Open(c.image);
    EXPECT_EQ(Rows(Volumes()), c.volumes);
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(AkaiType(), c.akaiType);
    // With no known volume, nothing below the disk is listed. Otherwise partition "a" is shown
    // with its first volume selected and that volume's one file.
    if (c.volumes.empty()) {
        EXPECT_EQ(Rows(Partitions()), Strings{});
        EXPECT_EQ(Rows(Files()), Strings{});
    } else {
        EXPECT_EQ(Rows(Partitions()), Strings{"a"});
        EXPECT_EQ(Volumes()->currentRow(), 0);
        EXPECT_EQ(Files()->count(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Disks, ForeignVolumeTest,
    testing::Values(
        ForeignCase{
            "foreign-first.img", {"HOME        "}, "Ok; volume 1 has type 259: skipped", "S3000"},
        ForeignCase{"foreign-later.img",
                    {"FIRST       ", "SECOND      ", "LAST        "},
                    "Ok; volume 3 has type 259: skipped",
                    "S1000"},
        ForeignCase{
            "all-foreign.img", {}, "not an Akai disk: no volume of a known type", "Unknown"}),
    [](const testing::TestParamInfo<ForeignCase>& info) {
        std::string name = info.param.image;
        // "foreign-first.img" becomes "foreign-first", then "foreignfirst". gtest test names allow
        // only letters, digits and underscores, so the hyphen is removed.
        name = name.substr(0, name.find('.'));
        std::erase(name, '-');
        return name;
    });

// A file that is no sampler disk says so plainly, names what it found in the
// message's tooltip, and is not kept among the recent images.
TEST_F(OpenImagesTest, NotADiskIsSaidPlainlyAndNotRemembered)
{
    Open("a/disk.img");
    Open("all-foreign.img");
    EXPECT_EQ(Message(), "not an Akai disk: no volume of a known type");
    // The skip note that a good disk puts after "Ok; " lands in the tooltip instead, behind the
    // plain message.
    EXPECT_EQ(m_window.GetDlgItem(IDC_MESSAGE)->toolTip().toStdString(),
              "volume 1 has type 259: skipped");
    // Only the readable image stays among the recent images.
    EXPECT_EQ(m_window.RecentImages(), QStringList{QString::fromStdString(Image("a/disk.img"))});

    Open("a/disk.img");
    // Opening a good disk again resets the tooltip to "Ok".
    EXPECT_EQ(m_window.GetDlgItem(IDC_MESSAGE)->toolTip().toStdString(), "Ok");
}

TEST_F(OpenImagesTest, TheVolumeAfterASkippedOneIsReadWhenChosen)
{
    Open("foreign-later.img");
    // Row 2 is LAST, which is volume 4 on disk. The list rows skip the foreign volume, so the row
    // index and the volume number differ.
    ClickRow(Volumes(), 2);
    EXPECT_EQ(Rows(Files()), Strings{"F3          "});
    EXPECT_EQ(Message(), "Ok");
}

// A sample whose data cannot be read is named in the message; the lists stay
// as they were, and browsing goes on.
TEST_F(OpenImagesTest, AnUnreadableSampleKeepsTheLists)
{
    Open("unreadable.img");
    const Strings files = Rows(Files());
    ASSERT_EQ(files, (Strings{"NEAR        ", "FAR -L      ", "AFTER       "}));
    EXPECT_EQ(Message(), "Ok");

    ClickRow(Files(), 1);
    // The message is the sample's name followed by the read error.
    EXPECT_EQ(Message(), "FAR -L: Logical block address out of range");
    EXPECT_EQ(Rows(Partitions()), Strings{"a"});
    EXPECT_EQ(Rows(Volumes()), Strings{"SHELF       "});
    // The file list is unchanged and the failed row stays selected, so the user can move on from
    // it.
    EXPECT_EQ(Rows(Files()), files);
    EXPECT_EQ(Files()->currentRow(), 1);

    ClickRow(Files(), 2);
    EXPECT_EQ(Message(), "Ok");
    // AFTER, which comes after the unreadable sample, is read and described.
    EXPECT_FALSE(Rows(ListBoxOf(m_window, IDC_INFO)).empty());
}

}  // namespace
