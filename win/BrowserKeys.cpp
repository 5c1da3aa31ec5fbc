// The window's copying and its lists' menu: Ctrl+C and Copy put what the
// focused list shows on the clipboard, and a right click on a list offers
// Copy, Play/Stop, Save sample... and Export... for what is selected there.
#include "win/NativeWindows.h"

#include <cstring>

#include "win/BrowserIds.h"
#include "win/BrowserWindow.h"
#include "win/ShownText.h"

namespace {

enum ListMenuCommand : UINT {
    kMenuCopy = 1,
    kMenuPlayStop,
    kMenuSaveSample,
    kMenuExport,
};

std::wstring TextOf(HWND control)
{
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A row of a list as the presenter wrote it: the characters the window
// made of its bytes, back to those bytes (names from the disk are single
// bytes; anything past them cannot have come from it).
std::string BytesOf(const std::wstring& text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (wchar_t c : text)
        bytes.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
    return bytes;
}

}  // namespace

std::string CBrowserWindow::FilterText() const
{
    return BytesOf(TextOf(Item(IDC_FILTER)));
}

void CBrowserWindow::EmptyFilter()
{
    ShowFileFilter({});
    m_presenter->OnFilterChanged({});
}

std::string CBrowserWindow::CopyText() const
{
    // The presenter says what each list copies; the window says which list
    // has the focus (the files list when none of the others has).
    HWND focused = ::GetFocus();
    BrowserList list = BrowserList::Files;
    for (BrowserList other :
         {BrowserList::Partitions, BrowserList::Volumes, BrowserList::Information}) {
        if (focused == ListOf(other))
            list = other;
    }
    return m_presenter->CopyText(list, Files());
}

void CBrowserWindow::CopySelection()
{
    const std::string text = CopyText();
    if (text.empty() || !::OpenClipboard(m_window))
        return;
    ::EmptyClipboard();
    // Lines end as the desktop's text does.
    std::wstring wide;
    for (wchar_t c : WideFromShown(text)) {
        if (c == L'\n')
            wide.push_back(L'\r');
        wide.push_back(c);
    }
    const size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes); memory != nullptr) {
        if (void* at = ::GlobalLock(memory); at != nullptr) {
            std::memcpy(at, wide.c_str(), bytes);
            ::GlobalUnlock(memory);
            if (::SetClipboardData(CF_UNICODETEXT, memory) == nullptr)
                ::GlobalFree(memory);
        } else {
            ::GlobalFree(memory);
        }
    }
    ::CloseClipboard();
}

void CBrowserWindow::ShowListMenu(HWND list, POINT screen)
{
    // From the keyboard (no point): at the list's corner.
    if (screen.x == -1 && screen.y == -1) {
        RECT area{};
        ::GetWindowRect(list, &area);
        screen = POINT{area.left + 4, area.top + 4};
    }
    // A right click on a file that is not selected selects it first, so the
    // menu acts on what was clicked.
    if (list == Item(IDC_FILES)) {
        POINT client = screen;
        ::ScreenToClient(list, &client);
        const LRESULT hit =
            ::SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(client.x, client.y));
        if (HIWORD(hit) == 0 && ::SendMessageW(list, LB_GETSEL, LOWORD(hit), 0) <= 0) {
            ::SendMessageW(list, LB_SETSEL, FALSE, -1);
            ::SendMessageW(list, LB_SETSEL, TRUE, LOWORD(hit));
            ::SendMessageW(list, LB_SETCARETINDEX, LOWORD(hit), FALSE);
            m_presenter->OnFileSelected(Files());
        }
    }
    ::SetFocus(list);
    HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr)
        return;
    ::AppendMenuW(menu, MF_STRING, kMenuCopy, L"&Copy\tCtrl+C");
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, kMenuPlayStop, L"&Play/Stop");
    ::AppendMenuW(menu, MF_STRING, kMenuSaveSample, L"&Save sample...");
    ::AppendMenuW(menu, MF_STRING, kMenuExport, L"&Export...");
    const UINT command = m_menuChooser ? m_menuChooser(menu, screen)
                                       : static_cast<UINT>(::TrackPopupMenu(
                                             menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                             screen.x, screen.y, 0, m_window, nullptr));
    ::DestroyMenu(menu);
    switch (command) {
    case kMenuCopy:
        CopySelection();
        break;
    case kMenuPlayStop:
        OnPlayStop();
        break;
    case kMenuSaveSample:
        m_presenter->OnSaveSample(Files());
        break;
    case kMenuExport:
        m_presenter->OnExport(Files());
        break;
    default:
        break;
    }
}
