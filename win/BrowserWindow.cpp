// The main window's making from its template, its set-up, its arrangement,
// and the person's actions forwarded to the presenter.
#include "win/BrowserWindow.h"

#include "win/NativeWindows.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "platform/TextWindows.h"
#include "res/DialogTemplates.h"
#include "res/Strings.h"
#include "win/BrowserDialogs.h"
#include "win/BrowserIds.h"
#include "win/BrowserLayout.h"
#include "win/DialogMemory.h"
#include "win/ShownText.h"
#include "win/XpmIcon.h"

namespace {

constexpr UINT_PTR kListSubclass = 1;
// How often the playhead follows the sound.
constexpr UINT_PTR kPlayheadTimer = 1;
constexpr UINT kPlayheadMilliseconds = 30;

// The order Tab goes through the controls, as a person reads the screen:
// where the disk comes from, the lists from left to right, then the buttons
// in their rows.
constexpr int kTabOrder[] = {
    IDC_DEVICE, IDC_OPEN_IMAGE, IDC_RECENT,      IDC_PARTITIONS, IDC_VOLUMES, IDC_FILTER, IDC_FILES,
    IDC_INFO,   IDC_RELOAD,     IDC_SAVE_SAMPLE, IDC_EXPORT,     IDC_PLAY,    IDC_CLOSE};

int TabRank(int id)
{
    const auto* at = std::find(std::begin(kTabOrder), std::end(kTabOrder), id);
    return static_cast<int>(at - std::begin(kTabOrder));
}

// The template's controls and those the window adds: Open image... and
// Recent... (the images opened recently), Export..., Play/Stop, the waveform
// strip and the key map in its place. The arrangement places them all.
std::vector<DialogItem> BrowserItems()
{
    std::vector<DialogItem> items = ItemsOfDialog(BrowserDialogTemplate());
    for (DialogItem& item : items) {
        // Ctrl- and Shift-click select several samples to export or drag.
        if (item.id == IDC_FILES)
            item.style |= LBS_EXTENDEDSEL;
        // Close is no default button: Enter does not close the window.
        if (item.id == IDOK) {
            item.id = IDC_CLOSE;
            item.style = BS_PUSHBUTTON | WS_TABSTOP;
        }
    }
    for (const auto& [id, caption] :
         {std::pair{IDC_OPEN_IMAGE, L"Open image..."}, std::pair{IDC_RECENT, L"Recent..."},
          std::pair{IDC_EXPORT, L"Export..."}, std::pair{IDC_PLAY, L"Play/Stop"}}) {
        // The arrangement gives each its place and size.
        items.push_back({id, ItemClass::Button, {}, BS_PUSHBUTTON | WS_TABSTOP, 0, caption});
    }
    items.push_back(
        {IDC_FILTER, ItemClass::Edit, {}, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, L""});
    // Out of the Tab order, as a line edit's clear button is; enabled while
    // the filter holds text.
    items.push_back(
        {IDC_FILTER_CLEAR, ItemClass::Button, {}, BS_PUSHBUTTON | WS_DISABLED, 0, L"\u00D7"});
    // Both take clicks: SS_NOTIFY lets the mouse reach them.
    for (int strip : {IDC_WAVEFORM, IDC_KEYMAP})
        items.push_back({strip, ItemClass::Static, {}, SS_OWNERDRAW | SS_NOTIFY, 0, L""});

    // The items with a tab stop take the places of those with one in the
    // order of the screen; the rest keep theirs.
    std::vector<size_t> stops;
    for (size_t i = 0; i < items.size(); ++i) {
        if ((items[i].style & WS_TABSTOP) != 0)
            stops.push_back(i);
    }
    std::vector<DialogItem> ordered;
    for (size_t i : stops)
        ordered.push_back(items[i]);
    std::stable_sort(ordered.begin(), ordered.end(), [](const DialogItem& a, const DialogItem& b) {
        return TabRank(a.id) < TabRank(b.id);
    });
    for (size_t i = 0; i < stops.size(); ++i)
        items[stops[i]] = std::move(ordered[i]);
    return items;
}

DialogScale ScaleOf(HWND dialog)
{
    RECT units{0, 0, 4, 8};
    ::MapDialogRect(dialog, &units);
    return DialogScale{units.right > 0 ? units.right : 8, units.bottom > 0 ? units.bottom : 16};
}

}  // namespace

