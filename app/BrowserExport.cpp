// Export...: the selected samples, the volume or partition shown, or the whole
// disk, written into a chosen folder by the same engine as the command line's
// export, on a thread of its own; and samples dragged out of the files list.
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <string>

#include "app/BrowserDlg.h"
#include "app/ExportDialogs.h"
#include "app/ListBox.h"
#include "batch/ExportPlan.h"
#include "batch/Exporter.h"
#include "batch/FilePlacement.h"
#include "disk/DiskTree.h"

namespace {

constexpr char kNothingToExport[] = "No disk is shown to export from";
constexpr char kNoSampleToDrag[] = "No sample is selected for dragging";

// What the person asked for, taken from the lists before the export starts.
struct ExportRequest {
    ExportScope scope = ExportScope::Disk;
    int partition = -1;
    int volume = -1;
    std::vector<int> files;
    std::string folder;  // in the file system's encoding
};

struct ExportOutcome {
    batch::ExportSummary summary;
    // Why nothing could be planned or written at all.
    std::string failure;
};

// Passes the engine's news to the progress dialog on the GUI thread.
class ProgressRelay : public batch::ExportObserver {
public:
    ProgressRelay(CExportProgressDlg* dialog, const CBrowserDlg::ExportFileHook& hook)
        : m_dialog(dialog), m_hook(hook)
    {
    }

    void BeginFile(const batch::ExportJob& /*job*/, const std::string& shown) override
    {
        const QString name = QFile::decodeName(QByteArray::fromStdString(shown));
        QPointer<CExportProgressDlg> dialog = m_dialog;
        QMetaObject::invokeMethod(
            m_dialog, [dialog, name] { dialog->BeginFile(name); }, Qt::QueuedConnection);
        if (m_hook)
            m_hook(shown);
    }

    void FileFinished(const batch::ExportJob& /*job*/, const std::string& /*shown*/,
                      batch::Placement /*placement*/, const std::string& /*failure*/,
                      int /*samples*/, uint64_t diskBytes) override
    {
        QPointer<CExportProgressDlg> dialog = m_dialog;
        QMetaObject::invokeMethod(
            m_dialog, [dialog, diskBytes] { dialog->FileDone(diskBytes); }, Qt::QueuedConnection);
    }

private:
    CExportProgressDlg* m_dialog;
    const CBrowserDlg::ExportFileHook& m_hook;
};

// Collects the files a drag offers: those that are in place.
class PlacedFiles : public batch::ExportObserver {
public:
    explicit PlacedFiles(std::string folder) : m_folder(std::move(folder)) {}

    void FileFinished(const batch::ExportJob& /*job*/, const std::string& shown,
                      batch::Placement placement, const std::string& /*failure*/, int /*samples*/,
                      uint64_t /*diskBytes*/) override
    {
        if (placement == batch::Placement::Written || placement == batch::Placement::Replaced ||
            placement == batch::Placement::Unchanged)
            urls.push_back(QUrl::fromLocalFile(
                QFile::decodeName(QByteArray::fromStdString(m_folder + "/" + shown))));
    }

    QList<QUrl> urls;

private:
    std::string m_folder;
};

// Plans and writes the request; runs on the export's thread with the disk
// object to itself. started receives the number of files and disk bytes.
ExportOutcome RunRequest(CAkaiDisk& disk, const ExportRequest& request,
                         const batch::ExportOptions& options,
                         const std::function<void(int, uint64_t)>& started)
{
    ExportOutcome outcome;
    akai::DiskTree tree;
    std::string failure;
    if (!akai::ReadDiskTree(disk, false, tree, failure)) {
        outcome.failure = "the disk cannot be read: " + failure;
        return outcome;
    }
    batch::ExportChoice choice;
    if (request.scope != ExportScope::Disk) {
        if (request.partition < 0 ||
            static_cast<size_t>(request.partition) >= tree.partitions.size() ||
            tree.partitions[static_cast<size_t>(request.partition)].name.empty()) {
            outcome.failure = "the partition is no longer there";
            return outcome;
        }
        choice.partition = tree.partitions[static_cast<size_t>(request.partition)].name[0];
    }
    if (request.scope == ExportScope::Volume || request.scope == ExportScope::Selection)
        choice.volumeIndex = request.volume;
    batch::ExportPlan plan;
    if (!batch::PlanExport(tree, choice, plan, failure)) {
        outcome.failure = failure;
        return outcome;
    }
    if (request.scope == ExportScope::Selection)
        plan = batch::KeepFiles(plan, request.partition, request.volume, request.files);
    if (!batch::MakeOutputFolder(request.folder, failure)) {
        outcome.failure = failure;
        return outcome;
    }
    started(static_cast<int>(plan.jobs.size()), plan.diskBytes);
    outcome.summary = batch::RunExport(disk, plan, request.folder, options);
    return outcome;
}

QString Text(const std::string& text)
{
    return QFile::decodeName(QByteArray::fromStdString(text));
}

}  // namespace

