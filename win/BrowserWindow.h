// The main window on Windows: a dialog made from the browser template in
// memory, with native controls. It holds no rule and never reads the disk:
// it forwards the person's actions to the presenter and draws what the
// presenter tells it. Each row of a list carries its row number as the
// presenter gave it, and the window forwards rows by it.
#pragma once

#include "win/NativeWindows.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "presenter/BrowserPresenter.h"
#include "presenter/ProviderImageList.h"
#include "win/KeyMapPainter.h"
#include "win/WaveformPainter.h"
#include "win/WindowSettings.h"

struct IDataObject;

class CBrowserWindow : private BrowserView {
public:
    // Constructing the presenter binds the provider and scans every device;
    // imagePaths are the images the provider was given (UTF-8). Nothing is on
    // screen until Create(). settingsKey is the registry key below
    // HKEY_CURRENT_USER the window keeps its recent images and place in.
    CBrowserWindow(PreviewPort& preview, std::vector<std::string> imagePaths,
                   std::wstring settingsKey = L"Software\\Quillaxon\\quillaxon");
    ~CBrowserWindow() override;
    CBrowserWindow(const CBrowserWindow&) = delete;
    CBrowserWindow& operator=(const CBrowserWindow&) = delete;

    // Makes the window (hidden), sets it up and has the presenter fill it.
    // Null when the dialog cannot be made.
    HWND Create();
    HWND Window() const { return m_window; }
    HWND Item(int id) const { return ::GetDlgItem(m_window, id); }
    // The message line's whole text, as its tip shows it.
    std::wstring MessageTip() const;
    // True once the window is gone (closed by the person or the presenter).
    bool Closed() const { return m_closed; }
    // Ends the message loop when the window is gone.
    void QuitWhenClosed() { m_quitWhenClosed = true; }

    const CBrowserPresenter& Presenter() const { return *m_presenter; }
    const CWaveformPainter& Waveform() const { return m_waveform; }
    const CKeyMapPainter& KeyMapShown() const { return m_keyMap; }
    // The key map's tip for a point of its control, as the tip shows it
    // there; empty outside every box.
    std::wstring KeyMapTipAt(POINT point) const;
    // Moves the playhead to where the sound is, as the window's timer does.
    void UpdatePlayhead();

    // What Ctrl+C puts on the clipboard from the focused control: the
    // selected files' names, the Information rows, or another list's row.
    std::string CopyText() const;

    // The window's own shortcuts (F1, Ctrl+Q, Ctrl+O, Ctrl+F, Ctrl+C), for the message loop
    // to offer each message to before the dialog's keys; true when taken.
    bool TranslateShortcut(const MSG& message);

    // The system's choosers, replaceable so that the window can be driven
    // without them. Each returns nothing when the person cancelled.
    // Save sample's choice: the path, whether the file keeps the sampler
    // chunk, and whether the chooser already had the person agree to
    // replace an existing file (the system's chooser asks so itself).
    struct SaveChoice {
        std::wstring path;
        bool withLoops = true;
        bool replaceAgreed = false;
    };
    using SaveChooser = std::function<std::optional<SaveChoice>(const std::wstring& proposal)>;
    // Asked whether an existing file may be replaced; true for yes.
    using ReplaceAsker = std::function<bool(const std::wstring& path)>;
    using FolderChooser = std::function<std::optional<std::wstring>()>;
    using ImageChooser = std::function<std::vector<std::wstring>()>;
    using FolderOpener = std::function<void(const std::wstring& folder)>;
    // The lists' menu at a point on the screen: the id of the entry chosen,
    // 0 for none.
    using MenuChooser = std::function<UINT(HMENU menu, POINT screen)>;
    void SetSaveChooser(SaveChooser chooser) { m_saveChooser = std::move(chooser); }
    void SetReplaceAsker(ReplaceAsker asker) { m_replaceAsker = std::move(asker); }
    void SetFolderChooser(FolderChooser chooser) { m_folderChooser = std::move(chooser); }
    void SetImageChooser(ImageChooser chooser) { m_imageChooser = std::move(chooser); }
    void SetFolderOpener(FolderOpener opener) { m_folderOpener = std::move(opener); }
    void SetMenuChooser(MenuChooser chooser) { m_menuChooser = std::move(chooser); }
    // Called with each dialog the window opens over itself (Export, the
    // progress, the summary, About) once it is up, on the window's thread;
    // lets a test press its buttons.
    using DialogHook = std::function<void(HWND dialog)>;
    void SetDialogHook(DialogHook hook) { m_dialogHook = std::move(hook); }
    // Called on the export's thread as each file is begun, before it is
    // written, with its path below the export folder and the progress
    // dialog; the export waits for it.
    using ExportFileHook = std::function<void(const std::string& shown, HWND progress)>;
    void SetExportFileHook(ExportFileHook hook) { m_exportFileHook = std::move(hook); }

