#include "app/ExportDialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CExportChoiceDlg::CExportChoiceDlg(QWidget* parent, int selected, const QString& volume,
                                   const QString& partition)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Export"));
    auto* group = new QGroupBox(QStringLiteral("Export"), this);
    const QString selection = selected == 0 ? QStringLiteral("The selected samples (none selected)")
                              : selected == 1
                                  ? QStringLiteral("The selected sample")
                                  : QStringLiteral("The %1 selected samples").arg(selected);
    m_selection = new QRadioButton(selection, group);
    m_volume = new QRadioButton(QStringLiteral("Volume \"%1\"").arg(volume), group);
    m_partition = new QRadioButton(QStringLiteral("Partition %1").arg(partition), group);
    m_disk = new QRadioButton(QStringLiteral("The whole disk"), group);
    m_selection->setObjectName(QStringLiteral("exportSelection"));
    m_volume->setObjectName(QStringLiteral("exportVolume"));
    m_partition->setObjectName(QStringLiteral("exportPartition"));
    m_disk->setObjectName(QStringLiteral("exportDisk"));
    m_selection->setEnabled(selected > 0);
    m_volume->setEnabled(!volume.isEmpty());
    m_partition->setEnabled(!partition.isEmpty());
    // The narrowest scope there is, so a slip exports little.
    for (QRadioButton* button : {m_selection, m_volume, m_partition, m_disk}) {
        if (button->isEnabled()) {
            button->setChecked(true);
            break;
        }
    }
    auto* scopes = new QVBoxLayout(group);
    for (QRadioButton* button : {m_selection, m_volume, m_partition, m_disk})
        scopes->addWidget(button);

    m_replace = new QCheckBox(QStringLiteral("Replace existing files"), this);
    m_replace->setObjectName(QStringLiteral("replaceExisting"));
    m_replace->setToolTip(
        QStringLiteral("Without this, a different file of the same name is kept and "
                       "the sample counts as failed"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Choose folder..."));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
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
    m_bar->setRange(0, 0);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("exportCancel"));
    m_cancel->setAutoDefault(false);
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
    m_bar->setRange(0, 1000);
    m_clock.start();
    ShowFigures();
}

void CExportProgressDlg::BeginFile(const QString& shown)
{
    m_name->setText(
        QStringLiteral("%1 (file %2 of %3)").arg(shown).arg(m_filesDone + 1).arg(m_files));
}

void CExportProgressDlg::FileDone(uint64_t diskBytes)
{
    ++m_filesDone;
    m_done += diskBytes;
    ShowFigures();
}

void CExportProgressDlg::Finish()
{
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
    m_cancel->setEnabled(false);
    m_cancel->setText(QStringLiteral("Stopping..."));
    if (m_onCancel)
        m_onCancel();
}

void CExportProgressDlg::ShowFigures()
{
    const double part = m_total == 0 ? 0.0 : static_cast<double>(m_done) / m_total;
    m_bar->setValue(static_cast<int>(part * 1000));
    m_bytes->setText(QStringLiteral("%1 of %2").arg(ShortSize(m_done), ShortSize(m_total)));
    if (m_done == 0 || !m_clock.isValid()) {
        m_timeLeft->setText(QStringLiteral("Time left: estimating..."));
        return;
    }
    const double seconds = static_cast<double>(m_clock.elapsed()) / 1000.0 * (1.0 - part) / part;
    m_timeLeft->setText(
        seconds < 60 ? QStringLiteral("Time left: about %1 s").arg(qRound(seconds))
                     : QStringLiteral("Time left: about %1 min").arg(qRound(seconds / 60.0)));
}

CExportSummaryDlg::CExportSummaryDlg(QWidget* parent, const QStringList& lines,
                                     const QStringList& failures, std::function<void()> openFolder)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Export finished"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(lines.join(QLatin1Char('\n')), this);
    text->setObjectName(QStringLiteral("exportSummary"));
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text);
    if (!failures.isEmpty()) {
        auto* list = new QListWidget(this);
        list->setObjectName(QStringLiteral("exportFailures"));
        list->addItems(failures);
        layout->addWidget(list);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* open =
        buttons->addButton(QStringLiteral("Open folder"), QDialogButtonBox::ActionRole);
    open->setObjectName(QStringLiteral("exportOpenFolder"));
    connect(open, &QPushButton::clicked, this, [openFolder] { openFolder(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setMinimumWidth(420);
}

QString ShortSize(uint64_t bytes)
{
    if (bytes < 1024)
        return QStringLiteral("%1 bytes").arg(bytes);
    const double kb = static_cast<double>(bytes) / 1024.0;
    if (kb < 1024)
        return QStringLiteral("%1 KB").arg(kb, 0, 'f', 1);
    return QStringLiteral("%1 MB").arg(kb / 1024.0, 0, 'f', 1);
}
