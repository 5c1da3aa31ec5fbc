// Browsing in the Windows window: the lists, Information and the waveform
// show what the presenter holds; the preview is heard through the sound
// layer; Play/Stop and Space; the About box from the system menu.
#include "win/NativeWindows.h"

#include <gtest/gtest.h>

#include "tests/support/SampleImages.h"
#include "tests/win/WindowDriver.h"
#include "win/BrowserIds.h"
#include "win/DialogMemory.h"

namespace {

// What the window's lists show is what the presenter's model holds, row for
// row, with the same current rows.
void ExpectListsShowTheModel(const WindowTest& test, const BrowserModel& model)
{
    EXPECT_EQ(test.Rows(IDC_PARTITIONS), model.partitions);
    EXPECT_EQ(test.Rows(IDC_VOLUMES), model.volumes);
    EXPECT_EQ(test.Rows(IDC_FILES), model.files);
    EXPECT_EQ(test.Rows(IDC_INFO), model.information);
    EXPECT_EQ(test.CurrentRow(IDC_PARTITIONS), model.partition);
    EXPECT_EQ(test.CurrentRow(IDC_VOLUMES), model.volumeRow);
    EXPECT_EQ(test.CurrentRow(IDC_FILES), model.fileRow);
    EXPECT_EQ(test.Text(IDC_MESSAGE), model.message);
    EXPECT_EQ(test.Text(IDC_AKAI_TYPE), model.akaiType);
}

TEST_F(WindowTest, TheDemoDiskIsBrowsedByItsLists)
{
    // The prompt first, then the images, as the presenter lists them.
    const Strings entries = DeviceEntries();
    ASSERT_EQ(entries.size(), m_window->Presenter().Model().devices.size());
    EXPECT_EQ(CurrentEntry(), 0);

    ChooseDevice(kDemoKey);
    const BrowserModel& model = m_window->Presenter().Model();
    EXPECT_EQ(Rows(IDC_PARTITIONS), (Strings{"a", "b"}));
    // Names from the disk keep their twelve characters.
    EXPECT_EQ(Rows(IDC_VOLUMES), (Strings{"DEMO S3000  "}));
    ASSERT_GE(Rows(IDC_FILES).size(), 4u);
    EXPECT_EQ(Rows(IDC_FILES)[0], "[P] DEMO SYNTH  ");
    EXPECT_EQ(Text(IDC_AKAI_TYPE), "S3000");
    EXPECT_EQ(Text(IDC_MESSAGE), "Ok");
    ExpectListsShowTheModel(*this, model);

    ChooseRow(IDC_PARTITIONS, 1);
    EXPECT_EQ(Rows(IDC_VOLUMES), (Strings{"DEMO S1000  "}));
    EXPECT_EQ(Text(IDC_AKAI_TYPE), "S1000");
    ExpectListsShowTheModel(*this, model);

    ChooseRow(IDC_VOLUMES, 0);
    ClickFile(FileRow("SNARE"));
    ExpectListsShowTheModel(*this, model);
}

TEST_F(WindowTest, APairShowsItsInformationAndBothHalvesWithTheLoopMarks)
{
    ChooseDevice(kDemoKey);
    ClickFile(FileRow("PAD"));
    const Strings information = Rows(IDC_INFO);
    ASSERT_GE(information.size(), 5u);
    EXPECT_EQ(information[0], "Sample information");
    EXPECT_NE(std::find(information.begin(), information.end(), "Channel: left"),
              information.end());
    ExpectListsShowTheModel(*this, m_window->Presenter().Model());

    const CWaveformPainter& strip = m_window->Waveform();
    EXPECT_EQ(strip.Channels(), 2);
    EXPECT_GT(strip.Frames(), 0u);
    ASSERT_FALSE(strip.Marks().empty());
    for (uint32_t mark : strip.Marks())
        EXPECT_LT(mark, strip.Frames());

    // A program clears the strip.
    ClickFile(0);
    EXPECT_EQ(m_window->Waveform().Frames(), 0u);
}

// The preview goes through the sound layer: the tone's words are heard on
// both sides, from the first frame played after the click.
TEST_F(WindowTest, SelectingASamplePlaysItsWords)
{
    ChooseDevice(kSamplesKey);
    ASSERT_TRUE(Recording().PlayUntilSilent());
    const size_t before = Recording().Recorded().size();
    ClickFile(kTone);
    ASSERT_TRUE(Recording().PlayUntilSilent());
    const std::vector<int16_t>& recorded = Recording().Recorded();
    const std::vector<int16_t>& words = PlaySample(kTone).words;
    ASSERT_GE(recorded.size(), before + 2 * words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        ASSERT_EQ(recorded[before + 2 * i], words[i]) << i;
        ASSERT_EQ(recorded[before + 2 * i + 1], words[i]) << i;
    }
}

TEST_F(WindowTest, PlayStopAndSpaceStopAndPlayAgain)
{
    ChooseDevice(kSamplesKey);
    ClickFile(kSlow);
    EXPECT_TRUE(m_preview->IsPlaying());
    // Space in the files list stops, as it does from any list.
    ::SendMessageW(Item(IDC_FILES), WM_KEYDOWN, VK_SPACE, 0);
    EXPECT_FALSE(m_preview->IsPlaying());
    Press(IDC_PLAY);
    EXPECT_TRUE(m_preview->IsPlaying());
    Press(IDC_PLAY);
    EXPECT_FALSE(m_preview->IsPlaying());
    // The selection stays as it was.
    EXPECT_EQ(CurrentRow(IDC_FILES), kSlow);
}

TEST_F(WindowTest, TheSystemMenuOpensTheAboutBox)
{
    wchar_t entry[64] = {};
    ASSERT_GT(
        ::GetMenuStringW(::GetSystemMenu(Window(), FALSE), IDM_ABOUTBOX, entry, 64, MF_BYCOMMAND),
        0);
    EXPECT_STREQ(entry, L"&About Quillaxon...");

    std::wstring caption;
    std::wstring version;
    m_window->SetDialogHook([&](HWND dialog) {
        wchar_t text[128] = {};
        ::GetWindowTextW(dialog, text, 128);
        caption = text;
        ::GetDlgItemTextW(dialog, kUnnamedItemBase + 1, text, 128);
        version = text;
        ::SendMessageW(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
    ::SendMessageW(Window(), WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    EXPECT_EQ(caption, L"About Quillaxon");
    EXPECT_EQ(version, L"Quillaxon Version 1.0");
    EXPECT_FALSE(m_window->Closed());
}

TEST_F(WindowTest, CloseEndsTheWindow)
{
    Press(IDC_CLOSE);
    EXPECT_TRUE(m_window->Closed());
}

}  // namespace
