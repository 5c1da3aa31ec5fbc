// The strip under the lists and the window's keys: a program's key map in
// the waveform's place, where a click plays a box's sample; the playhead
// following the sound and a click on the waveform playing from there;
// Escape stopping the sound while neither Enter nor Escape closes the
// window; the first focus and the order Tab follows; the focused list's
// frame.
#include "win/NativeWindows.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/SampleImages.h"
#include "tests/win/WindowDriver.h"
#include "win/BrowserIds.h"

namespace {

using Frames = std::vector<int16_t>;  // interleaved stereo, left first

// A mono sample on both sides, or a pair as left and right.
Frames Expected(PlayRow left, PlayRow right)
{
    return Interleaved(PlaySample(left).words, PlaySample(right).words);
}

// What the recording output plays after its first `before` words, until
// silence.
Frames HeardAfter(size_t before)
{
    EXPECT_TRUE(Recording().PlayUntilSilent());
    const Frames& recorded = Recording().Recorded();
    Frames heard(recorded.begin() + static_cast<ptrdiff_t>(std::min(before, recorded.size())),
                 recorded.end());
    // The passes end in silence; the sound is what comes before it.
    while (heard.size() >= 2 && heard[heard.size() - 1] == 0 && heard[heard.size() - 2] == 0)
        heard.resize(heard.size() - 2);
    return heard;
}

void ClickAt(HWND control, int x, int y)
{
    ::SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    ::SendMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// Lets the window's timers run for a while.
void PumpFor(DWORD milliseconds)
{
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < milliseconds) {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        ::Sleep(5);
    }
}

MSG KeyDown(HWND to, WPARAM key)
{
    MSG message{};
    message.hwnd = to;
    message.message = WM_KEYDOWN;
    message.wParam = key;
    message.lParam = 1;
    return message;
}

TEST_F(WindowTest, AProgramShowsItsKeyMapAndAClickPlaysABox)
{
    // The first file of the device is its program.
    ChooseDevice(kSamplesKey);
    ASSERT_EQ(CurrentRow(IDC_FILES), kSetupProgram);
    HWND map = Item(IDC_KEYMAP);
    EXPECT_TRUE(::IsWindowVisible(map));
    EXPECT_FALSE(::IsWindowVisible(Item(IDC_WAVEFORM)));
    const CKeyMapPainter& shown = m_window->KeyMapShown();
    ASSERT_EQ(shown.Map().boxes.size(), 2u);
    EXPECT_EQ(shown.Map().boxes[0].label, "TONE");
    EXPECT_EQ(shown.Map().boxes[1].label, "DUO");

    RECT client{};
    ::GetClientRect(map, &client);
    const auto centre = [&](size_t box) {
        const RECT r = shown.BoxRect(box, client);
        EXPECT_LT(r.left, r.right);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    };
    EXPECT_EQ(m_window->KeyMapTipAt(centre(0)).rfind(L"TONE\nkeys ", 0), 0u);

    ASSERT_TRUE(Recording().PlayUntilSilent());
    size_t before = Recording().Recorded().size();
    ClickAt(map, centre(0).x, centre(0).y);
    EXPECT_EQ(HeardAfter(before), Expected(kTone, kTone));
    before = Recording().Recorded().size();
    ClickAt(map, centre(1).x, centre(1).y);
    EXPECT_EQ(HeardAfter(before), Expected(kDuoLeft, kDuoRight));
    EXPECT_EQ(Text(IDC_MESSAGE), "Ok");

    // A sample gives the place back to the waveform.
    ClickFile(kTone);
    EXPECT_FALSE(::IsWindowVisible(map));
    EXPECT_TRUE(::IsWindowVisible(Item(IDC_WAVEFORM)));
}

TEST_F(WindowTest, AClickOnTheWaveformPlaysFromThereAndThePlayheadFollows)
{
    ChooseDevice(kSamplesKey);
    ClickFile(kTone);
    ASSERT_TRUE(Recording().PlayUntilSilent());
    const size_t before = Recording().Recorded().size();
    HWND strip = Item(IDC_WAVEFORM);
    RECT client{};
    ::GetClientRect(strip, &client);
    ASSERT_GT(client.right, 40);
    // A quarter of the way in: the tone from its quarter on, on both sides.
    const int x = client.right / 4;
    ClickAt(strip, x, client.bottom / 2);
    const std::vector<int16_t>& words = PlaySample(kTone).words;
    const auto from = static_cast<size_t>(static_cast<double>(x) / client.right *
                                          static_cast<double>(words.size()));
    const Frames heard = HeardAfter(before);
    ASSERT_EQ(heard.size(), 2 * (words.size() - from));
    for (size_t i = 0; i < words.size() - from; ++i)
        ASSERT_EQ(heard[2 * i], words[from + i]) << i;

    // The long sample one second in: the timer moves the playhead there.
    ClickFile(kSlow);
    Recording().Play(44100);
    PumpFor(150);
    ASSERT_TRUE(m_window->Waveform().Playhead().has_value());
    EXPECT_NEAR(*m_window->Waveform().Playhead(), 1.0 / 30, 0.002);
    m_preview->Stop();
    PumpFor(150);
    EXPECT_FALSE(m_window->Waveform().Playhead().has_value());
}

// Keys reach the window through the dialog's key handling, as in the
// program's message loop.
TEST_F(WindowTest, EscapeStopsTheSoundAndNeitherEnterNorEscapeCloses)
{
    ChooseDevice(kSamplesKey);
    ClickFile(kSlow);
    ASSERT_TRUE(m_preview->IsPlaying());
    ::SetFocus(Item(IDC_FILES));
    MSG escape = KeyDown(Item(IDC_FILES), VK_ESCAPE);
    EXPECT_TRUE(::IsDialogMessageW(Window(), &escape));
    EXPECT_FALSE(m_preview->IsPlaying());
    EXPECT_EQ(CurrentRow(IDC_FILES), kSlow);

    for (HWND focus : {Item(IDC_FILES), Item(IDC_DEVICE), Item(IDC_PLAY)}) {
        ::SetFocus(focus);
        MSG enter = KeyDown(focus, VK_RETURN);
        ::IsDialogMessageW(Window(), &enter);
        ASSERT_FALSE(m_window->Closed()) << ::GetDlgCtrlID(focus);
    }
    for (int command : {IDOK, IDCANCEL}) {
        ::SendMessageW(Window(), WM_COMMAND, MAKEWPARAM(command, BN_CLICKED), 0);
        ASSERT_FALSE(m_window->Closed()) << command;
    }
}

struct CloseCase {
    const char* how;
    void (*act)(CBrowserWindow& window);
};

TEST_F(WindowTest, CloseAltF4AndCtrlQCloseTheWindow)
{
    const CloseCase cases[] = {
        {"Close", [](CBrowserWindow& w) { ::SendMessageW(w.Item(IDC_CLOSE), BM_CLICK, 0, 0); }},
        {"Alt+F4",
         [](CBrowserWindow& w) { ::SendMessageW(w.Window(), WM_SYSCOMMAND, SC_CLOSE, 0); }},
        {"Ctrl+Q",
         [](CBrowserWindow& w) {
             BYTE keys[256] = {};
             ::GetKeyboardState(keys);
             const BYTE control = keys[VK_CONTROL];
             keys[VK_CONTROL] = 0x80;
             ::SetKeyboardState(keys);
             const bool taken = w.TranslateShortcut(KeyDown(w.Item(IDC_FILES), 'Q'));
             keys[VK_CONTROL] = control;
             ::SetKeyboardState(keys);
             EXPECT_TRUE(taken);
         }},
    };
    for (const CloseCase& c : cases) {
        TearDown();
        SetUp();
        // Q alone is no shortcut.
        EXPECT_FALSE(m_window->TranslateShortcut(KeyDown(Item(IDC_FILES), 'Q')));
        c.act(*m_window);
        EXPECT_TRUE(m_window->Closed()) << c.how;
    }
}

TEST_F(WindowTest, FocusStartsInTheDeviceBoxAndTabFollowsTheScreen)
{
    EXPECT_EQ(::GetNextDlgTabItem(Window(), nullptr, FALSE), Item(IDC_DEVICE));
    // Where the disk comes from, the lists left to right, then the buttons.
    const int expected[] = {IDC_DEVICE, IDC_OPEN_IMAGE, IDC_RECENT, IDC_PARTITIONS, IDC_VOLUMES,
                            IDC_FILTER, IDC_FILES,      IDC_INFO,   IDC_RELOAD,     IDC_SAVE_SAMPLE,
                            IDC_EXPORT, IDC_PLAY,       IDC_CLOSE};
    std::vector<int> order;
    for (HWND child = ::GetWindow(Window(), GW_CHILD); child != nullptr;
         child = ::GetWindow(child, GW_HWNDNEXT)) {
        if ((::GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP) != 0)
            order.push_back(::GetDlgCtrlID(child));
    }
    EXPECT_EQ(order, std::vector<int>(std::begin(expected), std::end(expected)));
}

// The pixel just outside a list's left edge, midway down, as the dialog
// paints its client area into a bitmap.
COLORREF PixelLeftOf(HWND dialog, HWND list)
{
    RECT client{};
    ::GetClientRect(dialog, &client);
    RECT place{};
    ::GetWindowRect(list, &place);
    ::MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&place), 2);
    HDC screen = ::GetDC(dialog);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::FillRect(memory, &client, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::SendMessageW(dialog, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    const COLORREF pixel = ::GetPixel(memory, place.left - 1, (place.top + place.bottom) / 2);
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(dialog, screen);
    return pixel;
}

bool InUpdateRegion(HWND dialog, HWND list)
{
    RECT place{};
    ::GetWindowRect(list, &place);
    ::MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&place), 2);
    HRGN update = ::CreateRectRgn(0, 0, 0, 0);
    ::GetUpdateRgn(dialog, update, FALSE);
    const bool in = ::PtInRegion(update, place.left - 1, (place.top + place.bottom) / 2) != 0;
    ::DeleteObject(update);
    return in;
}

