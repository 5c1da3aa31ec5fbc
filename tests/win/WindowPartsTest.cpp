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
#include "win/KeyMapPainter.h"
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
        {IDC_CLOSE, L"Button"},     {IDC_PARTITIONS, L"ListBox"}, {IDC_DEVICE, L"ComboBox"},
        {IDC_VOLUMES, L"ListBox"},  {IDC_FILES, L"ListBox"},      {IDC_INFO, L"ListBox"},
        {IDC_MESSAGE, L"Static"},   {IDC_RELOAD, L"Button"},      {IDC_SAVE_SAMPLE, L"Button"},
        {IDC_AKAI_TYPE, L"Static"}, {IDC_OPEN_IMAGE, L"Button"},  {IDC_EXPORT, L"Button"},
        {IDC_PLAY, L"Button"},      {IDC_WAVEFORM, L"Static"},    {IDC_RECENT, L"Button"},
        {IDC_KEYMAP, L"Static"},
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
    RECT stripBefore{};
    ::GetWindowRect(Item(IDC_FILES), &before);
    ::GetWindowRect(Item(IDC_WAVEFORM), &stripBefore);
    ::GetWindowRect(Item(IDC_CLOSE), &closeBefore);
    RECT frame{};
    ::GetWindowRect(Window(), &frame);
    ::SetWindowPos(Window(), nullptr, 0, 0, frame.right - frame.left + 400,
                   frame.bottom - frame.top + 300, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT after{};
    RECT closeAfter{};
    RECT stripAfter{};
    ::GetWindowRect(Item(IDC_FILES), &after);
    ::GetWindowRect(Item(IDC_WAVEFORM), &stripAfter);
    ::GetWindowRect(Item(IDC_CLOSE), &closeAfter);
    EXPECT_GT(after.right - after.left, before.right - before.left + 50);
    // Three quarters of the extra height go to the lists, one to the strip.
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 225);
    EXPECT_EQ(stripAfter.bottom - stripAfter.top, stripBefore.bottom - stripBefore.top + 75);
    EXPECT_GT(stripAfter.right - stripAfter.left, stripBefore.right - stripBefore.left + 50);
    // The buttons keep their size and follow the corner.
    EXPECT_EQ(closeAfter.right - closeAfter.left, closeBefore.right - closeBefore.left);
    EXPECT_EQ(closeAfter.bottom - closeBefore.bottom, 300);
}

// On a screen of another density the window takes the place the system
// proposes, and the lists fill it.
TEST_F(WindowTest, ANewDensityGivesTheWindowTheProposedPlace)
{
    RECT frame{};
    ::GetWindowRect(Window(), &frame);
    RECT filesBefore{};
    ::GetWindowRect(Item(IDC_FILES), &filesBefore);
    // A quarter larger, as for 96 to 120 dots per inch.
    RECT proposed{frame.left + 10, frame.top + 10,
                  frame.left + 10 + (frame.right - frame.left) * 5 / 4,
                  frame.top + 10 + (frame.bottom - frame.top) * 5 / 4};
    ::SendMessageW(Window(), WM_DPICHANGED, MAKEWPARAM(120, 120),
                   reinterpret_cast<LPARAM>(&proposed));
    RECT after{};
    ::GetWindowRect(Window(), &after);
    EXPECT_EQ(after.left, proposed.left);
    EXPECT_EQ(after.top, proposed.top);
    EXPECT_EQ(after.right - after.left, proposed.right - proposed.left);
    EXPECT_EQ(after.bottom - after.top, proposed.bottom - proposed.top);
    RECT filesAfter{};
    ::GetWindowRect(Item(IDC_FILES), &filesAfter);
    EXPECT_GT(filesAfter.right - filesAfter.left, filesBefore.right - filesBefore.left);
    EXPECT_GT(filesAfter.bottom - filesAfter.top, filesBefore.bottom - filesBefore.top);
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

// A 32-bit bitmap to paint into, and its pixels read back.
class PaintedBitmap {
public:
    PaintedBitmap(int width, int height) : m_width(width)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_dc = ::CreateCompatibleDC(nullptr);
        m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        if (m_bitmap != nullptr)
            m_old = ::SelectObject(m_dc, m_bitmap);
    }
    ~PaintedBitmap()
    {
        if (m_bitmap != nullptr) {
            ::SelectObject(m_dc, m_old);
            ::DeleteObject(m_bitmap);
        }
        ::DeleteDC(m_dc);
    }
    PaintedBitmap(const PaintedBitmap&) = delete;
    PaintedBitmap& operator=(const PaintedBitmap&) = delete;

    bool Made() const { return m_bits != nullptr; }
    HDC Dc() const { return m_dc; }
    COLORREF Pixel(int x, int y) const
    {
        ::GdiFlush();
        const uint32_t value = static_cast<const uint32_t*>(m_bits)[y * m_width + x];
        return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    }

private:
    int m_width;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    void* m_bits = nullptr;
};

