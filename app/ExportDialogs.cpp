/*
 * Builds three export dialogs from the presenter's texts and figures. After the choice dialog is
 * accepted, its scope and two options are read back through Scope, Programs and Replace. The
 * progress dialog expects Start, then BeginFile and FileDone for each file, and then Finish; until
 * Finish, Cancel and Escape only call the onCancel callback. The summary dialog lists the outcome
 * and calls openFolder when asked, showing the folder's path when that returns false.
 */
#include "app/ExportDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The length is passed explicitly, so the whole std::string is decoded from the local 8-bit
// encoding, null bytes included.
QString Text(const std::string& text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

CExportChoiceDlg::CExportChoiceDlg(QWidget* parent, const ExportChoices& choices) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Export"));
    auto* group = new QGroupBox(QStringLiteral("Export"), this);
    m_selection = new QRadioButton(Text(choices.selection), group);
    m_volume = new QRadioButton(Text(choices.volume), group);
    m_partition = new QRadioButton(Text(choices.partition), group);
    m_disk = new QRadioButton(Text(choices.disk), group);
    m_selection->setObjectName(QStringLiteral("exportSelection"));
    m_volume->setObjectName(QStringLiteral("exportVolume"));
    m_partition->setObjectName(QStringLiteral("exportPartition"));
    m_disk->setObjectName(QStringLiteral("exportDisk"));
    // Disk has no possible flag and is never disabled; Scope falls back to it when no other button
    // is checked.
    m_selection->setEnabled(choices.selectionPossible);
    m_volume->setEnabled(choices.volumePossible);
    m_partition->setEnabled(choices.partitionPossible);
    // Radio buttons with the same parent are auto-exclusive in Qt, so checking one here leaves the
    // others unchecked.
    switch (choices.proposed) {
    case ExportScope::Selection:
        m_selection->setChecked(true);
        break;
    case ExportScope::Volume:
        m_volume->setChecked(true);
        break;
    case ExportScope::Partition:
        m_partition->setChecked(true);
        break;
    case ExportScope::Disk:
        m_disk->setChecked(true);
        break;
    }
    auto* scopes = new QVBoxLayout(group);
    for (QRadioButton* button : {m_selection, m_volume, m_partition, m_disk})
        scopes->addWidget(button);

    m_programs = new QCheckBox(QStringLiteral("Programs as SFZ instruments"), this);
    m_programs->setObjectName(QStringLiteral("exportPrograms"));
    m_programs->setChecked(true);
    m_programs->setToolTip(
        QStringLiteral("Without this, no SFZ file is written; a selected program gives the "
                       "samples it plays"));

    m_replace = new QCheckBox(QStringLiteral("Replace existing files"), this);
    m_replace->setObjectName(QStringLiteral("replaceExisting"));
    m_replace->setToolTip(
        QStringLiteral("Without this, a different file of the same name is kept and "
                       "the sample counts as failed"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Only the text changes: the button still emits accepted, so exec returns Accepted.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Choose folder..."));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_programs);
    layout->addWidget(m_replace);
    layout->addWidget(buttons);
}

ExportScope CExportChoiceDlg::Scope() const
{
    if (m_selection->isChecked())
        return ExportScope::Selection;
    if (m_volume->isChecked())
        return ExportScope::Volume;
    if (m_partition->isChecked())
        return ExportScope::Partition;
    return ExportScope::Disk;
}

bool CExportChoiceDlg::Replace() const
{
    return m_replace->isChecked();
}

bool CExportChoiceDlg::Programs() const
{
    return m_programs->isChecked();
}

CExportProgressDlg::CExportProgressDlg(QWidget* parent, std::function<void()> onCancel)
    : QDialog(parent), m_onCancel(std::move(onCancel))
{
    setWindowTitle(QStringLiteral("Exporting"));
    m_name = new QLabel(QStringLiteral("Reading the disk..."), this);
    m_name->setObjectName(QStringLiteral("exportFile"));
    m_bytes = new QLabel(this);
    m_bytes->setObjectName(QStringLiteral("exportBytes"));
    m_timeLeft = new QLabel(this);
    m_timeLeft->setObjectName(QStringLiteral("exportTimeLeft"));
    m_bar = new QProgressBar(this);
    // A range of 0 to 0 shows a busy bar while the disk is read, until Start sets the real range.
    m_bar->setRange(0, 0);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("exportCancel"));
    // Not auto-default, so Enter does not press Cancel.
    m_cancel->setAutoDefault(false);
    // Goes through reject(), as Escape does, so a click only asks for a stop.
    connect(m_cancel, &QPushButton::clicked, this, [this] { reject(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_name);
    layout->addWidget(m_bar);
    layout->addWidget(m_bytes);
    layout->addWidget(m_timeLeft);
    layout->addWidget(m_cancel, 0, Qt::AlignRight);
    setMinimumWidth(420);
}

void CExportProgressDlg::Start(int files, uint64_t bytes)
{
    m_files = files;
    m_total = bytes;
    // The bar counts thousandths: ShowFigures scales the share done, so 0.25 becomes 250.
    m_bar->setRange(0, 1000);
    // The clock starts here, so the time left counts from Start, not from the dialog's
    // construction.
    m_clock.start();
    ShowFigures();
}

void CExportProgressDlg::BeginFile(const QString& shown)
{
    // The number shown is that of the file being begun: after 3 files done of 10 it passes 4 and
    // 10.
    m_name->setText(
        Text(ProgressFileText(QFile::encodeName(shown).toStdString(), m_filesDone + 1, m_files)));
}

void CExportProgressDlg::FileDone(uint64_t diskBytes)
{
    ++m_filesDone;
    // Progress is measured in disk bytes, not files, so a large file moves the bar further than a
    // small one.
    m_done += diskBytes;
    ShowFigures();
}

void CExportProgressDlg::Finish()
{
    // Set before accept so that any later reject closes the dialog rather than asking for a stop
    // again.
    m_finished = true;
    accept();
}

void CExportProgressDlg::reject()
{
    // The dialog stays until the export has stopped: the file being written
    // is removed first.
    if (m_finished) {
        QDialog::reject();
        return;
    }
    // Disabling the button prevents a second request; the dialog stays open until Finish.
    m_cancel->setEnabled(false);
    m_cancel->setText(QStringLiteral("Stopping..."));
    if (m_onCancel)
        m_onCancel();
}

void CExportProgressDlg::ShowFigures()
{
    m_bar->setValue(static_cast<int>(ProgressShare(m_done, m_total) * 1000));
    m_bytes->setText(Text(ProgressBytesText(m_done, m_total)));
    // Before Start the clock is invalid, so both the elapsed time and the bytes done are passed as
    // zero.
    const double seconds = m_clock.isValid() ? static_cast<double>(m_clock.elapsed()) / 1000.0 : 0;
    m_timeLeft->setText(Text(TimeLeftText(m_clock.isValid() ? m_done : 0, m_total, seconds)));
}

CExportSummaryDlg::CExportSummaryDlg(QWidget* parent, const QStringList& lines,
                                     const QStringList& failures, std::function<bool()> openFolder,
                                     const QString& folder)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Export finished"));
    auto* layout = new QVBoxLayout(this);
    // Every line is read whole: long ones wrap rather than run out of sight.
    auto* text = new QLabel(lines.join(QLatin1Char('\n')), this);
    text->setObjectName(QStringLiteral("exportSummary"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text);
    if (!failures.isEmpty()) {
        auto* list = new QListWidget(this);
        list->setObjectName(QStringLiteral("exportFailures"));
        list->setWordWrap(true);
        list->setTextElideMode(Qt::ElideNone);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->addItems(failures);
        layout->addWidget(list);
    }
    // Said when no file manager took the folder, so the click is not lost.
    auto* notShown = new QLabel(
        QStringLiteral("No file manager could show the folder. It is:\n%1").arg(folder), this);
    notShown->setObjectName(QStringLiteral("exportOpenFailed"));
    notShown->setTextFormat(Qt::PlainText);
    notShown->setWordWrap(true);
    notShown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Hidden until openFolder returns false; from then on it stays shown, even if a later click
    // succeeds.
    notShown->hide();
    layout->addWidget(notShown);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* open =
        buttons->addButton(QStringLiteral("Open folder"), QDialogButtonBox::ActionRole);
    open->setObjectName(QStringLiteral("exportOpenFolder"));
    // The lambda holds a copy of openFolder and the label's pointer; the label is a child of the
    // dialog, so it lives as long as the button.
    connect(open, &QPushButton::clicked, this, [openFolder, notShown] {
        if (!openFolder())
            notShown->show();
    });
    // Close has the reject role and ends the dialog; Open folder has the action role and leaves it
    // open.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}
