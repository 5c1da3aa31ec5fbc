// Drawing what the presenter tells the window: the device entries, the rows
// and current rows of the lists, the message line and the Akai type, the
// waveform with its loop marks, and the frame of the focused list.
#include "win/BrowserIds.h"
#include "win/BrowserWindow.h"
#include "win/ShownText.h"

void CBrowserWindow::ShowDevices(const std::vector<DeviceListEntry>& entries)
{
    HWND combo = Item(IDC_DEVICE);
    ::SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const DeviceListEntry& entry : entries) {
        // The identification is the device's own bytes; the rest is a path.
        const std::wstring text = WideFromShown(entry.name) + WideFromShown(entry.distinction);
        const LRESULT at =
            ::SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        if (at >= 0)
            ::SendMessageW(combo, CB_SETITEMDATA, at, static_cast<LPARAM>(entry.device));
    }
    ::SendMessageW(combo, CB_SETCURSEL, 0, 0);
}

void CBrowserWindow::SelectDevice(int entry)
{
    ::SendDlgItemMessageW(m_window, IDC_DEVICE, CB_SETCURSEL, entry, 0);
}

namespace {

// The focus frame's width in pixels, outside the list's own border.
constexpr int kFocusFrame = 2;

// The list's place in the dialog's client area, with its frame around it.
RECT FramedPlace(HWND dialog, HWND list)
{
    RECT place{};
    ::GetWindowRect(list, &place);
    ::MapWindowPoints(HWND_DESKTOP, dialog, reinterpret_cast<POINT*>(&place), 2);
    ::InflateRect(&place, kFocusFrame, kFocusFrame);
    return place;
}

}  // namespace

void CBrowserWindow::PaintFocusFrame(HDC dc) const
{
    HWND focused = ::GetFocus();
    for (int id : {IDC_PARTITIONS, IDC_VOLUMES, IDC_FILES, IDC_INFO}) {
        if (focused != Item(id) || focused == nullptr)
            continue;
        RECT frame = FramedPlace(m_window, focused);
        HBRUSH highlight = ::GetSysColorBrush(COLOR_HIGHLIGHT);
        for (int ring = 0; ring < kFocusFrame; ++ring) {
            ::FrameRect(dc, &frame, highlight);
            ::InflateRect(&frame, -1, -1);
        }
    }
}

void CBrowserWindow::InvalidateFocusFrame(HWND list) const
{
    if (m_window == nullptr)
        return;
    // The ring alone: the dialog's background is not painted over the list.
    const RECT frame = FramedPlace(m_window, list);
    const RECT strips[] = {
        {frame.left, frame.top, frame.right, frame.top + kFocusFrame},
        {frame.left, frame.bottom - kFocusFrame, frame.right, frame.bottom},
        {frame.left, frame.top, frame.left + kFocusFrame, frame.bottom},
        {frame.right - kFocusFrame, frame.top, frame.right, frame.bottom},
    };
    for (const RECT& strip : strips)
        ::InvalidateRect(m_window, &strip, TRUE);
}

HWND CBrowserWindow::ListOf(BrowserList list) const
{
    switch (list) {
    case BrowserList::Partitions:
        return Item(IDC_PARTITIONS);
    case BrowserList::Volumes:
        return Item(IDC_VOLUMES);
    case BrowserList::Files:
        return Item(IDC_FILES);
    case BrowserList::Information:
        break;
    }
    return Item(IDC_INFO);
}

