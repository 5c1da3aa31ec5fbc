// Browsing disk images through the real provider, as a user does: choosing
// devices, clicking rows, pressing keys and Reload.
#include <gtest/gtest.h>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QtTest/QTest>
#include <cstdlib>
#include <optional>

#include "app/BrowserDlg.h"
#include "app/ListBox.h"
#include "log/Log.h"
#include "res/ResourceIds.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/BrowsingImages.h"

using Strings = std::vector<std::string>;

// Joins the image paths with ':' into WNASPI32_IMAGES, overwriting any value already set.
void PrepareTestProcess(const std::filesystem::path& folder)
{
    std::string list;
    for (const std::string& path : WriteBrowsingImages(folder))
        list += (list.empty() ? "" : ":") + path;
    setenv("WNASPI32_IMAGES", list.c_str(), 1);
    LogInit("%s", "browsing tests");
}

namespace {

const std::string kRule = "===================";
// ORCHESTRA holds a common block alone: the window says why it is not shown.
const Strings kOrchestraRows = {"Program information", kRule, "Name: ORCHESTRA   ",
                                "Program not understood: its keygroup count 0 is not 1 to 99"};

// The Information rows of the images' samples: 64 words each, root note 60,
// no loops.
Strings SampleRows(const std::string& name, const std::string& channel, int rate)
{
    // 64 words at 44100 Hz last about 0.00145 s, shown as 0.001; at 22050 Hz they last about
    // 0.0029 s, shown as 0.003. Only these two rates occur in the images.
    const std::string length = rate == 44100 ? "0.001" : "0.003";
    return {"Sample information",
            kRule,
            "Name: " + name,
            "Channel: " + channel,
            "Freq: " + std::to_string(rate) + " Hz",
            "Size: 128 bytes",
            "Length: " + length + " s",
            "Pitch: C3   (60)",
            "Tune: 0",
            "Number of loops: 0"};
}

// A drop-down entry: 8 characters of vendor, 16 of product, nothing between.
std::string DeviceEntryText(DeviceEntry entry)
{
    // For example, "s1000.img" has 9 characters and gains 7 spaces; any name longer than 16
    // characters would be cut to 16.
    std::string product = ImageFileName(entry);
    product.resize(16, ' ');
    return "IMAGE   " + product;
}

// The "nType" lines the log gained since `before`.
Strings NTypeLinesSince(size_t before)
{
    Strings lines;
    // before must not exceed the log's current size, or substr throws std::out_of_range.
    for (const std::string& line : Lines(ReadLog().substr(before))) {
        // rfind from position 0 matches only lines that start with "nType:".
        if (line.rfind("nType:", 0) == 0)
            lines.push_back(line);
    }
    return lines;
}

class BrowsingTest : public testing::Test {
protected:
    // Failing here skips the test body, since every check needs the window shown and active.
    void SetUp() override { ASSERT_TRUE(ShowAndActivate(m_window)); }

    QListWidget* Partitions() const { return ListBoxOf(m_window, IDC_PARTITIONS); }
    QListWidget* Volumes() const { return ListBoxOf(m_window, IDC_VOLUMES); }
    QListWidget* Files() const { return ListBoxOf(m_window, IDC_FILES); }
    QListWidget* Information() const { return ListBoxOf(m_window, IDC_INFO); }
    QComboBox* Devices() const { return DeviceComboOf(m_window); }
    std::string Message() const { return TextOf(m_window, IDC_MESSAGE); }
    std::string AkaiType() const { return TextOf(m_window, IDC_AKAI_TYPE); }

    // The popup index equals the enum value, because entry 0 is the "Select device" row.
    void Choose(DeviceEntry entry) { PickFromPopup(Devices(), entry); }
    void PressReload() { QTest::mouseClick(m_window.GetDlgItem(IDC_RELOAD), Qt::LeftButton); }

    void ExpectAllListsEmpty() const
    {
        EXPECT_EQ(Rows(Partitions()), Strings{});
        EXPECT_EQ(Rows(Volumes()), Strings{});
        EXPECT_EQ(Rows(Files()), Strings{});
        EXPECT_EQ(Rows(Information()), Strings{});
    }

