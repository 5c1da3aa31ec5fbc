// Disk images opened from the window: by "Open image...", from the recently
// opened list and by dropping files on the window. The provider stays the only
// way to a device: it is given the new image list and scans again.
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
#include <cstdlib>
#include <filesystem>
#include <map>

#include "app/BrowserDlg.h"
#include "app/ImagePaths.h"
#include "app/ListBox.h"
#include "app/WaveformStrip.h"
#include "platform/ProviderImages.h"
#include "sound/SoundLibrary.h"

namespace {

constexpr char kRecentKey[] = "images/recent";
constexpr int kRecentEntries = 8;
constexpr char kSelectDeviceEntry[] = ">> Select device <<";

// Lengths of the INQUIRY identifications, with room for the terminating zero.
constexpr int kVendorIdBytes = 8 + 1;
constexpr int kProductIdBytes = 16 + 1;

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

QString FromLocal(const std::string& text)
{
    return QFile::decodeName(QByteArray::fromStdString(text));
}

// What tells apart images of the same file name: their folder's name, or the
// whole folder where those are alike too. Empty for a name that is unique.
std::vector<std::string> Distinctions(const std::vector<std::string>& paths)
{
    std::map<std::string, int> names, folders;
    for (const std::string& path : paths) {
        const std::filesystem::path file(path);
        ++names[file.filename().string()];
        ++folders[file.filename().string() + '/' + file.parent_path().filename().string()];
    }
    std::vector<std::string> result;
    for (const std::string& path : paths) {
        const std::filesystem::path file(path);
        const std::string name = file.filename().string();
        if (names[name] < 2)
            result.emplace_back();
        else if (folders[name + '/' + file.parent_path().filename().string()] < 2)
            result.push_back(file.parent_path().filename().string());
        else
            result.push_back(file.parent_path().string());
    }
    return result;
}

}  // namespace

void CBrowserDlg::SetImageChooser(ImageChooser chooser)
{
    m_imageChooser = std::move(chooser);
}

void CBrowserDlg::FillDeviceList()
{
    m_deviceCombo->clear();
    m_deviceCombo->addItem(QString::fromLatin1(kSelectDeviceEntry), -1);
    const std::vector<std::string> distinctions = Distinctions(m_imagePaths);
    for (int i = 0; i < m_disk->GetDeviceCount(); ++i) {
        m_disk->SelectDevice(i);
        char vendor[kVendorIdBytes] = {};
        char product[kProductIdBytes] = {};
        if (!m_disk->GetVendorId(vendor) || !m_disk->GetProductId(product))
            continue;
        // The entry keeps its device's index, so a device whose
        // identification cannot be read shifts no other entry.
        QString entry = QString::fromLatin1(std::string(std::string(vendor) + product).c_str());
        const auto image = static_cast<size_t>(i);
        if (image < m_imagePaths.size() && !distinctions[image].empty())
            entry += QStringLiteral("  (") + FromLocal(distinctions[image]) + QStringLiteral(")");
        m_deviceCombo->addItem(entry, i);
        if (image < m_imagePaths.size()) {
            m_deviceCombo->setItemData(m_deviceCombo->count() - 1, FromLocal(m_imagePaths[image]),
                                       Qt::ToolTipRole);
        }
    }
    m_deviceCombo->setCurrentIndex(0);
}

void CBrowserDlg::RescanDevices()
{
    // The preview and everything read from the old devices go first.
    if (m_sample != nullptr) {
        FSOUND_Sample_Free(m_sample);
        m_sample = nullptr;
    }
    ClearInformation();
    ClearFiles();
    ClearVolumes();
    ClearPartitions();
    std::vector<std::string> refused;
    HandImageListToProvider(JoinImagePaths(m_imagePaths, refused));
    // The provider reads the list when it is loaded: the old disk object
    // unloads it, the new one loads it again and scans.
    m_disk.reset();
    m_disk = std::make_unique<CAkaiDisk>();
    FillDeviceList();
}

bool CBrowserDlg::OpenImages(const QStringList& paths)
{
    int firstDevice = -1;
    bool added = false;
    QStringList opened;
    std::string refusedPath;
    for (const QString& path : paths) {
        std::vector<std::string> refused;
        const std::string full = JoinImagePaths({QFile::encodeName(path).toStdString()}, refused);
        if (full.empty()) {
            if (refusedPath.empty() && !refused.empty())
                refusedPath = refused.front();
            continue;
        }
        opened.push_back(FromLocal(full));
        const auto known = std::find(m_imagePaths.begin(), m_imagePaths.end(), full);
        const auto index = static_cast<int>(known - m_imagePaths.begin());
        if (known == m_imagePaths.end()) {
            m_imagePaths.push_back(full);
            added = true;
        }
        if (firstDevice < 0)
            firstDevice = index;
    }
    if (firstDevice < 0) {
        m_message = refusedPath.empty() ? "No image was given"
                                        : "Cannot open \"" + refusedPath +
                                              "\": a path holding \":\" cannot be offered";
        PushTexts();
        return false;
    }
    if (added)
        RescanDevices();
    AddRecentImages(opened);

    const int entry = m_deviceCombo->findData(firstDevice);
    if (entry < 1 || !m_disk->IsAspiLoaded()) {
        m_message = "The device list does not hold \"" +
                    m_imagePaths[static_cast<size_t>(firstDevice)] + "\"";
        PushTexts();
        return false;
    }
    m_deviceCombo->setCurrentIndex(entry);
    OnSelchangeDevice();
    return true;
}

void CBrowserDlg::OnOpenImage()
{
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
    for (auto path = paths.crbegin(); path != paths.crend(); ++path) {
        recent.removeAll(*path);
        recent.prepend(*path);
    }
    while (recent.size() > kRecentEntries)
        recent.removeLast();
    QSettings settings(SettingsOrganization(), SettingsApplication());
    settings.setValue(kRecentKey, recent);
    UpdateRecentMenu();
}

void CBrowserDlg::UpdateRecentMenu()
{
    m_recentMenu->clear();
    const QStringList recent = RecentImages();
    if (recent.isEmpty()) {
        m_recentMenu->addAction(QStringLiteral("No recent images"))->setEnabled(false);
        return;
    }
    for (const QString& path : recent) {
        QAction* action = m_recentMenu->addAction(QFileInfo(path).fileName());
        action->setToolTip(path);
        action->setStatusTip(path);
        connect(action, &QAction::triggered, this, [this, path] { OpenImages({path}); });
    }
    m_recentMenu->setToolTipsVisible(true);
}

void CBrowserDlg::dragEnterEvent(QDragEnterEvent* event)
{
    // Samples dragged out of the files list are no images; and while an
    // export reads the disk, the devices are not scanned again.
    if (m_exporting || event->source() == m_filesBox) {
        event->ignore();
        return;
    }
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
    if (m_exporting || event->source() == m_filesBox) {
        event->ignore();
        return;
    }
    QStringList paths;
    if (const QMimeData* data = event->mimeData()) {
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
