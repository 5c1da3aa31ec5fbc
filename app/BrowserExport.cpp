// Export...'s dialogs and thread, and samples dragged out of the files list:
// the presenter decides what is written and says what became of it; the
// window asks, shows the progress, and runs the export off its own thread.
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMimeData>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <string>

#include "app/BrowserDlg.h"
#include "app/ExportDialogs.h"
#include "app/ListBox.h"

namespace {

// Decodes text from the file system's encoding, the reverse of the encodeName calls below, so
// paths the user chose come back unchanged.
QString Text(const std::string& text)
{
    return QFile::decodeName(QByteArray::fromStdString(text));
}

// Passes the export's news to the progress dialog on the GUI thread.
class ProgressRelay : public ExportProgress {
public:
    // Holds the window's hook by reference, so the window's hook must outlive the relay; each
    // relay serves one RunExport call.
    ProgressRelay(CExportProgressDlg* dialog, const CBrowserDlg::ExportFileHook& hook)
        : m_dialog(dialog), m_hook(hook)
    {
    }

    void Start(int files, uint64_t bytes) override
    {
        Post([files, bytes](CExportProgressDlg* dialog) { dialog->Start(files, bytes); });
    }

    // Runs on the export's thread. The name is decoded here and the dialog is updated later on its
    // own thread, but the hook runs at once, so the export waits for it.
    void BeginFile(const std::string& shown) override
    {
        const QString name = Text(shown);
        Post([name](CExportProgressDlg* dialog) { dialog->BeginFile(name); });
        if (m_hook)
            m_hook(shown);
    }

    void FileDone(uint64_t diskBytes) override
    {
        Post([diskBytes](CExportProgressDlg* dialog) { dialog->FileDone(diskBytes); });
    }

private:
    // Queues the call onto the dialog's thread. The guarded pointer skips the call if the dialog
    // was destroyed before the call ran.
    template <typename Call>
    void Post(Call call)
    {
        QPointer<CExportProgressDlg> dialog = m_dialog;
        QMetaObject::invokeMethod(
            m_dialog,
            [dialog, call] {
                if (dialog)
                    call(dialog.data());
            },
            Qt::QueuedConnection);
    }

    CExportProgressDlg* m_dialog;
    const CBrowserDlg::ExportFileHook& m_hook;
};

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

// Returns nullopt when the choice dialog is cancelled; otherwise it returns the scope, replace and
// programs settings the dialog holds after closing.
std::optional<ExportAnswer> CBrowserDlg::AskExport(const ExportChoices& choices)
{
    CExportChoiceDlg choice(this, choices);
    if (choice.exec() != QDialog::Accepted)
        return std::nullopt;
    return ExportAnswer{choice.Scope(), choice.Replace(), choice.Programs()};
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

// A chooser set by SetFolderChooser replaces Qt's dialog. An empty answer means cancelled; any
// other answer becomes the next start folder and is passed on in the file system's encoding.
std::optional<std::string> CBrowserDlg::AskExportFolder()
{
    const QString folder = m_folderChooser ? m_folderChooser(this) : AskForExportFolder();
    if (folder.isEmpty())
        return std::nullopt;
    m_exportFolder = folder;
    return QFile::encodeName(folder).toStdString();
}

void CBrowserDlg::RunExport(const ExportWork& work)
{
    // The export's thread has the disk object to itself while the modal
    // progress dialog waits for it.
    std::atomic<int> stop{0};
    // Cancelling the dialog raises the flag, which the export's work reads while it runs.
    CExportProgressDlg progress(this, [&stop] { stop.store(1); });
    ProgressRelay relay(&progress, m_exportFileHook);
    // The thread borrows work, relay and stop from this frame; the wait below keeps them alive
    // until the thread ends.
    QThread* thread = QThread::create([&work, &relay, &stop] { work(relay, stop); });
    // Connected before start, so the end of a very short export is not missed.
    connect(thread, &QThread::finished, &progress, &CExportProgressDlg::Finish);
    thread->start();
    // While the export runs, this dialog's event loop delivers the relay's queued updates.
    progress.exec();
    thread->wait();
    delete thread;
}

void CBrowserDlg::ShowExportSummary(const ExportReport& report)
{
    QStringList lines;
    for (const std::string& line : report.lines)
        lines << Text(line);
    QStringList failures;
    for (const std::string& failure : report.failures)
        failures << Text(failure);
    const QUrl url = QUrl::fromLocalFile(Text(report.folder));
    CExportSummaryDlg summaryDialog(
        this, lines, failures,
        [this, url] {
            // A replaced opener receives the call instead of the desktop.
            return m_folderOpener ? m_folderOpener(url) : QDesktopServices::openUrl(url);
        },
        Text(report.folder));
    summaryDialog.exec();
}

std::string CBrowserDlg::DragFolder(std::string& failure)
{
    // Created on the first drag and kept for the window's life. QTemporaryDir replaces the X's
    // with a unique name and removes the folder when destroyed.
    if (!m_dragFolder)
        m_dragFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() +
                                                       QStringLiteral("/quillaxon-drag-XXXXXX"));
    // On failure the reason goes back to the presenter and the returned path is empty.
    if (!m_dragFolder->isValid()) {
        failure = "no temporary folder: " + m_dragFolder->errorString().toStdString();
        return {};
    }
    return QFile::encodeName(m_dragFolder->path()).toStdString();
}

QMimeData* CBrowserDlg::DragOutData()
{
    const std::vector<std::string> paths = m_presenter->DragOut(Files());
    if (paths.empty())
        return nullptr;
    QList<QUrl> urls;
    for (const std::string& path : paths)
        urls.push_back(QUrl::fromLocalFile(Text(path)));
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}