CBrowserWindow::CBrowserWindow(PreviewPort& preview, std::vector<std::string> imagePaths,
                               std::wstring settingsKey)
    : m_settings(std::move(settingsKey)),
      m_presenter(std::make_unique<CBrowserPresenter>(static_cast<BrowserView&>(*this), preview,
                                                      m_imageList, std::move(imagePaths)))
{
}

CBrowserWindow::~CBrowserWindow()
{
    if (m_window != nullptr && !m_closed)
        ::DestroyWindow(m_window);
    // The presenter lets go of the preview and the disk before the icons go.
    m_presenter.reset();
    if (m_largeIcon != nullptr)
        ::DestroyIcon(m_largeIcon);
    if (m_smallIcon != nullptr)
        ::DestroyIcon(m_smallIcon);
}

HWND CBrowserWindow::Create()
{
    const DialogTemplate& dialog = BrowserDialogTemplate();
    const std::vector<uint16_t> words = BuildDialogTemplate(
        FrameOfDialog(dialog, DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU |
                                  WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX |
                                  WS_CLIPCHILDREN),
        BrowserItems());
    m_window = ::CreateDialogIndirectParamW(::GetModuleHandleW(nullptr),
                                            reinterpret_cast<LPCDLGTEMPLATEW>(words.data()),
                                            nullptr, DialogProc, reinterpret_cast<LPARAM>(this));
    return m_window;
}

INT_PTR CALLBACK CBrowserWindow::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<CBrowserWindow*>(lParam);
        ::SetWindowLongPtrW(window, DWLP_USER, lParam);
        self->m_window = window;
        self->OnInitDialog();
        return TRUE;
    }
    auto* self = reinterpret_cast<CBrowserWindow*>(::GetWindowLongPtrW(window, DWLP_USER));
    return self != nullptr ? self->OnMessage(message, wParam, lParam) : FALSE;
}

void CBrowserWindow::OnInitDialog()
{
    m_largeIcon = LoadAppIconLarge();
    m_smallIcon = LoadAppIconSmall();
    ::SendMessageW(m_window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_largeIcon));
    ::SendMessageW(m_window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_smallIcon));

    // The About box joins the system menu, below a separator.
    const std::wstring aboutText = WideFromShown(LoadResourceString(IDS_ABOUTBOX));
    if (HMENU systemMenu = ::GetSystemMenu(m_window, FALSE);
        systemMenu != nullptr && !aboutText.empty()) {
        ::AppendMenuW(systemMenu, MF_SEPARATOR, 0, nullptr);
        ::AppendMenuW(systemMenu, MF_STRING, IDM_ABOUTBOX, aboutText.c_str());
    }
    ::SendDlgItemMessageW(m_window, IDC_PLAY, WM_SETTEXT, 0,
                          reinterpret_cast<LPARAM>(L"Play/Stop"));
    ::DragAcceptFiles(m_window, TRUE);
    SubclassLists();
    SubclassStrips();
    CreateMessageTip();
    CreateKeyMapTip();
    // The empty filter says what it is for and how to reach it.
    ::SendDlgItemMessageW(m_window, IDC_FILTER, EM_SETCUEBANNER, FALSE,
                          reinterpret_cast<LPARAM>(L"Filter by name (Ctrl+F)"));
    // The waveform has the place until a program's key map is shown.
    ::ShowWindow(Item(IDC_KEYMAP), SW_HIDE);
    ::SetTimer(m_window, kPlayheadTimer, kPlayheadMilliseconds, nullptr);

    // The template's size, or the size and place of the last run.
    const DialogTemplate& dialog = BrowserDialogTemplate();
    RECT frame{0, 0, dialog.width, dialog.height};
    ::MapDialogRect(m_window, &frame);
    ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrW(m_window, GWL_STYLE)),
                         FALSE, static_cast<DWORD>(::GetWindowLongPtrW(m_window, GWL_EXSTYLE)));
    ::SetWindowPos(m_window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (const std::optional<WINDOWPLACEMENT> placement = m_settings.Placement()) {
        WINDOWPLACEMENT restored = *placement;
        restored.showCmd = SW_HIDE;
        ::SetWindowPlacement(m_window, &restored);
    }
    OnSize();
    m_presenter->Start();
}

