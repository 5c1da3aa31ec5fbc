// The window's dealings with files: Save sample's chooser, Export... with its
// dialogs and thread, images opened by Open image..., from the recent list
// or by a drop on the window, and samples dragged out of the files list.
// The presenter decides what is written and says what became of it.
#include "win/NativeWindows.h"

#include <algorithm>

#include "platform/TextWindows.h"
#include "win/BrowserDialogs.h"
#include "win/BrowserIds.h"
#include "win/BrowserWindow.h"
#include "win/FileDrop.h"
#include "win/ShownText.h"

namespace {

// Room for a long path, beyond the 260 characters of old.
constexpr size_t kPathRoom = 32768;

// Returns everything before the last slash or backslash, or an empty string when there is none:
// "C:\a\b.wav" gives "C:\a", and a bare "b.wav" gives nothing, so the chooser then starts in a
// folder of the system's choosing.
std::wstring FolderOf(const std::wstring& path)
{
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring{} : path.substr(0, slash);
}

// The chooser's file types; the second leaves out the sampler chunk.
constexpr DWORD kPlainWaveFilter = 2;

std::optional<CBrowserWindow::SaveChoice> ChooseSavePath(HWND owner, const std::wstring& proposal,
                                                         const std::wstring& folder)
{
    std::wstring file(kPathRoom, L'\0');
    // At most kPathRoom - 1 characters are copied, so the buffer always keeps a terminating zero
    // even when the proposal is longer than the buffer.
    std::copy_n(proposal.begin(), std::min(proposal.size(), kPathRoom - 1), file.begin());
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFilter =
        L"Wave files with root note and loops (*.wav)\0*.wav\0"
        L"Plain wave files (*.wav)\0*.wav\0All Files\0*.*\0";
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    // An empty remembered folder passes null rather than an empty string, which leaves the
    // starting folder to the system.
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrDefExt = L"wav";
    // The system's own question before a file is replaced.
    dialog.Flags =
        OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT;
    if (!::GetSaveFileNameW(&dialog))
        return std::nullopt;
    // The path is read up to its first zero. The filter index counts from 1, so only the second
    // type, plain wave, gives false for the first flag; the constant true records that the
    // overwrite prompt has already asked about replacing.
    return CBrowserWindow::SaveChoice{std::wstring(file.c_str()),
                                      dialog.nFilterIndex != kPlainWaveFilter, true};
}

std::optional<std::wstring> ChooseFolder(HWND owner)
{
    BROWSEINFOW browse{};
    browse.hwndOwner = owner;
    browse.lpszTitle = L"Export into folder";
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    // Gives null when the person cancels. The item list is freed once its path has been read,
    // whether or not a path could be made of it.
    PIDLIST_ABSOLUTE chosen = ::SHBrowseForFolderW(&browse);
    if (chosen == nullptr)
        return std::nullopt;
    std::wstring path(kPathRoom, L'\0');
    const bool found = ::SHGetPathFromIDListEx(chosen, path.data(), static_cast<DWORD>(path.size()),
                                               GPFIDL_DEFAULT);
    ::CoTaskMemFree(chosen);
    // Items with no file-system path, such as virtual folders, end here as if nothing had been
    // chosen.
    if (!found)
        return std::nullopt;
    return std::wstring(path.c_str());
}

std::vector<std::wstring> ChooseImages(HWND owner)
{
    std::wstring files(kPathRoom, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrTitle = L"Open disk image";
    dialog.lpstrFilter =
        L"Disk images (*.img *.iso *.bin *.cue *.nrg *.mdf *.hds)\0"
        L"*.img;*.iso;*.bin;*.cue;*.nrg;*.mdf;*.hds\0All Files\0*.*\0";
    dialog.lpstrFile = files.data();
    dialog.nMaxFile = static_cast<DWORD>(files.size());
    dialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT | OFN_HIDEREADONLY |
                   OFN_NOCHANGEDIR;
    if (!::GetOpenFileNameW(&dialog))
        return {};
    // One file: its full path. Several: the folder, then each name.
    std::vector<std::wstring> parts;
    // The buffer holds zero-terminated strings with an empty one at the end. For "C:\img",
    // "a.iso", "b.bin" the loop reads three parts, and the folder is then joined to each name,
    // giving C:\img\a.iso and C:\img\b.bin.
    for (const wchar_t* part = files.c_str(); *part != L'\0'; part += wcslen(part) + 1)
        parts.emplace_back(part);
    if (parts.size() <= 1)
        return parts;
    std::vector<std::wstring> paths;
    for (size_t i = 1; i < parts.size(); ++i)
        paths.push_back(parts[0] + L"\\" + parts[i]);
    return paths;
}

}  // namespace

// A chooser set on the window replaces the system dialog. The agreement to replace is cleared
// before every answer, so it only ever covers the latest choice, and a cancel leaves none behind.
std::optional<SaveAnswer> CBrowserWindow::AskSavePath(const std::string& proposal)
{
    const std::wstring proposed = WideFromShown(proposal);
    const std::optional<SaveChoice> chosen =
        m_saveChooser ? m_saveChooser(proposed) : ChooseSavePath(m_window, proposed, m_saveFolder);
    m_replaceAgreedFor.clear();
    if (!chosen || chosen->path.empty())
        return std::nullopt;
    // Remembered so that the next Save sample starts in the same folder.
    m_saveFolder = FolderOf(chosen->path);
    const std::string path = Utf8FromWide(chosen->path);
    // Kept in UTF-8, the form the presenter later passes to AskReplace, so that the two strings
    // can be compared exactly.
    if (chosen->replaceAgreed)
        m_replaceAgreedFor = path;
    return SaveAnswer{path, chosen->withLoops};
}

// Answers without asking only for the exact path the chooser has just confirmed. Otherwise a set
// asker decides, or a message box naming only the file; its default is No, so pressing Enter keeps
// the existing file.
bool CBrowserWindow::AskReplace(const std::string& path)
{
    // The chooser asked already: the person is not asked twice.
    if (!m_replaceAgreedFor.empty() && m_replaceAgreedFor == path)
        return true;
    const std::wstring wide = WideFromUtf8(path);
    if (m_replaceAsker)
        return m_replaceAsker(wide);
    const size_t slash = wide.find_last_of(L"\\/");
    const std::wstring name = slash == std::wstring::npos ? wide : wide.substr(slash + 1);
    const std::wstring question = L"\"" + name + L"\" already exists. Replace it?";
    return ::MessageBoxW(m_window, question.c_str(), L"Save sample",
                         MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

std::optional<ExportAnswer> CBrowserWindow::AskExport(const ExportChoices& choices)
{
    return RunExportChoice(m_window, choices, m_dialogHook);
}

std::optional<std::string> CBrowserWindow::AskExportFolder()
{
    const std::optional<std::wstring> folder =
        m_folderChooser ? m_folderChooser() : ChooseFolder(m_window);
    if (!folder || folder->empty())
        return std::nullopt;
    return Utf8FromWide(*folder);
}

void CBrowserWindow::RunExport(const ExportWork& work)
{
    RunExportProgress(m_window, work, m_dialogHook, m_exportFileHook);
}

void CBrowserWindow::ShowExportSummary(const ExportReport& report)
{
    const std::wstring folder = WideFromUtf8(report.folder);
    // The folder is captured by value, so the summary dialog can call this for Open folder; a set
    // opener replaces the shell.
    RunExportSummary(m_window, report, m_dialogHook, [this, folder] {
        if (m_folderOpener)
            m_folderOpener(folder);
        else
            ::ShellExecuteW(m_window, L"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    });
}

// Creates the temporary folder the first time and reuses it for every later drag. The process id
// and tick count in its name keep two running copies apart.
std::string CBrowserWindow::DragFolder(std::string& failure)
{
    if (m_dragFolder.empty()) {
        wchar_t temp[MAX_PATH + 1] = {};
        const DWORD length = ::GetTempPathW(MAX_PATH + 1, temp);
        // Zero means failure, and a length over MAX_PATH means the path did not fit into the
        // buffer; either way the failure text is set and the result is empty.
        if (length == 0 || length > MAX_PATH) {
            failure = "no temporary folder: " + ReasonOfSystemError(::GetLastError());
            return {};
        }
        const std::wstring folder = std::wstring(temp) + L"quillaxon-drag-" +
                                    std::to_wstring(::GetCurrentProcessId()) + L"-" +
                                    std::to_wstring(::GetTickCount64());
        if (!::CreateDirectoryW(folder.c_str(), nullptr)) {
            failure = "no temporary folder: " + ReasonOfSystemError(::GetLastError());
            return {};
        }
        m_dragFolder = folder;
    }
    return Utf8FromWide(m_dragFolder);
}

IDataObject* CBrowserWindow::DragOutData()
{
    // The presenter writes the selected samples out and returns their paths; when nothing was
    // written, no drag starts.
    const std::vector<std::string> paths = m_presenter->DragOut(Files());
    if (paths.empty())
        return nullptr;
    std::vector<std::wstring> files;
    for (const std::string& path : paths) {
        // Programs that take the drop expect the system's separators.
        std::wstring wide = WideFromUtf8(path);
        std::replace(wide.begin(), wide.end(), L'/', L'\\');
        files.push_back(std::move(wide));
    }
    return MakeFileDataObject(files);
}

void CBrowserWindow::StartDragOut()
{
    IDataObject* data = DragOutData();
    if (data == nullptr)
        return;
    IDropSource* source = MakeDropSource();
    DWORD effect = DROPEFFECT_NONE;
    ::DoDragDrop(data, source, DROPEFFECT_COPY, &effect);
    source->Release();
    data->Release();
}

bool CBrowserWindow::OpenImages(const std::vector<std::string>& paths)
{
    return m_presenter->OpenImages(paths);
}

void CBrowserWindow::RememberImages(const std::vector<std::string>& paths)
{
    std::vector<std::wstring> opened;
    for (const std::string& path : paths)
        opened.push_back(WideFromUtf8(path));
    // The settings are told the limit, so the stored list stays at kRecentEntries.
    m_settings.AddRecentImages(opened, kRecentEntries);
}

void CBrowserWindow::OnOpenImage()
{
    const std::vector<std::wstring> chosen =
        m_imageChooser ? m_imageChooser() : ChooseImages(m_window);
    std::vector<std::string> paths;
    for (const std::wstring& path : chosen)
        paths.push_back(Utf8FromWide(path));
    // A cancelled chooser returns an empty list, and then nothing is opened.
    if (!paths.empty())
        OpenImages(paths);
}

void CBrowserWindow::ShowRecentMenu()
{
    HMENU menu = ::CreatePopupMenu();
    if (menu == nullptr)
        return;
    const std::vector<std::wstring> recent = m_settings.RecentImages();
    if (recent.empty())
        ::AppendMenuW(menu, MF_STRING | MF_GRAYED, 0, L"No recent images");
    // Entry i gets the command IDM_RECENT_FIRST + i, and the loop stops at kRecentEntries even if
    // the settings hold more.
    for (size_t i = 0; i < recent.size() && i < static_cast<size_t>(kRecentEntries); ++i) {
        // The full path, since the menu has no tooltips.
        ::AppendMenuW(menu, MF_STRING, IDM_RECENT_FIRST + static_cast<UINT>(i), recent[i].c_str());
    }
    RECT button{};
    ::GetWindowRect(Item(IDC_RECENT), &button);
    // The command comes as WM_COMMAND, like a click on the button.
    ::TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN, button.left, button.bottom, 0, m_window,
                     nullptr);
    ::DestroyMenu(menu);
}

void CBrowserWindow::OnDropFiles(HDROP drop)
{
    const std::vector<std::wstring> dropped = DroppedFiles(drop);
    ::DragFinish(drop);
    // While an export reads the disk, the devices are not scanned again.
    if (m_presenter->Exporting())
        return;
    std::vector<std::string> paths;
    for (const std::wstring& path : dropped)
        paths.push_back(Utf8FromWide(path));
    if (!paths.empty())
        OpenImages(paths);
}
