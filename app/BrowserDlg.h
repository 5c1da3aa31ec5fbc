// The main window, dialog 102: the user picks a device and browses its
// partitions, volumes, programs and samples. The window never reads the disk
// itself; every read goes through m_disk, whose three lists and cursors are
// the model the list boxes show (row i of a list box is entry i of its list).
#pragma once

#include <QDialog>
#include <QIcon>
#include <string>

#include "app/TemplateControls.h"
#include "disk/AkaiDisk.h"

class CListBox;
class CSoundSample;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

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

protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // Set-up before the window is first shown; true leaves the focus to the
    // first control.
    bool OnInitDialog();
    // Binds the wrappers to their controls.
    void DoDataExchange();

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

    // The message from the last SCSI outcome; shown at once when push is true.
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
    QLabel* m_messageText = nullptr;
    QLabel* m_akaiTypeText = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_reloadButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    std::string m_message;
    std::string m_akaiType;
    CAkaiDisk m_disk;
    QIcon m_hIcon;
    // The last preview's sample, held until the next preview or the end.
    CSoundSample* m_sample = nullptr;

    CTemplateControls m_controls;
    QMenu* m_systemMenu = nullptr;
    bool m_initialized = false;
};