INT_PTR CBrowserWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        return TRUE;
    case WM_SYSCOMMAND: {
        const int command = static_cast<int>(wParam & 0xFFF0);
        if (command == IDM_ABOUTBOX || command == SC_MINIMIZE || command == SC_CLOSE) {
            m_presenter->OnSysCommand(command);
            return TRUE;
        }
        return FALSE;
    }
    case WM_SIZE:
        OnSize();
        return TRUE;
    case WM_GETMINMAXINFO: {
        if (m_window == nullptr)
            return FALSE;
        const SIZE least = LeastBrowserClient(ScaleOf(m_window));
        RECT frame{0, 0, least.cx, least.cy};
        ::AdjustWindowRectEx(&frame, static_cast<DWORD>(::GetWindowLongPtrW(m_window, GWL_STYLE)),
                             FALSE, static_cast<DWORD>(::GetWindowLongPtrW(m_window, GWL_EXSTYLE)));
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize = POINT{frame.right - frame.left, frame.bottom - frame.top};
        return TRUE;
    }
    case WM_DPICHANGED: {
        // The system scales the dialog's font and controls; the window takes
        // the place it proposes for the new density.
        const auto* proposed = reinterpret_cast<const RECT*>(lParam);
        ::SetWindowPos(m_window, nullptr, proposed->left, proposed->top,
                       proposed->right - proposed->left, proposed->bottom - proposed->top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = ::BeginPaint(m_window, &paint);
        PaintFocusFrame(dc);
        ::EndPaint(m_window, &paint);
        return TRUE;
    }
    case WM_PRINTCLIENT:
        PaintFocusFrame(reinterpret_cast<HDC>(wParam));
        return TRUE;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlID == IDC_WAVEFORM)
            m_waveform.Paint(item->hDC, item->rcItem);
        else if (item->CtlID == IDC_KEYMAP)
            m_keyMap.Paint(item->hDC, item->rcItem);
        else
            return FALSE;
        return TRUE;
    }
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (header->hwndFrom != m_keyMapTip || header->code != TTN_GETDISPINFOW)
            return FALSE;
        auto* tip = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        m_keyMapTipText = KeyMapTipAtCursor();
        tip->lpszText = m_keyMapTipText.data();
        return TRUE;
    }
    case WM_TIMER:
        if (wParam != kPlayheadTimer)
            return FALSE;
        UpdatePlayhead();
        return TRUE;
    case WM_CONTEXTMENU: {
        HWND target = reinterpret_cast<HWND>(wParam);
        for (int id : {IDC_PARTITIONS, IDC_VOLUMES, IDC_FILES, IDC_INFO}) {
            if (target == Item(id)) {
                ShowListMenu(target, POINT{static_cast<short>(LOWORD(lParam)),
                                           static_cast<short>(HIWORD(lParam))});
                return TRUE;
            }
        }
        return FALSE;
    }
    case WM_DROPFILES:
        OnDropFiles(reinterpret_cast<HDROP>(wParam));
        return TRUE;
    case WM_CLOSE:
        Close();
        return TRUE;
    case WM_DESTROY:
        OnDestroy();
        return TRUE;
    default:
        return FALSE;
    }
}