void CBrowserWindow::ShowRows(BrowserList list, const std::vector<std::string>& rows)
{
    HWND box = ListOf(list);
    ::SendMessageW(box, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(box, LB_RESETCONTENT, 0, 0);
    for (const std::string& text : rows) {
        // Each row names itself to the presenter by its data.
        const LRESULT row = ::SendMessageW(box, LB_ADDSTRING, 0,
                                           reinterpret_cast<LPARAM>(WideFromShown(text).c_str()));
        if (row >= 0)
            ::SendMessageW(box, LB_SETITEMDATA, row, row);
    }
    ::SendMessageW(box, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(box, nullptr, TRUE);
}

void CBrowserWindow::ShowFileRows(const std::vector<std::string>& rows,
                                  const std::vector<int>& files)
{
    HWND box = Item(IDC_FILES);
    ::SendMessageW(box, WM_SETREDRAW, FALSE, 0);
    ::SendMessageW(box, LB_RESETCONTENT, 0, 0);
    for (size_t i = 0; i < rows.size() && i < files.size(); ++i) {
        // A filter leaves files out: each row names its file by its data.
        const LRESULT row = ::SendMessageW(
            box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromShown(rows[i]).c_str()));
        if (row >= 0)
            ::SendMessageW(box, LB_SETITEMDATA, row, files[i]);
    }
    ::SendMessageW(box, WM_SETREDRAW, TRUE, 0);
    ::InvalidateRect(box, nullptr, TRUE);
}

void CBrowserWindow::SelectRow(BrowserList list, int row)
{
    HWND box = ListOf(list);
    if (list != BrowserList::Files) {
        ::SendMessageW(box, LB_SETCURSEL, row, 0);
        return;
    }
    // The files list names a file, whose row a filter may leave out; it
    // selects several: the file's row becomes the one selection and the row
    // with the focus.
    ::SendMessageW(box, LB_SETSEL, FALSE, -1);
    const LRESULT count = ::SendMessageW(box, LB_GETCOUNT, 0, 0);
    for (LRESULT shown = 0; row >= 0 && shown < count; ++shown) {
        if (::SendMessageW(box, LB_GETITEMDATA, shown, 0) == row) {
            ::SendMessageW(box, LB_SETSEL, TRUE, shown);
            ::SendMessageW(box, LB_SETCARETINDEX, shown, FALSE);
            break;
        }
    }
}

void CBrowserWindow::ShowFileFilter(const std::string& text)
{
    // Written by the window, not typed: the presenter is not told again.
    m_settingFilter = true;
    ::SetDlgItemTextW(m_window, IDC_FILTER, WideFromShown(text).c_str());
    m_settingFilter = false;
}

void CBrowserWindow::ShowTexts(const std::string& message, const std::string& detail,
                               const std::string& akaiType)
{
    ::SetDlgItemTextW(m_window, IDC_MESSAGE, WideFromShown(message).c_str());
    // The tip is the line's whole text, unless more stands behind it.
    const std::wstring text = WideFromShown(detail.empty() ? message : detail);
    if (m_messageTip != nullptr) {
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof(tool);
        tool.hwnd = m_window;
        tool.uId = reinterpret_cast<UINT_PTR>(Item(IDC_MESSAGE));
        tool.lpszText = const_cast<wchar_t*>(text.c_str());
        ::SendMessageW(m_messageTip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    ::SetDlgItemTextW(m_window, IDC_AKAI_TYPE, WideFromShown(akaiType).c_str());
}

void CBrowserWindow::ShowWaveform(const WaveformSource& source)
{
    if (source.words == nullptr || source.frames == 0 || source.channels <= 0)
        m_waveform.SetSample({}, 0);
    else
        m_waveform.SetSample(
            std::vector<int16_t>(
                source.words, source.words + source.frames * static_cast<size_t>(source.channels)),
            source.channels);
    ::InvalidateRect(Item(IDC_WAVEFORM), nullptr, FALSE);
}

void CBrowserWindow::ShowLoopMarks(std::vector<uint32_t> marks)
{
    m_waveform.SetMarks(std::move(marks));
    ::InvalidateRect(Item(IDC_WAVEFORM), nullptr, FALSE);
}

std::wstring CBrowserWindow::MessageTip() const
{
    if (m_messageTip == nullptr)
        return {};
    std::wstring text(1024, L'\0');
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = m_window;
    tool.uId = reinterpret_cast<UINT_PTR>(Item(IDC_MESSAGE));
    tool.lpszText = text.data();
    ::SendMessageW(m_messageTip, TTM_GETTEXTW, text.size(), reinterpret_cast<LPARAM>(&tool));
    text.resize(wcslen(text.c_str()));
    return text;
}
