// The main window, dialog 102: the user picks a device and browses its
// partitions, volumes, programs and samples. The window holds no rule and
// never reads the disk: it forwards the user's actions to the presenter and
// draws what the presenter tells it. Each row of a list carries its row
// number as the presenter gave it, and the window forwards rows by it.
#pragma once

#include <QDialog>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/TemplateControls.h"
#include "presenter/BrowserPresenter.h"
#include "presenter/ProviderImageList.h"
#include "presenter/SoundPreview.h"

class CElidedLabel;
class CKeyMapStrip;
class CListBox;
class CWaveformStrip;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMimeData;
class QPushButton;
class QTemporaryDir;
class QToolButton;
class QUrl;

class CBrowserDlg : public QDialog, private BrowserView {
public:
    // Constructing the presenter binds ASPI and scans every device; nothing
    // is on screen yet.
    explicit CBrowserDlg(QWidget* parent = nullptr);
    ~CBrowserDlg() override;

    // A control of the template by id; null when there is none.
    QWidget* GetDlgItem(int id) const;

    // A command of the system menu: the About box, or the window's own
    // handling of minimise and close.
    void OnSysCommand(int id, int parameter);

    // Adds disk images as devices, before any other device and after the
    // images already offered, has the provider scan again and chooses the
    // first of them. Paths already offered are not added twice. False when
    // none could be offered; the message line says why.
    bool OpenImages(const QStringList& paths);
    // The images the program was started with: when the window is first
    // shown, the first of them is chosen and read.
    void OpenFirstImageWhenShown() { m_openFirstImage = true; }
    // The image files offered as devices, in device order.
    const std::vector<std::string>& ImagePaths() const { return m_presenter->ImagePaths(); }
    // Recently opened images, newest first, kept between runs.
    QStringList RecentImages() const;

    // The chooser "Open image..." runs; it returns the chosen paths (none
    // when cancelled). Replaceable, so the window can be driven without a
    // modal file dialog.
    using ImageChooser = std::function<QStringList(QWidget* parent)>;
    void SetImageChooser(ImageChooser chooser);

    // The folder chooser Export... runs after its dialog; it returns the
    // folder (empty when cancelled). Replaceable, like the image chooser.
    using FolderChooser = std::function<QString(QWidget* parent)>;
    void SetFolderChooser(FolderChooser chooser);
    // Shows a folder in the desktop's file manager: the export summary's
    // "Open folder"; false when nothing could. Replaceable, so tests see the
    // call instead.
    using FolderOpener = std::function<bool(const QUrl& folder)>;
    void SetFolderOpener(FolderOpener opener);
    // Called on the export's thread as each file is begun, with its path
    // below the export folder, before it is written; the export waits for
    // it. Lets a test act at a known point of an export.
    using ExportFileHook = std::function<void(const std::string& shown)>;
    void SetExportFileHook(ExportFileHook hook);

    // What a drag of the selected samples out of the files list offers:
    // their WAV files, written into a folder of this run that is removed when
    // the window closes. Null when no sample is selected or none could be
    // written (the message line says why).
    QMimeData* DragOutData();

    // The waveform strip and the Play/Stop button.
    CWaveformStrip* Waveform() const { return m_waveform; }
    // A program's key map, shown in the waveform strip's place.
    CKeyMapStrip* KeyMapStrip() const { return m_keyMap; }
    QPushButton* PlayButton() const { return m_playButton; }
    QToolButton* OpenButton() const { return m_openButton; }
    QToolButton* MenuButton() const { return m_menuButton; }
    QPushButton* ExportButton() const { return m_exportButton; }
    QLineEdit* FilterField() const { return m_filterEdit; }

