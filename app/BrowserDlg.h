// The main window, dialog 102: the user picks a device and browses its
// partitions, volumes, programs and samples. The window never reads the disk
// itself; every read goes through m_disk, whose three lists and cursors are
// the model the list boxes show. Rows of the partition list are entries of
// its list; rows of the volume and file lists carry the index of their entry.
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
#include "disk/AkaiDisk.h"

class CElidedLabel;
class CListBox;
class CSoundSample;
class CWaveformStrip;
class QComboBox;
class QLabel;
class QMenu;
class QMimeData;
class QPushButton;
class QTemporaryDir;
class QToolButton;
class QUrl;

// System-menu commands the window handles itself besides the About box.
constexpr int SC_MINIMIZE = 0xF020;
constexpr int SC_CLOSE = 0xF060;

class CBrowserDlg : public QDialog {
public:
    // Constructing the disk object binds ASPI and scans every device; nothing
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
    // The image files offered as devices, in device order.
    const std::vector<std::string>& ImagePaths() const { return m_imagePaths; }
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
    // "Open folder". Replaceable, so tests see the call instead.
    using FolderOpener = std::function<void(const QUrl& folder)>;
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
    QPushButton* PlayButton() const { return m_playButton; }
    QToolButton* OpenButton() const { return m_openButton; }
    QToolButton* MenuButton() const { return m_menuButton; }
    QPushButton* ExportButton() const { return m_exportButton; }

    // Where the window's settings (size, position, recent images) are kept.
    static QString SettingsOrganization();
    static QString SettingsApplication();

protected:
    void showEvent(QShowEvent* event) override;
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

    // The Device drop-down from the provider's devices; image entries carry
    // their full path as tooltip and, when file names repeat, their folder.
    void FillDeviceList();
    // Drops the disk object (unloading the provider) and makes a new one that
    // scans the devices of the present image list.
    void RescanDevices();
    void OnOpenImage();
    void AddRecentImages(const QStringList& paths);
    void UpdateRecentMenu();

    // Play/Stop: stops the preview while it sounds, else plays the selected
    // sample again.
    void OnPlayStop();
    // The waveform of the sample the preview holds (both halves of a pair).
    void ShowWaveform();
    // Marks each usable loop's start and end on the strip: of the header
    // given, or of the left half when the current sample is half of a pair.
    void ShowLoopMarks(const SampleHeader& header);

    // Handlers of the user's actions.
    void OnSelchangeDevice();
    void OnReload();
    void OnSelchangePartitions();
    void OnSelchangeVolumes();
    void OnSelchangeFiles();

    // Filling the list boxes from the disk: 1 for success, 0 for failure.
    int FillLists(int partitionIndex);
    int FillVolumes();
    int FillFiles();
    // Describes the current file in the Information list and plays it when it
    // is a sample; 0 without ASPI.
    int ShowInformation();
    // Plays the current sample (or its stereo pair) into m_sample, freeing
    // the previous one first.
    void PlayPreview();

    // Save sample: asks for a path and writes the selected sample there.
    void OnSaveSample();
    // The save chooser, run modally over the window, starting on the proposed
    // name. The chosen path, or nothing when the user cancelled.
    bool AskForSavePath(const std::string& proposal, QString& path);

    // Export...: asks what and where, writes it off the GUI thread behind a
    // progress dialog, and shows what became of it.
    void OnExport();
    QString AskForExportFolder();
    // The files of the selected rows of the files list that are samples.
    std::vector<int> SelectedSamples();
    // Reads the volume the lists show into the disk model again and puts
    // its cursors back on the current rows, after an export moved them.
    void RestoreCursors();

    // The message from the last SCSI outcome; shown at once when push is true.
    // A failed read of the sample shown names the sample and keeps the lists.
    void UpdateStatus(bool push);
    // Puts m_message and m_akaiType on screen.
    void PushTexts();
    void ClearPartitions();
    void ClearVolumes();
    void ClearFiles();
    void ClearInformation();

    // The window's own system menu, since the window manager keeps the real
    // one: Minimize, Close and, once set up, the About box.
    void CreateSystemMenu();
    void AppendSystemMenuCommand(const QString& text, int id);
    void ShowSystemMenu(const QPoint& globalPosition);
    bool IsFreeArea(const QPoint& position) const;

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
    CWaveformStrip* m_waveform = nullptr;
    std::string m_message;
    std::string m_akaiType;
    // Set when the sample just shown could not be read: the message naming
    // it, which UpdateStatus shows instead of emptying the lists.
    std::string m_sampleFailure;
    // What the volume list left out, or that it is empty, for the message.
    std::string m_volumeNote;
    std::unique_ptr<CAkaiDisk> m_disk;
    std::vector<std::string> m_imagePaths;
    ImageChooser m_imageChooser;
    // Where Save sample's chooser starts: the folder saved to last, this run.
    QString m_saveFolder;
    FolderChooser m_folderChooser;
    FolderOpener m_folderOpener;
    ExportFileHook m_exportFileHook;
    // Where the last export went, this run.
    QString m_exportFolder;
    // While an export runs, its thread has the disk object: nothing else
    // reads through it.
    bool m_exporting = false;
    // The files dragged out this run, each drag in a folder of its own.
    std::unique_ptr<QTemporaryDir> m_dragFolder;
    int m_drags = 0;
    QIcon m_hIcon;
    // The last preview's sample, held until the next preview or the end.
    CSoundSample* m_sample = nullptr;

    CTemplateControls m_controls;
    QMenu* m_systemMenu = nullptr;
    bool m_initialized = false;
};
