// Disk images opened from the window: by "Open image...", from the recently
// opened list and by dropping files on the window. The presenter offers them
// to the provider; the window keeps the recent ones.
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QToolButton>
#include <QUrl>

#include "app/BrowserDlg.h"
#include "app/ListBox.h"

namespace {

// QSettings key holding the recent image paths as a string list, newest first.
constexpr char kRecentKey[] = "images/recent";
// AddRecentImages drops the oldest paths beyond this count.
constexpr int kRecentEntries = 8;

// Lets the person pick one or more existing files in Qt's own dialog. A cancelled dialog gives an
// empty list, which OnOpenImage treats as nothing to open.
QStringList ChooseImageFiles(QWidget* parent)
{
    QFileDialog dialog(parent, QStringLiteral("Open disk image"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(
        {QStringLiteral("Disk images (*.img *.iso *.bin *.cue *.nrg *.mdf *.hds)"),
         QStringLiteral("All Files (*)")});
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

}  // namespace

void CBrowserDlg::SetImageChooser(ImageChooser chooser)
{
    m_imageChooser = std::move(chooser);
}

// Turns each path into the file system's byte spelling with QFile::encodeName and returns the
// presenter's answer. The recent list is not touched here.
bool CBrowserDlg::OpenImages(const QStringList& paths)
{
    std::vector<std::string> encoded;
    for (const QString& path : paths)
        encoded.push_back(QFile::encodeName(path).toStdString());
    return m_presenter->OpenImages(encoded);
}

// Undoes OpenImages' encoding: the presenter's byte paths are decoded back to QStrings before they
// are recorded as recent.
void CBrowserDlg::RememberImages(const std::vector<std::string>& paths)
{
    QStringList opened;
    for (const std::string& path : paths)
        opened.push_back(QFile::decodeName(QByteArray::fromStdString(path)));
    AddRecentImages(opened);
}

void CBrowserDlg::OnOpenImage()
{
    // A chooser set through SetImageChooser takes the dialog's place.
    const QStringList chosen = m_imageChooser ? m_imageChooser(this) : ChooseImageFiles(this);
    if (!chosen.isEmpty())
        OpenImages(chosen);
}

QStringList CBrowserDlg::RecentImages() const
{
    QSettings settings(SettingsOrganization(), SettingsApplication());
    return settings.value(kRecentKey).toStringList();
}

void CBrowserDlg::AddRecentImages(const QStringList& paths)
{
    QStringList recent = RecentImages();
    // Goes from the last new path to the first and prepends each, so the new paths lead in their
    // given order and earlier copies are gone. For example, recent [c, a] and paths [a, b] give
    // [b, c, a] and then [a, b, c].
    for (auto path = paths.crbegin(); path != paths.crend(); ++path) {
        recent.removeAll(*path);
        recent.prepend(*path);
    }
    // The list is trimmed from the oldest end.
    while (recent.size() > kRecentEntries)
        recent.removeLast();
    QSettings settings(SettingsOrganization(), SettingsApplication());
    settings.setValue(kRecentKey, recent);
    // Rebuilt at once, so the menu matches what was just stored.
    UpdateRecentMenu();
}

void CBrowserDlg::UpdateRecentMenu()
{
    // The menu owns the actions it added, so clearing it keeps old entries and their connections
    // from piling up.
    m_recentMenu->clear();
    const QStringList recent = RecentImages();
    if (recent.isEmpty()) {
        // With no recent paths, one disabled entry keeps the menu from opening empty.
        m_recentMenu->addAction(QStringLiteral("No recent images"))->setEnabled(false);
        return;
    }
    for (const QString& path : recent) {
        QAction* action = m_recentMenu->addAction(QFileInfo(path).fileName());
        action->setToolTip(path);
        action->setStatusTip(path);
        // Each entry captures its own path by value.
        connect(action, &QAction::triggered, this, [this, path] { OpenImages({path}); });
    }
    // QMenu shows action tooltips only when told to.
    m_recentMenu->setToolTipsVisible(true);
}

void CBrowserDlg::dragEnterEvent(QDragEnterEvent* event)
{
    // Samples dragged out of the files list are no images; and while an
    // export reads the disk, the devices are not scanned again.
    if (m_presenter->Exporting() || event->source() == m_filesBox) {
        event->ignore();
        return;
    }
    // One local file among the URLs is enough to accept the drag. Other drags go to QDialog's
    // handling.
    const QMimeData* data = event->mimeData();
    if (data != nullptr && data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile()) {
                event->acceptProposedAction();
                return;
            }
        }
    }
    QDialog::dragEnterEvent(event);
}

void CBrowserDlg::dropEvent(QDropEvent* event)
{
    if (m_presenter->Exporting() || event->source() == m_filesBox) {
        event->ignore();
        return;
    }
    QStringList paths;
    if (const QMimeData* data = event->mimeData()) {
        // Only local files are collected. If none are found, the drop goes to QDialog unhandled.
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile())
                paths.push_back(url.toLocalFile());
        }
    }
    if (paths.isEmpty()) {
        QDialog::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    OpenImages(paths);
}