void CBrowserWindow::OnCommand(int id, int code, HWND /*control*/)
{
    switch (id) {
    case IDOK:
        // Enter: the focused control has acted on it already.
        break;
    case IDCANCEL:
        // Escape in a filter that holds text empties it; anywhere else it
        // stops the sound. It leaves the window open.
        if (::GetFocus() == Item(IDC_FILTER) && ::GetWindowTextLengthW(Item(IDC_FILTER)) > 0) {
            EmptyFilter();
            break;
        }
        m_presenter->OnStop();
        break;
    case IDC_FILTER:
        if (code != EN_CHANGE)
            break;
        // The clear button follows the text, whoever wrote it.
        ::EnableWindow(Item(IDC_FILTER_CLEAR), ::GetWindowTextLengthW(Item(IDC_FILTER)) > 0);
        if (!m_settingFilter)
            m_presenter->OnFilterChanged(FilterText());
        break;
    case IDC_FILTER_CLEAR:
        if (code == BN_CLICKED) {
            EmptyFilter();
            // The person goes on typing where they were.
            ::SetFocus(Item(IDC_FILTER));
        }
        break;
    case IDC_CLOSE:
        if (code == BN_CLICKED)
            Close();
        break;
    case IDC_DEVICE:
        // Only the person's pick sends this; the program's own choice of an
        // entry does not.
        if (code == CBN_SELCHANGE)
            m_presenter->OnDeviceChosen(
                static_cast<int>(::SendDlgItemMessageW(m_window, IDC_DEVICE, CB_GETCURSEL, 0, 0)));
        break;
    case IDC_RELOAD:
        if (code == BN_CLICKED)
            m_presenter->OnReload(
                static_cast<int>(::SendDlgItemMessageW(m_window, IDC_DEVICE, CB_GETCURSEL, 0, 0)));
        break;
    case IDC_SAVE_SAMPLE:
        if (code == BN_CLICKED)
            m_presenter->OnSaveSample(Files());
        break;
    case IDC_EXPORT:
        if (code == BN_CLICKED)
            m_presenter->OnExport(Files());
        break;
    case IDC_PLAY:
        if (code == BN_CLICKED)
            OnPlayStop();
        break;
    case IDC_OPEN_IMAGE:
        if (code == BN_CLICKED)
            OnOpenImage();
        break;
    case IDC_RECENT:
        if (code == BN_CLICKED)
            ShowRecentMenu();
        break;
    case IDC_PARTITIONS:
        if (code == LBN_SELCHANGE)
            m_presenter->OnPartitionSelected(
                static_cast<int>(::SendDlgItemMessageW(m_window, id, LB_GETCURSEL, 0, 0)));
        break;
    case IDC_VOLUMES:
        if (code == LBN_SELCHANGE) {
            const LRESULT row = ::SendDlgItemMessageW(m_window, id, LB_GETCURSEL, 0, 0);
            m_presenter->OnVolumeSelected(row >= 0 ? static_cast<int>(::SendDlgItemMessageW(
                                                         m_window, id, LB_GETITEMDATA, row, 0))
                                                   : -1);
        }
        break;
    case IDC_FILES:
        if (code == LBN_SELCHANGE)
            m_presenter->OnFileSelected(Files());
        break;
    default:
        // Selecting or double-clicking in the Information list does nothing.
        if (id >= IDM_RECENT_FIRST && id < IDM_RECENT_FIRST + kRecentEntries) {
            const std::vector<std::wstring> recent = m_settings.RecentImages();
            const size_t entry = static_cast<size_t>(id - IDM_RECENT_FIRST);
            if (entry < recent.size())
                OpenImages({Utf8FromWide(recent[entry])});
        }
        break;
    }
}