TEST_F(WindowTest, TheFocusedListIsFramedInTheHighlightColour)
{
    ChooseDevice(kDemoKey);
    const COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    ::SetFocus(Item(IDC_FILES));
    EXPECT_EQ(PixelLeftOf(Window(), Item(IDC_FILES)), highlight);
    EXPECT_NE(PixelLeftOf(Window(), Item(IDC_VOLUMES)), highlight);

    // Moving the focus draws both frames again.
    ::ValidateRect(Window(), nullptr);
    ::SetFocus(Item(IDC_VOLUMES));
    EXPECT_TRUE(InUpdateRegion(Window(), Item(IDC_FILES)));
    EXPECT_TRUE(InUpdateRegion(Window(), Item(IDC_VOLUMES)));
    EXPECT_EQ(PixelLeftOf(Window(), Item(IDC_VOLUMES)), highlight);
    EXPECT_NE(PixelLeftOf(Window(), Item(IDC_FILES)), highlight);

    // Outside the lists, no list is framed.
    ::SetFocus(Item(IDC_FILTER));
    for (int list : {IDC_PARTITIONS, IDC_VOLUMES, IDC_FILES, IDC_INFO})
        EXPECT_NE(PixelLeftOf(Window(), Item(list)), highlight) << list;
}

}  // namespace