    // Where the window's settings (size, position, recent images) are kept.
    static QString SettingsOrganization();
    static QString SettingsApplication();

protected:
    void showEvent(QShowEvent* event) override;
    // Enter never closes the window and Escape stops the sound (or empties
    // the filter it is typed in); Close, Alt+F4 and Ctrl+Q close it.
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void done(int result) override;

private:
    // Set-up before the window is first shown; true leaves the focus to the
    // first control.
    bool OnInitDialog();
    // Binds the wrappers to their controls.
    void DoDataExchange();
    // The controls beyond the template: Open image, Play/Stop, the menu
    // button, the waveform strip.
    void CreateExtraControls();
    // Puts every control into layouts that share out the window's room, and
    // gives the window its last size and place, or the template's size.
    void ArrangeControls();
    void RestoreGeometry();
    void SaveGeometry() const;

    void OnOpenImage();
    void AddRecentImages(const QStringList& paths);
    void UpdateRecentMenu();
    // The files list's selection, by the rows its rows' data name.
    FileSelection Files() const;
    void OnPlayStop();

    // The keyboard: the order Tab follows, the shortcuts, the mark of the
    // focused list, and the context menus of the lists.
    void SetUpKeyboard();
    void SetTabOrder();
    // Ctrl+C: the Information text when that list has the focus, else the
    // names of the selected files.
    void CopySelection();
    void ShowListMenu(CListBox* list, const QPoint& position);

    // The save chooser, run modally over the window, starting on the proposed
    // name. The chosen path and whether the file keeps the loops; false when
    // the user cancelled.
    bool AskForSavePath(const std::string& proposal, QString& path, bool& withLoops);
    QString AskForExportFolder();

    // The window's own system menu, since the window manager keeps the real
    // one: Minimize, Close and, once set up, the About box.
    void CreateSystemMenu();
    void AppendSystemMenuCommand(const QString& text, int id);
    void ShowSystemMenu(const QPoint& globalPosition);
    bool IsFreeArea(const QPoint& position) const;

    // What the presenter shows and asks.
    void ShowDevices(const std::vector<DeviceListEntry>& entries) override;
    void SelectDevice(int entry) override;
    void ShowRows(BrowserList list, const std::vector<std::string>& rows) override;
    void ShowFileRows(const std::vector<std::string>& rows, const std::vector<int>& files) override;
    void SelectRow(BrowserList list, int row) override;
    void ShowFileFilter(const std::string& text) override;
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
    CListBox* ListOf(BrowserList list) const;

    // The template's controls; they exist from construction on and live as
    // long as the window.
    CListBox* m_infoBox = nullptr;
    CListBox* m_filesBox = nullptr;
    QComboBox* m_deviceCombo = nullptr;
    CListBox* m_volumesBox = nullptr;
    CListBox* m_partitionsBox = nullptr;
    QLabel* m_akaiTypeText = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_reloadButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    CElidedLabel* m_messageLine = nullptr;
    // Beyond the template.
    QToolButton* m_openButton = nullptr;
    QMenu* m_recentMenu = nullptr;
    QPushButton* m_playButton = nullptr;
    QToolButton* m_menuButton = nullptr;
    QPushButton* m_exportButton = nullptr;
    QLineEdit* m_filterEdit = nullptr;
    CWaveformStrip* m_waveform = nullptr;
    CKeyMapStrip* m_keyMap = nullptr;
    ImageChooser m_imageChooser;
    // Where Save sample's chooser starts: the folder saved to last, this run.
    QString m_saveFolder;
    FolderChooser m_folderChooser;
    FolderOpener m_folderOpener;
    ExportFileHook m_exportFileHook;
    // Where the last export went, this run.
    QString m_exportFolder;
    // The files dragged out this run, each drag in a folder of its own.
    std::unique_ptr<QTemporaryDir> m_dragFolder;
    QIcon m_hIcon;

    CTemplateControls m_controls;
    QMenu* m_systemMenu = nullptr;
    QMenu* m_listMenu = nullptr;
    bool m_initialized = false;
    bool m_openFirstImage = false;

    // The ports outlive the presenter, which lets go of the preview before
    // its disk object.
    CSoundPreview m_preview;
    CProviderImageList m_imageList;
    std::unique_ptr<CBrowserPresenter> m_presenter;
};