// The strip painted into a bitmap: the wave where the words are, the loop
// mark's column in the mark's colour, the playhead's in its own, the
// background elsewhere.
TEST(WaveformPainterTest, PaintsTheWaveAndTheLoopMarks)
{
    constexpr int kWidth = 100;
    constexpr int kHeight = 40;
    PaintedBitmap bitmap(kWidth, kHeight);
    ASSERT_TRUE(bitmap.Made());

    // Silence, then full scale from frame 500 on; a mark at frame 250.
    std::vector<int16_t> words(1000, 0);
    std::fill(words.begin() + 500, words.end(), 32767);
    CWaveformPainter painter;
    painter.SetSample(words, 1);
    painter.SetMarks({250});
    EXPECT_TRUE(painter.SetPlayhead(0.4));
    EXPECT_FALSE(painter.SetPlayhead(0.4));
    painter.Paint(bitmap.Dc(), RECT{0, 0, kWidth, kHeight});
    EXPECT_EQ(bitmap.Pixel(25, 2), CWaveformPainter::Mark());
    EXPECT_EQ(bitmap.Pixel(40, 2), CWaveformPainter::PlayheadColour());
    EXPECT_EQ(bitmap.Pixel(10, 2), CWaveformPainter::Background());
    EXPECT_EQ(bitmap.Pixel(75, 0), CWaveformPainter::Wave());  // full scale at the top
    EXPECT_EQ(bitmap.Pixel(75, kHeight - 2), CWaveformPainter::Background());

    // A new sample hides the playhead until the sound is heard again.
    painter.SetSample(words, 1);
    EXPECT_FALSE(painter.Playhead().has_value());
}

// The key map painted into a bitmap: keys across, velocity up; a box with
// its sample, a missing one in its own colour, the background around them.
TEST(KeyMapPainterTest, PaintsEachBoxWhereItsKeysAndVelocitiesAre)
{
    constexpr int kWidth = 256;
    constexpr int kHeight = 64;
    PaintedBitmap bitmap(kWidth, kHeight);
    ASSERT_TRUE(bitmap.Made());
    KeyMap map;
    // The lower half of the keys at every velocity; the upper half's soft
    // half, whose sample is not in the volume.
    map.boxes.push_back({0, 63, 0, 127, 1, "", 3, false});
    map.boxes.push_back({64, 127, 0, 63, 2, "", std::nullopt, false});
    CKeyMapPainter painter;
    painter.SetMap(map);
    const RECT area{0, 0, kWidth, kHeight};
    painter.Paint(bitmap.Dc(), area);
    EXPECT_EQ(bitmap.Pixel(60, 20), CKeyMapPainter::Box());
    EXPECT_EQ(bitmap.Pixel(250, 36), CKeyMapPainter::MissingBox());
    EXPECT_EQ(bitmap.Pixel(200, 15), CKeyMapPainter::Background());
    EXPECT_EQ(painter.BoxUnder(60, 20, area), std::optional<size_t>(0));
    EXPECT_EQ(painter.BoxUnder(200, 50, area), std::optional<size_t>(1));
    EXPECT_EQ(painter.BoxUnder(200, 15, area), std::nullopt);
    EXPECT_EQ(painter.TipOf(1).rfind(L" (missing)\nkeys ", 0), 0u);
}

}  // namespace