void CBrowserDlg::SetFolderChooser(FolderChooser chooser)
{
    m_folderChooser = std::move(chooser);
}

void CBrowserDlg::SetFolderOpener(FolderOpener opener)
{
    m_folderOpener = std::move(opener);
}

void CBrowserDlg::SetExportFileHook(ExportFileHook hook)
{
    m_exportFileHook = std::move(hook);
}

std::vector<int> CBrowserDlg::SelectedSamples()
{
    std::vector<int> files;
    for (const int row : m_filesBox->SelectedRows()) {
        const int file = m_filesBox->GetItemData(row);
        if (m_disk->m_files.Select(file) && m_disk->m_files.IsSample())
            files.push_back(file);
    }
    const int current = m_filesBox->GetCurSel();
    if (current >= 0)
        m_disk->m_files.Select(m_filesBox->GetItemData(current));
    return files;
}

void CBrowserDlg::RestoreCursors()
{
    // An export reads other partitions and volumes into the disk model's
    // lists: the lists the window shows are read again.
    const int partition = m_partitionsBox->GetCurSel();
    const int volumeRow = m_volumesBox->GetCurSel();
    if (partition < 0 || volumeRow < 0)
        return;
    std::string failure;
    if (!akai::EnterVolume(*m_disk, partition, m_volumesBox->GetItemData(volumeRow), failure)) {
        m_message = "The volume shown cannot be read again: " + failure;
        PushTexts();
        return;
    }
    const int fileRow = m_filesBox->GetCurSel();
    if (fileRow >= 0)
        m_disk->m_files.Select(m_filesBox->GetItemData(fileRow));
}

