// The dialogs of the window's export: what to export, how far it has come
// (with Cancel), and what became of it.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "presenter/ExportTexts.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

// Asks what to export, whether programs come out as SFZ instruments (by
// default) and whether existing files may be replaced (not by default), with
// the choices the presenter offers: one that has nothing behind it cannot
// be chosen, and the proposed one is checked.
class CExportChoiceDlg : public QDialog {
public:
    CExportChoiceDlg(QWidget* parent, const ExportChoices& choices);

    ExportScope Scope() const;
    bool Replace() const;
    bool Programs() const;

private:
    QRadioButton* m_selection;
    QRadioButton* m_volume;
    QRadioButton* m_partition;
    QRadioButton* m_disk;
    QCheckBox* m_programs;
    QCheckBox* m_replace;
};

// The export under way: the file being written, the disk bytes done of the
// total, the time left, and Cancel. Closes when Finish() is called; Cancel
// and Escape only ask the export to stop.
class CExportProgressDlg : public QDialog {
public:
    CExportProgressDlg(QWidget* parent, std::function<void()> onCancel);

    void Start(int files, uint64_t bytes);
    void BeginFile(const QString& shown);
    void FileDone(uint64_t diskBytes);
    void Finish();

    QPushButton* CancelButton() const { return m_cancel; }

    void reject() override;

private:
    void ShowFigures();

    QLabel* m_name;
    QLabel* m_bytes;
    QLabel* m_timeLeft;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    std::function<void()> m_onCancel;
    QElapsedTimer m_clock;
    int m_files = 0;
    int m_filesDone = 0;
    uint64_t m_total = 0;
    uint64_t m_done = 0;
    bool m_finished = false;
};

// What the export came to: a line each for written, unchanged and failed,
// the failures named whole with their reasons, and a button that opens the
// folder (openFolder is false when nothing could show it, which the dialog
// then says, naming the folder).
class CExportSummaryDlg : public QDialog {
public:
    CExportSummaryDlg(QWidget* parent, const QStringList& lines, const QStringList& failures,
                      std::function<bool()> openFolder, const QString& folder);
};