    // What choosing the S1000 image shows: partition a, its first volume and
    // its first file, a program.
    void ExpectFirstPartitionOfS1000Disk() const
    {
        EXPECT_EQ(Rows(Partitions()), (Strings{"a", "b"}));
        EXPECT_EQ(Rows(Volumes()), (Strings{"STRINGS     ", "DRUMS       "}));
        EXPECT_EQ(Rows(Files()),
                  (Strings{"[P] ORCHESTRA   ", "VIOLIN    -L", "VIOLIN    -R", "CELLO       "}));
        // All three lists start at their first row.
        EXPECT_EQ(Partitions()->currentRow(), 0);
        EXPECT_EQ(Volumes()->currentRow(), 0);
        EXPECT_EQ(Files()->currentRow(), 0);
        EXPECT_EQ(Rows(Information()), kOrchestraRows);
        EXPECT_EQ(Message(), "Ok");
        EXPECT_EQ(AkaiType(), "S1000");
    }

    CBrowserDlg m_window;
};

TEST_F(BrowsingTest, StartsIdleWithEveryImageAsADevice)
{
    const Strings entries = Entries(Devices());
    // Checked before indexing, so a shorter list fails here instead of reading out of range.
    ASSERT_GE(entries.size(), size_t{kDeviceEntries});
    EXPECT_EQ(entries[kSelectDevice], ">> Select device <<");
    for (int entry = kS1000Disk; entry < kDeviceEntries; ++entry)
        EXPECT_EQ(entries[entry], DeviceEntryText(static_cast<DeviceEntry>(entry)));
    EXPECT_EQ(Devices()->currentIndex(), 0);
    EXPECT_EQ(Message(), "Ok");
    EXPECT_EQ(AkaiType(), "");
    ExpectAllListsEmpty();
}

TEST_F(BrowsingTest, ReloadWithoutADeviceAsksForOne)
{
    PressReload();
    EXPECT_EQ(Message(), "No device is selected");
    EXPECT_EQ(AkaiType(), "Unknown");
    ExpectAllListsEmpty();
}

TEST_F(BrowsingTest, ChoosingWithTheArrowKeyBrowsesTheFirstPartition)
{
    // The log's length now, so that only the lines this test adds are counted later.
    const size_t logBefore = ReadLog().size();
    Devices()->setFocus();
    // From index 0, Down moves to the first image, with no popup opened.
    QTest::keyClick(Devices(), Qt::Key_Down);

    EXPECT_EQ(Devices()->currentIndex(), kS1000Disk);
    ExpectFirstPartitionOfS1000Disk();
    // One line per volume: selecting the first rows ran no handler, which
    // would have listed the volumes again.
    EXPECT_EQ(NTypeLinesSince(logBefore),
              (Strings{"nType: 1, STRINGS     ", "nType: 1, DRUMS       "}));
}

TEST_F(BrowsingTest, ChoosingFromTheListShowsAnS3000Disk)
{
    Choose(kS3000Disk);

    EXPECT_EQ(Devices()->currentIndex(), kS3000Disk);
    EXPECT_EQ(Rows(Partitions()), Strings{"a"});
    EXPECT_EQ(Rows(Volumes()), (Strings{"PADS        ", "LEADS       "}));
    EXPECT_EQ(Rows(Files()), (Strings{"WARM PAD    ", "[P] PAD PROG    "}));
    EXPECT_EQ(Rows(Information()), SampleRows("WARM PAD    ", "mono", 44100));
    EXPECT_EQ(Message(), "Ok");
    EXPECT_EQ(AkaiType(), "S3000");
}

// One row of the parameterized test below: the device chosen, the message expected, and optionally
// the type shown.
struct DeviceOutcome {
    DeviceEntry entry;
    const char* message;
    std::optional<std::string> akaiType;  // none: not settled by the state
};

// Lets gtest name a failing parameter by its image file name.
void PrintTo(const DeviceOutcome& outcome, std::ostream* out)
{
    *out << ImageFileName(outcome.entry);
}

class DeviceOutcomeTest : public BrowsingTest, public testing::WithParamInterface<DeviceOutcome> {};

// Devices that leave every list empty: not a sampler disk, or a failed read.
TEST_P(DeviceOutcomeTest, EmptiesTheLists)
{
    // Fills every list first, so the check below shows that the chosen device empties them.
    Choose(kS1000Disk);
    ASSERT_EQ(AkaiType(), "S1000");

    Choose(GetParam().entry);
    ExpectAllListsEmpty();
    EXPECT_EQ(Message(), GetParam().message);
    // For the cut-short disk the shown type is left unchecked.
    if (GetParam().akaiType) {
        EXPECT_EQ(AkaiType(), *GetParam().akaiType);
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, DeviceOutcomeTest,
    testing::Values(DeviceOutcome{kNoVolumeDisk, "No volume in this partition", "Unknown"},
                    DeviceOutcome{kCutShortDisk, "Logical block address out of range", {}},
                    DeviceOutcome{kMissingDisk, "Medium not present", "Unknown"}),
    [](const testing::TestParamInfo<DeviceOutcome>& info) {
        // For example, "novolume.img" gives the test name "novolume"; gtest accepts only letters,
        // digits and underscores there.
        std::string name = ImageFileName(info.param.entry);
        return name.substr(0, name.find('.'));
    });

// A volume of another type is left out and named in the message; the volumes
// around it are browsed as usual.
TEST_F(BrowsingTest, AVolumeOfType2IsSkippedAndNamed)
{
    const size_t logBefore = ReadLog().size();
    // The log names all three volumes, the skipped one with its type of 2.
    Choose(kType2Disk);
    EXPECT_EQ(
        NTypeLinesSince(logBefore),
        (Strings{"nType: 1, GOOD ONE    ", "nType: 2, ODD ONE     ", "nType: 1, AFTER       "}));
    // The volumes list holds two rows, so row 1 is AFTER, the third volume on disk.
    EXPECT_EQ(Rows(Volumes()), (Strings{"GOOD ONE    ", "AFTER       "}));
    EXPECT_EQ(Rows(Files()), Strings{"TONE        "});
    EXPECT_EQ(Message(), "Ok; volume 2 has type 2: skipped");
    EXPECT_EQ(AkaiType(), "S1000");

    // The row after the skipped entry reads the volume behind it.
    ClickRow(Volumes(), 1);
    // Reading a volume again replaces the skip notice with a plain "Ok".
    EXPECT_EQ(Rows(Files()), Strings{"LATE        "});
    EXPECT_EQ(Message(), "Ok");
}

TEST_F(BrowsingTest, ChoosingSelectDeviceLeavesTheListsAsTheyWere)
{
    Choose(kS1000Disk);
    // Going back to the first entry changes only the message and the type; the rows of the S1000
    // disk stay as they were.
    Choose(kSelectDevice);

    EXPECT_EQ(Message(), "No device is selected");
    EXPECT_EQ(AkaiType(), "Unknown");
    EXPECT_EQ(Rows(Partitions()), (Strings{"a", "b"}));
    EXPECT_EQ(Rows(Volumes()).size(), 2u);
    EXPECT_EQ(Rows(Files()).size(), 4u);
    EXPECT_EQ(Rows(Information()), kOrchestraRows);
}

TEST_F(BrowsingTest, ClickingAPartitionListsItsVolumesAndFiles)
{
    Choose(kS1000Disk);
    // Choosing partition b relists its volumes and files and selects the first row of each.
    ClickRow(Partitions(), 1);

    EXPECT_EQ(Partitions()->currentRow(), 1);
    EXPECT_EQ(Rows(Volumes()), Strings{"BASS        "});
    EXPECT_EQ(Volumes()->currentRow(), 0);
    EXPECT_EQ(Rows(Files()), Strings{"BASS C2     "});
    EXPECT_EQ(Files()->currentRow(), 0);
    EXPECT_EQ(Rows(Information()), SampleRows("BASS C2     ", "mono", 44100));
    EXPECT_EQ(Message(), "Ok");
    EXPECT_EQ(AkaiType(), "S1000");
}

TEST_F(BrowsingTest, ClickingAVolumeListsItsFiles)
{
    Choose(kS1000Disk);
    // The files and Information lists follow the new volume, while the partitions list stays
    // unchanged.
    ClickRow(Volumes(), 1);

    EXPECT_EQ(Rows(Partitions()), (Strings{"a", "b"}));
    EXPECT_EQ(Volumes()->currentRow(), 1);
    EXPECT_EQ(Rows(Files()), (Strings{"KICK        ", "SNARE       ", "[P] KIT         "}));
    EXPECT_EQ(Files()->currentRow(), 0);
    EXPECT_EQ(Rows(Information()), SampleRows("KICK        ", "mono", 22050));
    EXPECT_EQ(Message(), "Ok");
}

TEST_F(BrowsingTest, AnArrowKeyInAListChoosesTheNextRow)
{
    Choose(kS1000Disk);
    Volumes()->setFocus();
    // Down in the volumes list has the same effect as clicking the next row.
    QTest::keyClick(Volumes(), Qt::Key_Down);

    EXPECT_EQ(Volumes()->currentRow(), 1);
    EXPECT_EQ(Rows(Files()), (Strings{"KICK        ", "SNARE       ", "[P] KIT         "}));
}

TEST_F(BrowsingTest, ClickingAFileShowsIt)
{
    Choose(kS1000Disk);
    ClickRow(Files(), 1);

    // The Information name drops the "-L" and "-R" of the row, and the channel tells the two
    // halves apart.
    EXPECT_EQ(Rows(Information()), SampleRows("VIOLIN    ", "left", 22050));
    ClickRow(Files(), 2);
    EXPECT_EQ(Rows(Information()), SampleRows("VIOLIN    ", "right", 22050));
    EXPECT_EQ(Message(), "Ok");
}

TEST_F(BrowsingTest, AFileRowIsFollowedToTheFileItsDataNames)
{
    Choose(kS1000Disk);
    // The row data is only reachable through CListBox, so the test stops if the list is some other
    // type.
    auto* files = dynamic_cast<CListBox*>(Files());
    ASSERT_NE(files, nullptr);
    // Right after reading, each row's data equals its own index.
    for (int row = 0; row < files->count(); ++row)
        EXPECT_EQ(files->GetItemData(row), row);

    // The row of CELLO now names the first file: the click shows that one.
    files->SetItemData(3, 0);
    ClickRow(files, 3);
    // ORCHESTRA's rows appear even though CELLO was clicked, which shows the click followed the
    // data and not the row text.
    EXPECT_EQ(Rows(Information()), kOrchestraRows);
}

TEST_F(BrowsingTest, ChoosingTheSameVolumeAgainReadsItAgain)
{
    Choose(kS1000Disk);
    ClickRow(Files(), 3);
    // Index 2 is the Name row of the Information list.
    ASSERT_EQ(Rows(Information())[2], "Name: CELLO       ");

    // Clicking the current volume again reads it afresh: the files list goes back to row 0.
    ClickRow(Volumes(), 0);
    EXPECT_EQ(Files()->currentRow(), 0);
    EXPECT_EQ(Rows(Information()), kOrchestraRows);
}

TEST_F(BrowsingTest, ReloadKeepsThePlace)
{
    Choose(kS1000Disk);
    ClickRow(Partitions(), 1);
    ASSERT_EQ(Rows(Volumes()), Strings{"BASS        "});

    // Reload reads the same device again and lands on the partition, volume and file chosen
    // before.
    PressReload();
    EXPECT_EQ(Partitions()->currentRow(), 1);
    EXPECT_EQ(Rows(Volumes()), Strings{"BASS        "});
    EXPECT_EQ(Volumes()->currentRow(), 0);
    EXPECT_EQ(Files()->currentRow(), 0);
    EXPECT_EQ(Rows(Information()), SampleRows("BASS C2     ", "mono", 44100));
    EXPECT_EQ(Message(), "Ok");
}

// Ctrl+F reaches the filter; typing narrows the files list; a shown row
// shows its own file; Escape empties the filter again.
TEST_F(BrowsingTest, TheFilterNarrowsTheFilesAsYouType)
{
    Choose(kS1000Disk);
    Files()->setFocus();
    QTest::keyClick(Files(), Qt::Key_F, Qt::ControlModifier);
    QLineEdit* filter = m_window.FilterField();
    ASSERT_EQ(QApplication::focusWidget(), filter);
    // Lowercase "vio" matches both "VIOLIN" rows.
    QTest::keyClicks(filter, QStringLiteral("vio"));
    EXPECT_EQ(Rows(Files()), (Strings{"VIOLIN    -L", "VIOLIN    -R"}));

    // In the narrowed list, row 1 is VIOLIN -R.
    ClickRow(Files(), 1);
    EXPECT_EQ(Rows(Information()), SampleRows("VIOLIN    ", "right", 22050));

    filter->setFocus();
    QTest::keyClick(filter, Qt::Key_Escape);
    EXPECT_EQ(filter->text().toStdString(), "");
    EXPECT_EQ(Rows(Files()),
              (Strings{"[P] ORCHESTRA   ", "VIOLIN    -L", "VIOLIN    -R", "CELLO       "}));
    // Row 2 of the full list is VIOLIN -R, the file clicked while the list was narrowed.
    EXPECT_EQ(Files()->currentRow(), 2) << "the file shown stays selected";
    // Escape clears the filter and leaves the dialog open.
    EXPECT_TRUE(m_window.isVisible());
}

// Ctrl+C copies the selected names from the files list, the whole
// Information text from the Information list, and the current row from the
// volumes list.
TEST_F(BrowsingTest, CtrlCCopiesTheNamesOrTheInformation)
{
    Choose(kS1000Disk);
    ClickRow(Files(), 1);
    // The shift-click extends the selection from row 1 through row 3.
    QTest::mouseClick(Files()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      Files()->visualItemRect(Files()->item(3)).center());
    QTest::keyClick(Files(), Qt::Key_C, Qt::ControlModifier);
    // The copied names lose their trailing padding, so "CELLO       " is copied as "CELLO".
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "VIOLIN    -L\nVIOLIN    -R\nCELLO");

    Information()->setFocus();
    QTest::keyClick(Information(), Qt::Key_C, Qt::ControlModifier);
    std::string expected;
    for (const std::string& row : Rows(Information()))
        expected += (expected.empty() ? "" : "\n") + row;
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), expected);

    // The volumes list copies its current row as it stands.
    Volumes()->setFocus();
    QTest::keyClick(Volumes(), Qt::Key_C, Qt::ControlModifier);
    // Unlike the files list, the volumes list keeps its padding.
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              Rows(Volumes()).at(static_cast<size_t>(Volumes()->currentRow())));
}