QString CBrowserDlg::AskForExportFolder()
{
    // Qt's own dialog, as for Save sample; it starts where the last export
    // went in this run.
    return QFileDialog::getExistingDirectory(
        this, QStringLiteral("Export into folder"),
        m_exportFolder.isEmpty() ? QDir::currentPath() : m_exportFolder,
        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

void CBrowserDlg::OnExport()
{
    const int partition = m_partitionsBox->GetCurSel();
    if (partition < 0 || m_exporting) {
        m_message = kNothingToExport;
        PushTexts();
        return;
    }
    ExportRequest request;
    request.partition = partition;
    const int volumeRow = m_volumesBox->GetCurSel();
    request.volume = volumeRow >= 0 ? m_volumesBox->GetItemData(volumeRow) : -1;
    request.files = request.volume >= 0 ? SelectedSamples() : std::vector<int>{};

    CExportChoiceDlg choice(
        this, static_cast<int>(request.files.size()),
        volumeRow >= 0 ? Text(m_volumesBox->GetText(volumeRow)).trimmed() : QString(),
        Text(m_partitionsBox->GetText(partition)).trimmed());
    if (choice.exec() != QDialog::Accepted)
        return;
    request.scope = choice.Scope();
    const QString folder = m_folderChooser ? m_folderChooser(this) : AskForExportFolder();
    if (folder.isEmpty())
        return;
    m_exportFolder = folder;
    request.folder = QFile::encodeName(folder).toStdString();

    std::atomic<int> stop{0};
    CExportProgressDlg progress(this, [&stop] { stop.store(1); });
    ProgressRelay relay(&progress, m_exportFileHook);
    batch::ExportOptions options;
    options.force = choice.Replace();
    options.stop = &stop;
    options.observer = &relay;
    const auto started = [&progress](int files, uint64_t bytes) {
        QPointer<CExportProgressDlg> dialog = &progress;
        QMetaObject::invokeMethod(
            &progress, [dialog, files, bytes] { dialog->Start(files, bytes); },
            Qt::QueuedConnection);
    };

    // The export's thread has the disk object to itself: the progress
    // dialog is modal, and m_exporting keeps drops from scanning again.
    ExportOutcome outcome;
    m_exporting = true;
    CAkaiDisk& disk = *m_disk;
    QThread* thread = QThread::create([&outcome, &disk, &request, &options, &started] {
        outcome = RunRequest(disk, request, options, started);
    });
    connect(thread, &QThread::finished, &progress, &CExportProgressDlg::Finish);
    thread->start();
    progress.exec();
    thread->wait();
    delete thread;
    m_exporting = false;
    RestoreCursors();

    const batch::ExportSummary& summary = outcome.summary;
    QStringList lines;
    QStringList failures;
    if (!outcome.failure.empty()) {
        lines << QStringLiteral("Nothing was exported: %1").arg(Text(outcome.failure));
    } else {
        lines << QStringLiteral("Samples exported: %1 of %2, %3")
                     .arg(summary.samplesWritten)
                     .arg(summary.samples)
                     .arg(ShortSize(summary.bytes));
        lines << QStringLiteral("Files written: %1").arg(summary.files - summary.unchanged);
        lines << QStringLiteral("Files unchanged: %1").arg(summary.unchanged);
        lines << QStringLiteral("Failed: %1").arg(summary.failures);
        if (summary.stoppedBy != 0)
            lines << QStringLiteral("Cancelled: %1 samples not reached").arg(summary.notReached);
        for (const batch::FailedFile& failed : summary.failed)
            failures << Text(batch::Described(failed));
    }
    lines << QStringLiteral("Folder: %1").arg(QDir::toNativeSeparators(folder));

    m_message = outcome.failure.empty()
                    ? "Exported " + std::to_string(summary.samplesWritten) + " of " +
                          std::to_string(summary.samples) + " samples into \"" + request.folder +
                          "\"; " + std::to_string(summary.failures) + " failed" +
                          (summary.stoppedBy != 0 ? "; cancelled" : "")
                    : "Nothing was exported: " + outcome.failure;
    PushTexts();

    const QUrl url = QUrl::fromLocalFile(folder);
    CExportSummaryDlg summaryDialog(this, lines, failures, [this, url] {
        if (m_folderOpener)
            m_folderOpener(url);
        else
            QDesktopServices::openUrl(url);
    });
    summaryDialog.exec();
}

QMimeData* CBrowserDlg::DragOutData()
{
    const int partition = m_partitionsBox->GetCurSel();
    const int volumeRow = m_volumesBox->GetCurSel();
    const std::vector<int> files =
        partition >= 0 && volumeRow >= 0 && !m_exporting ? SelectedSamples() : std::vector<int>{};
    if (files.empty()) {
        m_message = kNoSampleToDrag;
        PushTexts();
        return nullptr;
    }
    if (!m_dragFolder)
        m_dragFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                       QStringLiteral("/quillaxon-drag-XXXXXX"));
    std::string failure;
    const int volume = m_volumesBox->GetItemData(volumeRow);
    const std::string folder =
        QFile::encodeName(m_dragFolder->path()).toStdString() + "/" + std::to_string(++m_drags);
    akai::DiskTree tree;
    batch::ExportPlan plan;
    PlacedFiles placed(folder);
    if (!m_dragFolder->isValid()) {
        failure = "no temporary folder: " + m_dragFolder->errorString().toStdString();
    } else if (akai::ReadVolumeTree(*m_disk, partition, volume, tree, failure) &&
               batch::PlanExport(tree, {}, plan, failure) &&
               batch::MakeOutputFolder(folder, failure)) {
        batch::ExportOptions options;
        options.observer = &placed;
        const batch::ExportSummary summary = batch::RunExport(
            *m_disk, batch::KeepFiles(plan, partition, volume, files), folder, options);
        if (!summary.failed.empty())
            failure = batch::Described(summary.failed.front());
    }
    RestoreCursors();
    if (placed.urls.isEmpty()) {
        m_message = "The samples could not be written for dragging: " + failure;
        PushTexts();
        return nullptr;
    }
    auto* data = new QMimeData;
    data->setUrls(placed.urls);
    return data;
}
