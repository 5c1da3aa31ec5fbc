// The filter above the files list narrows its rows, whose selections still
// name the presenter's files; Escape in the filter empties it; Ctrl+C copies
// what the focused list shows; the window's shortcuts reach their actions;
// the lists' menu acts on the row clicked.
#include "win/NativeWindows.h"

#include <gtest/gtest.h>

#include "tests/win/WindowDriver.h"
#include "win/BrowserIds.h"

namespace {

// Builds the key-down message without sending it; an lParam of 1 gives a repeat count of one, as a
// single press does.
MSG KeyDown(HWND to, WPARAM key)
{
    MSG message{};
    message.hwnd = to;
    message.message = WM_KEYDOWN;
    message.wParam = key;
    message.lParam = 1;
    return message;
}

// The window's shortcut for a key, pressed with Ctrl held or not.
bool Shortcut(CBrowserWindow& window, HWND to, WPARAM key, bool control)
{
    // The Ctrl key's high bit (0x80) marks it as down in the thread's keyboard state; the state is
    // set, the window asks about the key, and then Ctrl is put back so later checks see it as it
    // was.
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    const BYTE before = keys[VK_CONTROL];
    keys[VK_CONTROL] = control ? 0x80 : 0;
    ::SetKeyboardState(keys);
    // Nothing is dispatched here; the result only tells whether TranslateShortcut claimed the key.
    const bool taken = window.TranslateShortcut(KeyDown(to, key));
    keys[VK_CONTROL] = before;
    ::SetKeyboardState(keys);
    return taken;
}

// Returns an empty string when the clipboard cannot be opened or holds no Unicode text; once
// opened, the clipboard is closed on every path.
std::wstring ClipboardText(HWND owner)
{
    std::wstring text;
    if (!::OpenClipboard(owner))
        return text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT); data != nullptr) {
        if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = chars;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

void Type(HWND edit, const wchar_t* text)
{
    // WM_SETTEXT on an edit sends EN_CHANGE, as typing does.
    ::SetWindowTextW(edit, text);
}

TEST_F(WindowTest, TheFilterNarrowsTheFilesAndEscapeEmptiesIt)
{
    // The cue banner is read back by message; 64 wide characters hold the expected text with room
    // to spare.
    wchar_t cue[64] = {};
    ::SendMessageW(Item(IDC_FILTER), EM_GETCUEBANNER, reinterpret_cast<WPARAM>(cue), 64);
    EXPECT_STREQ(cue, L"Filter by name (Ctrl+F)");
    ChooseDevice(kDemoKey);
    const Strings all = Rows(IDC_FILES);
    Type(Item(IDC_FILTER), L"pad");
    // Any case; the programs' rows too.
    const Strings narrowed = Rows(IDC_FILES);
    ASSERT_FALSE(narrowed.empty());
    EXPECT_LT(narrowed.size(), all.size());
    for (const std::string& row : narrowed)
        EXPECT_NE(row.find("PAD"), std::string::npos) << row;

    // A row chosen in the narrowed list is the presenter's file of that name.
    ClickFile(FileRow("PAD"));
    const BrowserModel& model = m_window->Presenter().Model();
    // A negative fileRow would wrap when cast to size_t below, so it is checked first.
    ASSERT_GE(model.fileRow, 0);
    // An rfind at position 0 is a starts-with test: the model's chosen file begins with PAD, so
    // the narrowed list's row maps back to the right row of the full list.
    EXPECT_EQ(model.files.at(static_cast<size_t>(model.fileRow)).rfind("PAD", 0), 0u);

    ::SetFocus(Item(IDC_FILTER));
    // Escape is routed through IsDialogMessageW as the message loop would route it; it must empty
    // the filter and not act as Cancel, which would close the window.
    MSG escape = KeyDown(Item(IDC_FILTER), VK_ESCAPE);
    ::IsDialogMessageW(Window(), &escape);
    EXPECT_EQ(Text(IDC_FILTER), "");
    EXPECT_EQ(Rows(IDC_FILES), all);
    EXPECT_FALSE(m_window->Closed());
}

TEST_F(WindowTest, TheClearButtonFollowsTheFilterAndEmptiesIt)
{
    ChooseDevice(kDemoKey);
    const Strings all = Rows(IDC_FILES);
    HWND clear = Item(IDC_FILTER_CLEAR);
    ASSERT_NE(clear, nullptr);
    // With the filter empty, the clear button is disabled and kept out of the Tab order.
    EXPECT_FALSE(::IsWindowEnabled(clear));
    EXPECT_EQ(::GetWindowLongW(clear, GWL_STYLE) & WS_TABSTOP, 0);

    Type(Item(IDC_FILTER), L"kick");
    EXPECT_TRUE(::IsWindowEnabled(clear));
    // On the demo disk only one row matches kick.
    ASSERT_EQ(Rows(IDC_FILES).size(), 1u);
    Press(IDC_FILTER_CLEAR);
    EXPECT_EQ(Text(IDC_FILTER), "");
    EXPECT_EQ(Rows(IDC_FILES), all);
    // After clearing, focus goes back to the filter so typing can go on there.
    EXPECT_EQ(::GetFocus(), Item(IDC_FILTER));
    EXPECT_FALSE(::IsWindowEnabled(clear));
}

// focus is the id of the control given focus; copied is the text CopyText must return for it.
struct CopyCase {
    int focus;
    std::string copied;
};

TEST_F(WindowTest, CopyTakesWhatTheFocusedListShows)
{
    ChooseDevice(kDemoKey);
    SelectFiles({FileRow("BASS"), FileRow("KICK")});
    std::string information;
    // The Information rows are joined by "\n" with nothing after the last one.
    for (const std::string& row : Rows(IDC_INFO))
        information += (information.empty() ? "" : "\n") + row;
    // Volume names keep their padding when copied, while file names lose theirs.
    const CopyCase cases[] = {
        // The selected files' names, without their padding.
        {IDC_FILES, "BASS\nKICK"},
        {IDC_VOLUMES, "DEMO S3000  "},
        {IDC_INFO, information},
    };
    for (const CopyCase& c : cases) {
        ::SetFocus(Item(c.focus));
        EXPECT_EQ(m_window->CopyText(), c.copied) << c.focus;
    }
}

TEST_F(WindowTest, TheWindowsShortcutsReachTheirActions)
{
    ChooseDevice(kDemoKey);
    SelectFiles({FileRow("BASS"), FileRow("KICK")});
    HWND files = Item(IDC_FILES);
    ::SetFocus(files);
    // Without Ctrl, C is not taken, so a plain letter still reaches the list.
    EXPECT_FALSE(Shortcut(*m_window, files, 'C', false));
    ASSERT_TRUE(Shortcut(*m_window, files, 'C', true));
    // On the clipboard the names are split by CRLF, where CopyText splits them by "\n".
    EXPECT_EQ(ClipboardText(Window()), L"BASS\r\nKICK");

    EXPECT_TRUE(Shortcut(*m_window, files, 'F', true));
    EXPECT_EQ(::GetFocus(), Item(IDC_FILTER));
    // In the filter Ctrl+C is the field's own.
    EXPECT_FALSE(Shortcut(*m_window, Item(IDC_FILTER), 'C', true));

    bool chooserOpened = false;
    m_window->SetImageChooser([&] {
        chooserOpened = true;
        // An empty choice opens no image, so the check is only that the chooser was called.
        return std::vector<std::wstring>{};
    });
    EXPECT_TRUE(Shortcut(*m_window, files, 'O', true));
    EXPECT_TRUE(chooserOpened);

    std::wstring about;
    m_window->SetDialogHook([&](HWND dialog) {
        wchar_t caption[64] = {};
        ::GetWindowTextW(dialog, caption, 64);
        about = caption;
        ::SendMessageW(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
    // F1 needs no Ctrl; the hook presses OK, so only the About box closes and the window stays
    // open.
    EXPECT_TRUE(Shortcut(*m_window, files, VK_F1, false));
    EXPECT_EQ(about, L"About Quillaxon");
    EXPECT_FALSE(m_window->Closed());
}

// A right click on a file that is not selected selects it alone, and the
// menu's Copy copies it.
TEST_F(WindowTest, TheListsMenuActsOnTheRowClicked)
{
    ChooseDevice(kDemoKey);
    SelectFiles({FileRow("KICK"), FileRow("TONE")});
    HWND files = Item(IDC_FILES);
    RECT row{};
    ASSERT_NE(
        ::SendMessageW(files, LB_GETITEMRECT, FileRow("BASS"), reinterpret_cast<LPARAM>(&row)),
        LB_ERR);
    // WM_CONTEXTMENU carries screen coordinates, so the centre of the BASS row is converted from
    // the list's client area.
    POINT screen{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
    ::ClientToScreen(files, &screen);

    std::vector<std::wstring> entries;
    // Records the text of each entry and returns the Copy entry's id as the chosen command, or
    // zero when no entry starts with &Copy.
    m_window->SetMenuChooser([&entries](HMENU menu, POINT) {
        UINT copy = 0;
        for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
            wchar_t text[64] = {};
            if (::GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION) <= 0)
                continue;  // the separator
            entries.emplace_back(text);
            if (entries.back().rfind(L"&Copy", 0) == 0)
                copy = ::GetMenuItemID(menu, i);
        }
        return copy;
    });
    ::SendMessageW(Window(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(files),
                   MAKELPARAM(screen.x, screen.y));

    EXPECT_EQ(entries, (std::vector<std::wstring>{L"&Copy\tCtrl+C", L"&Play/Stop",
                                                  L"&Save sample...", L"&Export..."}));
    // The right click replaced the KICK and TONE selection with BASS alone, and focus stayed on
    // the files list.
    EXPECT_EQ(::SendMessageW(files, LB_GETSELCOUNT, 0, 0), 1);
    EXPECT_GT(::SendMessageW(files, LB_GETSEL, FileRow("BASS"), 0), 0);
    EXPECT_EQ(::GetFocus(), files);
    EXPECT_EQ(ClipboardText(Window()), L"BASS");
}

}  // namespace