// A right click on a file selects it and offers Copy, Play, Save sample and
// Export for it.
TEST_F(BrowsingTest, TheFilesListsMenuActsOnTheRowClicked)
{
    Choose(kS1000Disk);
    const QPoint cello = Files()->visualItemRect(Files()->item(3)).center();
    // The right click selects CELLO; the context-menu event sent next is what opens the menu.
    QTest::mouseClick(Files()->viewport(), Qt::RightButton, Qt::NoModifier, cello);
    QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, cello,
                                Files()->viewport()->mapToGlobal(cello));
    QApplication::sendEvent(Files()->viewport(), &menuAsked);
    auto* menu = dynamic_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Files()->currentRow(), 3);
    EXPECT_EQ(Rows(Information()), SampleRows("CELLO       ", "mono", 22050));
    Strings texts;
    for (const QAction* action : menu->actions())
        texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    EXPECT_EQ(texts, (Strings{"Copy", "-", "Play/Stop", "Save sample...", "Export..."}));
    // The first action is Copy, and it copies the row that was right-clicked.
    menu->actions().front()->trigger();
    menu->close();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "CELLO");
}

// Images named on the command line: the first is chosen and read when the
// window is first shown, and kept among the recent images.
TEST(StartImagesTest, TheFirstImageIsOpenedWhenTheWindowIsShown)
{
    // Starts with no saved window settings, so the recent images list holds only what this test
    // opens.
    CleanWindowSettings clean;
    CBrowserDlg window;
    // Must be called before the window is shown, since the image opens on that first show.
    window.OpenFirstImageWhenShown();
    ASSERT_TRUE(ShowAndActivate(window));
    EXPECT_EQ(DeviceComboOf(window)->currentIndex(), kS1000Disk);
    EXPECT_EQ(Rows(ListBoxOf(window, IDC_PARTITIONS)), (Strings{"a", "b"}));
    EXPECT_EQ(ListBoxOf(window, IDC_FILES)->currentRow(), 0);
    EXPECT_EQ(TextOf(window, IDC_MESSAGE), "Ok");
    // Opening the image records exactly one recent image.
    EXPECT_EQ(window.RecentImages().size(), 1);
    // Removes the settings this test saved, so later tests don't see its recent image.
    ForgetWindowSettings();
}

TEST_F(BrowsingTest, TypingAnEntryIntoTheDeviceFieldChoosesNothing)
{
    Devices()->setFocus();
    QLineEdit* field = Devices()->lineEdit();
    field->selectAll();
    // The text typed is exactly that of the S1000 entry, and it still picks nothing.
    QTest::keyClicks(field, QString::fromStdString(DeviceEntryText(kS1000Disk)));
    // Leaving the field ends the edit.
    QTest::keyClick(field, Qt::Key_Tab);

    // The index stays on the first entry, and no list is filled.
    EXPECT_EQ(Devices()->currentIndex(), 0);
    EXPECT_EQ(Message(), "Ok");
    EXPECT_EQ(AkaiType(), "");
    ExpectAllListsEmpty();
}

}  // namespace
