// The strip under the lists: the waveform with its playhead, where a click
// plays from the frame under it, or a program's key map, where a click plays
// the sample of the box under it and a tip names each box.
#include "win/BrowserIds.h"
#include "win/BrowserWindow.h"

namespace {

constexpr UINT_PTR kStripSubclass = 2;

RECT ClientOf(HWND control)
{
    RECT client{};
    ::GetClientRect(control, &client);
    return client;
}

}  // namespace

void CBrowserWindow::SubclassStrips()
{
    for (int id : {IDC_WAVEFORM, IDC_KEYMAP})
        ::SetWindowSubclass(Item(id), StripProc, kStripSubclass, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK CBrowserWindow::StripProc(HWND strip, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR /*id*/, DWORD_PTR data)
{
    auto* self = reinterpret_cast<CBrowserWindow*>(data);
    const int x = static_cast<short>(LOWORD(lParam));
    const int y = static_cast<short>(HIWORD(lParam));
    switch (message) {
    case WM_LBUTTONDOWN:
        if (::GetDlgCtrlID(strip) == IDC_KEYMAP) {
            const RECT client = ClientOf(strip);
            self->m_presenter->OnKeyMapClicked(
                PointAt(x, y, client.right - client.left, client.bottom - client.top));
        } else if (self->m_waveform.Frames() > 0) {
            self->m_presenter->OnPlayFrom(CWaveformPainter::FractionAt(x, ClientOf(strip).right));
            self->UpdatePlayhead();
        }
        return 0;
    case WM_MOUSEMOVE:
        // A new box under the mouse asks the tip for its text again.
        if (::GetDlgCtrlID(strip) == IDC_KEYMAP && self->m_keyMapTip != nullptr) {
            const std::optional<size_t> box = self->m_keyMap.BoxUnder(x, y, ClientOf(strip));
            if (box != self->m_tipBox) {
                self->m_tipBox = box;
                ::SendMessageW(self->m_keyMapTip, TTM_UPDATE, 0, 0);
            }
        }
        break;
    case WM_NCDESTROY:
        ::RemoveWindowSubclass(strip, StripProc, kStripSubclass);
        break;
    default:
        break;
    }
    return ::DefSubclassProc(strip, message, wParam, lParam);
}

void CBrowserWindow::CreateKeyMapTip()
{
    m_keyMapTip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                    WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_window, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr);
    if (m_keyMapTip == nullptr)
        return;
    // The text is asked for when shown: it is the box's under the mouse.
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = m_window;
    tool.uId = reinterpret_cast<UINT_PTR>(Item(IDC_KEYMAP));
    tool.lpszText = LPSTR_TEXTCALLBACKW;
    ::SendMessageW(m_keyMapTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    ::SendMessageW(m_keyMapTip, TTM_SETMAXTIPWIDTH, 0, 400);
}

std::wstring CBrowserWindow::KeyMapTipAt(POINT point) const
{
    const std::optional<size_t> box =
        m_keyMap.BoxUnder(point.x, point.y, ClientOf(Item(IDC_KEYMAP)));
    return box ? m_keyMap.TipOf(*box) : std::wstring{};
}

std::wstring CBrowserWindow::KeyMapTipAtCursor() const
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(Item(IDC_KEYMAP), &cursor);
    return KeyMapTipAt(cursor);
}

void CBrowserWindow::ShowKeyMap(const KeyMap& map)
{
    // One of the two has the place: the key map while it has boxes.
    m_keyMap.SetMap(map);
    m_tipBox.reset();
    const bool shown = !m_keyMap.Empty();
    ::ShowWindow(Item(IDC_KEYMAP), shown ? SW_SHOWNA : SW_HIDE);
    ::ShowWindow(Item(IDC_WAVEFORM), shown ? SW_HIDE : SW_SHOWNA);
    ::InvalidateRect(Item(shown ? IDC_KEYMAP : IDC_WAVEFORM), nullptr, FALSE);
}

void CBrowserWindow::UpdatePlayhead()
{
    if (m_waveform.SetPlayhead(m_waveform.Frames() > 0 ? m_presenter->Playhead() : std::nullopt))
        ::InvalidateRect(Item(IDC_WAVEFORM), nullptr, FALSE);
}