    // The files a drag of the selected samples out of the files list offers,
    // as CF_HDROP; null when none (the message line says why). The caller
    // releases it.
    IDataObject* DragOutData();

    // The images the program was started with: the first is chosen and read
    // as if the person had picked it.
    void OpenFirstImage() { m_presenter->ChooseFirstImage(); }

    // Adds disk images (UTF-8 paths) as devices; false when none could be
    // offered.
    bool OpenImages(const std::vector<std::string>& paths);
    std::vector<std::wstring> RecentImages() const { return m_settings.RecentImages(); }

    // Dialog procedures.
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog();
    void OnCommand(int id, int code, HWND control);
    void OnSize();
    void OnDropFiles(HDROP drop);
    void OnOpenImage();
    void ShowRecentMenu();
    void OnPlayStop();
    void OnDestroy();
    void SubclassLists();
    // The list that has the focus is framed in the highlight colour, in the
    // dialog's own margin around it; a list that gains or loses the focus
    // has its frame drawn again.
    void PaintFocusFrame(HDC dc) const;
    void InvalidateFocusFrame(HWND list) const;
    void SubclassStrips();
    std::string FilterText() const;
    // Empties the filter field and shows every file again.
    void EmptyFilter();
    void CopySelection();
    // The lists' menu on a right click: Copy, Play/Stop, Save sample...,
    // Export...; at a point on the screen.
    void ShowListMenu(HWND list, POINT screen);
    void CreateMessageTip();
    void CreateKeyMapTip();
    std::wstring KeyMapTipAtCursor() const;
    static LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR data);
    static LRESULT CALLBACK StripProc(HWND strip, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR id, DWORD_PTR data);
    void StartDragOut();
    // The files list's selection, by the rows its rows' data name.
    FileSelection Files() const;

    // What the presenter shows and asks.
    void ShowDevices(const std::vector<DeviceListEntry>& entries) override;
    void SelectDevice(int entry) override;
    void ShowRows(BrowserList list, const std::vector<std::string>& rows) override;
    void ShowFileRows(const std::vector<std::string>& rows, const std::vector<int>& files) override;
    void ShowFileFilter(const std::string& text) override;
    void SelectRow(BrowserList list, int row) override;
    void ShowTexts(const std::string& message, const std::string& detail,
                   const std::string& akaiType) override;
    void ShowWaveform(const WaveformSource& source) override;
    void ShowLoopMarks(std::vector<uint32_t> marks) override;
    void ShowKeyMap(const KeyMap& map) override;
    std::optional<SaveAnswer> AskSavePath(const std::string& proposal) override;
    bool AskReplace(const std::string& path) override;
    std::optional<ExportAnswer> AskExport(const ExportChoices& choices) override;
    std::optional<std::string> AskExportFolder() override;
    void RunExport(const ExportWork& work) override;
    void ShowExportSummary(const ExportReport& report) override;
    std::string DragFolder(std::string& failure) override;
    void RememberImages(const std::vector<std::string>& paths) override;
    void ShowAbout() override;
    void Minimize() override;
    void Close() override;
    HWND ListOf(BrowserList list) const;

    HWND m_window = nullptr;
    bool m_closed = false;
    bool m_quitWhenClosed = false;
    HICON m_largeIcon = nullptr;
    HICON m_smallIcon = nullptr;
    CWaveformPainter m_waveform;
    CKeyMapPainter m_keyMap;
    HWND m_keyMapTip = nullptr;
    std::wstring m_keyMapTipText;
    // The box the key map's tip was last shown for, to renew it on leaving.
    std::optional<size_t> m_tipBox;
    CWindowSettings m_settings;
    // Where Save sample's chooser starts: the folder saved to last, this run.
    std::wstring m_saveFolder;
    // The folder of this run's dragged files, removed with the window.
    std::wstring m_dragFolder;
    POINT m_pressAt{};
    bool m_pressed = false;
    // A press on one of several selected rows, held back until the release.
    bool m_pressHeld = false;
    LPARAM m_heldPress = 0;
    HWND m_messageTip = nullptr;

    SaveChooser m_saveChooser;
    ReplaceAsker m_replaceAsker;
    // The path the chooser had the person agree to replace, if any.
    std::string m_replaceAgreedFor;
    // Set while the window writes the filter's text itself, so that its
    // change is not taken for the person's.
    bool m_settingFilter = false;
    FolderChooser m_folderChooser;
    ImageChooser m_imageChooser;
    FolderOpener m_folderOpener;
    MenuChooser m_menuChooser;
    DialogHook m_dialogHook;
    ExportFileHook m_exportFileHook;

    CProviderImageList m_imageList;
    std::unique_ptr<CBrowserPresenter> m_presenter;
};