void CBrowserWindow::OnSize()
{
    RECT client{};
    ::GetClientRect(m_window, &client);
    if (client.right <= 0 || client.bottom <= 0)
        return;  // minimised
    const std::vector<Placement> placed =
        ArrangeBrowser(client.right, client.bottom, ScaleOf(m_window));
    HDWP moves = ::BeginDeferWindowPos(static_cast<int>(placed.size()));
    for (const Placement& place : placed) {
        HWND control = Item(place.id);
        if (control == nullptr || moves == nullptr)
            continue;
        moves = ::DeferWindowPos(moves, control, nullptr, place.rect.left, place.rect.top,
                                 place.rect.right - place.rect.left,
                                 place.rect.bottom - place.rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (moves != nullptr)
        ::EndDeferWindowPos(moves);
    // The children too: a control that moved leaves its old pixels behind
    // where another now stands, and captions and static fields would show
    // pieces of what stood there before.
    ::RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

FileSelection CBrowserWindow::Files() const
{
    FileSelection files;
    HWND list = Item(IDC_FILES);
    const LRESULT count = ::SendMessageW(list, LB_GETSELCOUNT, 0, 0);
    if (count > 0) {
        std::vector<int> rows(static_cast<size_t>(count));
        const LRESULT got =
            ::SendMessageW(list, LB_GETSELITEMS, count, reinterpret_cast<LPARAM>(rows.data()));
        rows.resize(got > 0 ? static_cast<size_t>(got) : 0);
        for (int row : rows)
            files.rows.push_back(static_cast<int>(::SendMessageW(list, LB_GETITEMDATA, row, 0)));
        // The row clicked last: the one with the focus.
        const LRESULT caret = ::SendMessageW(list, LB_GETCARETINDEX, 0, 0);
        if (caret >= 0)
            files.current = static_cast<int>(::SendMessageW(list, LB_GETITEMDATA, caret, 0));
    }
    return files;
}

void CBrowserWindow::OnPlayStop()
{
    m_presenter->OnPlayStop(Files());
}

void CBrowserWindow::OnDestroy()
{
    m_closed = true;
    ::KillTimer(m_window, kPlayheadTimer);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (::GetWindowPlacement(m_window, &placement))
        m_settings.SetPlacement(placement);
    // The files dragged out this run go with the window.
    if (!m_dragFolder.empty()) {
        std::wstring from = m_dragFolder;
        from.push_back(L'\0');
        SHFILEOPSTRUCTW operation{};
        operation.wFunc = FO_DELETE;
        operation.pFrom = from.c_str();
        operation.fFlags = FOF_NO_UI;
        ::SHFileOperationW(&operation);
        m_dragFolder.clear();
    }
    if (m_quitWhenClosed)
        ::PostQuitMessage(0);
}

void CBrowserWindow::CreateMessageTip()
{
    // A message too long for its line is shortened there; the tip shows it
    // whole.
    m_messageTip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                     WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                     CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_window, nullptr,
                                     ::GetModuleHandleW(nullptr), nullptr);
    if (m_messageTip == nullptr)
        return;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = m_window;
    tool.uId = reinterpret_cast<UINT_PTR>(Item(IDC_MESSAGE));
    tool.lpszText = const_cast<wchar_t*>(L"");
    ::SendMessageW(m_messageTip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    ::SendMessageW(m_messageTip, TTM_SETMAXTIPWIDTH, 0, 600);
}

void CBrowserWindow::SubclassLists()
{
    for (int id : {IDC_PARTITIONS, IDC_VOLUMES, IDC_FILES, IDC_INFO})
        ::SetWindowSubclass(Item(id), ListProc, kListSubclass, reinterpret_cast<DWORD_PTR>(this));
}

LRESULT CALLBACK CBrowserWindow::ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR /*id*/, DWORD_PTR data)
{
    auto* self = reinterpret_cast<CBrowserWindow*>(data);
    switch (message) {
    case WM_KEYDOWN:
        // Space plays or stops in the lists, where it would only select.
        if (wParam == VK_SPACE) {
            self->OnPlayStop();
            return 0;
        }
        break;
    case WM_CHAR:
        if (wParam == L' ')
            return 0;
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        const LRESULT result = ::DefSubclassProc(list, message, wParam, lParam);
        self->InvalidateFocusFrame(list);
        return result;
    }
    case WM_LBUTTONDOWN:
        if (::GetDlgCtrlID(list) == IDC_FILES) {
            self->m_pressAt =
                POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            self->m_pressed = true;
            // A plain press on one of several selected rows would select it
            // alone at once: it waits for the release, so that the press can
            // still begin a drag of them all.
            const LRESULT hit = ::SendMessageW(list, LB_ITEMFROMPOINT, 0, lParam);
            if ((wParam & (MK_CONTROL | MK_SHIFT)) == 0 && HIWORD(hit) == 0 &&
                ::SendMessageW(list, LB_GETSEL, LOWORD(hit), 0) > 0 &&
                ::SendMessageW(list, LB_GETSELCOUNT, 0, 0) > 1) {
                self->m_heldPress = lParam;
                self->m_pressHeld = true;
                ::SetFocus(list);
                ::SetCapture(list);
                return 0;
            }
        }
        break;
    case WM_LBUTTONUP:
        self->m_pressed = false;
        if (self->m_pressHeld) {
            self->m_pressHeld = false;
            ::ReleaseCapture();
            ::DefSubclassProc(list, WM_LBUTTONDOWN, MK_LBUTTON, self->m_heldPress);
        }
        break;
    case WM_MOUSEMOVE:
        // Pulling selected samples out of the files list drags their files.
        if (self->m_pressed && (wParam & MK_LBUTTON) != 0 && ::GetDlgCtrlID(list) == IDC_FILES) {
            const int dx = static_cast<short>(LOWORD(lParam)) - self->m_pressAt.x;
            const int dy = static_cast<short>(HIWORD(lParam)) - self->m_pressAt.y;
            if (std::abs(dx) > ::GetSystemMetrics(SM_CXDRAG) ||
                std::abs(dy) > ::GetSystemMetrics(SM_CYDRAG)) {
                self->m_pressed = false;
                self->m_pressHeld = false;
                ::ReleaseCapture();
                self->StartDragOut();
                return 0;
            }
        }
        if (self->m_pressHeld)
            return 0;
        break;
    case WM_NCDESTROY:
        ::RemoveWindowSubclass(list, ListProc, kListSubclass);
        break;
    default:
        break;
    }
    return ::DefSubclassProc(list, message, wParam, lParam);
}

bool CBrowserWindow::TranslateShortcut(const MSG& message)
{
    // From wherever the focus is in the window: F1 shows the About box;
    // Ctrl+Q closes the window, Ctrl+O opens images, Ctrl+F goes to the
    // filter and Ctrl+C copies what the lists show (the filter copies its
    // own text).
    if (message.message != WM_KEYDOWN || m_window == nullptr || m_closed ||
        (message.hwnd != m_window && !::IsChild(m_window, message.hwnd)))
        return false;
    const bool control = ::GetKeyState(VK_CONTROL) < 0;
    if (::GetKeyState(VK_MENU) < 0)
        return false;
    if (message.wParam == VK_F1 && !control) {
        m_presenter->OnSysCommand(IDM_ABOUTBOX);
        return true;
    }
    if (!control)
        return false;
    switch (message.wParam) {
    case 'Q':
        Close();
        return true;
    case 'O':
        OnOpenImage();
        return true;
    case 'F':
        ::SetFocus(Item(IDC_FILTER));
        ::SendDlgItemMessageW(m_window, IDC_FILTER, EM_SETSEL, 0, -1);
        return true;
    case 'C':
        if (message.hwnd == Item(IDC_FILTER))
            return false;
        CopySelection();
        return true;
    default:
        return false;
    }
}

void CBrowserWindow::ShowAbout()
{
    RunAboutBox(m_window, m_largeIcon, m_dialogHook);
}

void CBrowserWindow::Minimize()
{
    ::ShowWindow(m_window, SW_MINIMIZE);
}

void CBrowserWindow::Close()
{
    if (m_window != nullptr && !m_closed)
        ::DestroyWindow(m_window);
}
