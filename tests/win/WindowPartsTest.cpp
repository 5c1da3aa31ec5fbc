// The window's parts on their own: the controls its template makes, where
// they go when the window grows, the icon's images and the waveform strip's
// painting.
#include "win/NativeWindows.h"

#include <gtest/gtest.h>

#include "res/AppIcon.h"
#include "res/DialogTemplates.h"
#include "tests/win/WindowDriver.h"
#include "win/BrowserIds.h"
#include "win/BrowserLayout.h"
#include "win/DialogMemory.h"
#include "win/WaveformPainter.h"
#include "win/XpmIcon.h"

namespace {

std::wstring ClassOf(HWND control)
{
    wchar_t name[64] = {};
    ::GetClassNameW(control, name, 64);
    return name;
}

struct ControlCase {
    int id;
    const wchar_t* className;
};

// Every control of the template with an id of its own, and those the window
// adds, as native controls of the expected class.
TEST_F(WindowTest, TheTemplateMakesNativeControls)
{
    const ControlCase cases[] = {
        {IDOK, L"Button"},          {IDC_PARTITIONS, L"ListBox"}, {IDC_DEVICE, L"ComboBox"},
        {IDC_VOLUMES, L"ListBox"},  {IDC_FILES, L"ListBox"},      {IDC_INFO, L"ListBox"},
        {IDC_MESSAGE, L"Static"},   {IDC_RELOAD, L"Button"},      {IDC_SAVE_SAMPLE, L"Button"},
        {IDC_AKAI_TYPE, L"Static"}, {IDC_OPEN_IMAGE, L"Button"},  {IDC_EXPORT, L"Button"},
        {IDC_PLAY, L"Button"},      {IDC_WAVEFORM, L"Static"},    {IDC_RECENT, L"Button"},
    };
    for (const ControlCase& control : cases) {
        HWND item = Item(control.id);
        ASSERT_NE(item, nullptr) << control.id;
        EXPECT_STREQ(ClassOf(item).c_str(), control.className) << control.id;
    }
    // Labels keep the template's captions.
    for (const char* caption : {"Device", "Partitions", "Volumes", "Programs / samples",
                                "Information", "Message:", "Akai type:"})
        EXPECT_EQ(Text(LabelId(BrowserDialogTemplate(), caption)), caption);
    EXPECT_EQ(Text(IDC_RELOAD), "Reload");
    EXPECT_EQ(Text(IDC_SAVE_SAMPLE), "Save sample");
    // Several samples can be selected for an export or a drag.
    EXPECT_NE(::GetWindowLongPtrW(Item(IDC_FILES), GWL_STYLE) & LBS_EXTENDEDSEL, 0);
    EXPECT_NE(::SendMessageW(Window(), WM_GETICON, ICON_BIG, 0), 0);
}

TEST_F(WindowTest, GrowingTheWindowGivesTheListsTheRoom)
{
    RECT before{};
    RECT closeBefore{};
    ::GetWindowRect(Item(IDC_FILES), &before);
    ::GetWindowRect(Item(IDOK), &closeBefore);
    RECT frame{};
    ::GetWindowRect(Window(), &frame);
    ::SetWindowPos(Window(), nullptr, 0, 0, frame.right - frame.left + 400,
                   frame.bottom - frame.top + 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT after{};
    RECT closeAfter{};
    ::GetWindowRect(Item(IDC_FILES), &after);
    ::GetWindowRect(Item(IDOK), &closeAfter);
    EXPECT_GT(after.right - after.left, before.right - before.left + 50);
    EXPECT_GT(after.bottom - after.top, before.bottom - before.top + 250);
    // The buttons keep their size and follow the corner.
    EXPECT_EQ(closeAfter.right - closeAfter.left, closeBefore.right - closeBefore.left);
    EXPECT_EQ(closeAfter.bottom - closeBefore.bottom, 300);
}

// Whatever the size, the four lists stand side by side within the margins,
// without overlapping, in the template's order.
TEST(BrowserLayoutTest, TheListsShareTheWidthInOrder)
{
    const DialogScale scale{7, 15};
    for (const SIZE client : {SIZE{200, 100}, SIZE{700, 400}, SIZE{1900, 1000}}) {
        const std::vector<Placement> placed = ArrangeBrowser(client.cx, client.cy, scale);
        std::vector<RECT> lists;
        for (int id : {IDC_PARTITIONS, IDC_VOLUMES, IDC_FILES, IDC_INFO}) {
            for (const Placement& place : placed) {
                if (place.id == id)
                    lists.push_back(place.rect);
            }
        }
        ASSERT_EQ(lists.size(), 4u);
        const SIZE least = LeastBrowserClient(scale);
        EXPECT_EQ(lists.back().right, std::max(client.cx, least.cx) - scale.X(7));
        for (size_t i = 0; i < lists.size(); ++i) {
            EXPECT_GT(lists[i].right, lists[i].left) << i;
            EXPECT_GT(lists[i].bottom, lists[i].top) << i;
            if (i > 0) {
                EXPECT_LT(lists[i - 1].right, lists[i].left) << i;
            }
        }
    }
}

TEST(XpmIconTest, TheAppIconReadsAndTheBrokenOnesDoNot)
{
    XpmImage image;
    ASSERT_TRUE(ReadXpm(kAppIcon32Xpm, 1 + 9 + 32, image));
    EXPECT_EQ(image.width, 32);
    EXPECT_EQ(image.pixels.front(), 0u);  // "None": see-through
    EXPECT_NE(LoadAppIconLarge(), nullptr);
    EXPECT_NE(LoadAppIconSmall(), nullptr);

    const char* const shortRow[] = {"2 1 1 1", "a c #ffffff", "a"};
    const char* const unknownKey[] = {"1 1 1 1", "a c #ffffff", "b"};
    const char* const badColour[] = {"1 1 1 1", "a c white", "a"};
    const char* const missingRows[] = {"1 2 1 1", "a c #ffffff", "a"};
    EXPECT_FALSE(ReadXpm(shortRow, 3, image));
    EXPECT_FALSE(ReadXpm(unknownKey, 3, image));
    EXPECT_FALSE(ReadXpm(badColour, 3, image));
    EXPECT_FALSE(ReadXpm(missingRows, 3, image));
}

// The strip painted into a bitmap: the wave where the words are, the loop
// mark's column in the mark's colour, the background elsewhere.
TEST(WaveformPainterTest, PaintsTheWaveAndTheLoopMarks)
{
    constexpr int kWidth = 100;
    constexpr int kHeight = 40;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);

    // Silence, then full scale from frame 500 on; a mark at frame 250.
    std::vector<int16_t> words(1000, 0);
    std::fill(words.begin() + 500, words.end(), 32767);
    CWaveformPainter painter;
    painter.SetSample(words, 1);
    painter.SetMarks({250});
    painter.Paint(dc, RECT{0, 0, kWidth, kHeight});
    ::GdiFlush();
    auto pixel = [&](int x, int y) {
        const uint32_t value = static_cast<const uint32_t*>(bits)[y * kWidth + x];
        return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    };
    EXPECT_EQ(pixel(25, 2), CWaveformPainter::Mark());
    EXPECT_EQ(pixel(10, 2), CWaveformPainter::Background());
    EXPECT_EQ(pixel(75, 0), CWaveformPainter::Wave());  // full scale at the top
    EXPECT_EQ(pixel(75, kHeight - 2), CWaveformPainter::Background());

    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
}

}  // namespace
