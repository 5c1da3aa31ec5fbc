// Save sample: the selected sample, or the stereo pair it belongs to, written
// as a 16-bit PCM WAV file to a path the user chooses.
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <string>

#include "app/BrowserDlg.h"
#include "app/ListBox.h"

namespace {

constexpr char kNoSampleText[] = "No sample is selected for saving, please select sample";
// Both halves of a pair propose the same name: their "-L" or "-R" is left out.
constexpr size_t kProposedNameLength = 10;
// Stereo when the sample is half of a pair, else mono.
constexpr int kPairChannels = 2;

}  // namespace

void CBrowserDlg::OnSaveSample()
{
    const int row = m_filesBox->GetCurSel();
    if (row < 0)
        return;
    m_disk->m_files.Select(m_filesBox->GetItemData(row));
    if (!m_disk->m_files.IsSample()) {
        m_message = kNoSampleText;
        PushTexts();
        return;
    }

    const char* name = m_disk->m_files.GetName();
    std::string proposal = name != nullptr ? name : "";
    if (proposal.size() > kProposedNameLength)
        proposal.resize(kProposedNameLength);
    // Names are padded with blanks on the disk; a file name is not.
    proposal.erase(proposal.find_last_not_of(' ') + 1);

    QString chosen;
    if (!AskForSavePath(proposal, chosen))
        return;
    // The path as the file system spells it; the message shows it so too.
    const std::string path = QFile::encodeName(chosen).toStdString();
    m_message = "File \"" + path + "\" has";
    if (!m_disk->SaveSampleAsWave(path.c_str(), kPairChannels))
        m_message += " not";
    m_message += " been saved";
    PushTexts();
}

bool CBrowserDlg::AskForSavePath(const std::string& proposal, QString& path)
{
    // Qt's own dialog, so it looks and behaves the same on every desktop and
    // offscreen. It starts in the folder saved to last in this run, at first
    // in the working directory, with the default title.
    QFileDialog dialog(this);
    if (!m_saveFolder.isEmpty())
        dialog.setDirectory(m_saveFolder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The filters show by their descriptions alone.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("wav"));
    dialog.setNameFilters(
        {QStringLiteral("Wave files (.wav) (*.wav)"), QStringLiteral("All Files (*)")});
    dialog.selectFile(
        QString::fromLatin1(proposal.data(), static_cast<qsizetype>(proposal.size())));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return false;
    path = files.first();
    m_saveFolder = QFileInfo(path).absolutePath();
    return true;
}
