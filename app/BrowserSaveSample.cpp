// Save sample's chooser: the path the presenter writes the selected sample,
// or its stereo pair, to, and whether with its loops; and the question
// before a file is replaced.
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>
#include <string>

#include "app/BrowserDlg.h"

namespace {

// The chooser's file types; the plain one leaves out the sampler chunk.
const QString kWaveWithLoops = QStringLiteral("Wave files with root note and loops (*.wav)");
const QString kPlainWave = QStringLiteral("Plain wave files (*.wav)");
const QString kAllFiles = QStringLiteral("All Files (*)");

}  // namespace

std::optional<SaveAnswer> CBrowserDlg::AskSavePath(const std::string& proposal)
{
    QString chosen;
    bool withLoops = true;
    if (!AskForSavePath(proposal, chosen, withLoops))
        return std::nullopt;
    // The path as the file system spells it; the message shows it so too.
    return SaveAnswer{QFile::encodeName(chosen).toStdString(), withLoops};
}

bool CBrowserDlg::AskReplace(const std::string& path)
{
    const QString name = QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).fileName();
    QMessageBox question(QMessageBox::Question, QStringLiteral("Save sample"),
                         QStringLiteral("\"%1\" already exists. Replace it?").arg(name),
                         QMessageBox::Yes | QMessageBox::No, this);
    question.setDefaultButton(QMessageBox::No);
    return question.exec() == QMessageBox::Yes;
}

bool CBrowserDlg::AskForSavePath(const std::string& proposal, QString& path, bool& withLoops)
{
    // Qt's own dialog, so it looks and behaves the same on every desktop and
    // offscreen. It starts in the folder saved to last in this run, at first
    // in the working directory, with the default title.
    QFileDialog dialog(this);
    if (!m_saveFolder.isEmpty())
        dialog.setDirectory(m_saveFolder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The presenter asks before a file is replaced.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The filters show by their descriptions alone.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("wav"));
    dialog.setNameFilters({kWaveWithLoops, kPlainWave, kAllFiles});
    dialog.selectFile(
        QString::fromLatin1(proposal.data(), static_cast<qsizetype>(proposal.size())));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return false;
    path = files.first();
    withLoops = dialog.selectedNameFilter() != kPlainWave;
    m_saveFolder = QFileInfo(path).absolutePath();
    return true;
}
