// Save sample's chooser: the path the presenter writes the selected sample,
// or its stereo pair, to.
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>
#include <string>

#include "app/BrowserDlg.h"

std::optional<std::string> CBrowserDlg::AskSavePath(const std::string& proposal)
{
    QString chosen;
    if (!AskForSavePath(proposal, chosen))
        return std::nullopt;
    // The path as the file system spells it; the message shows it so too.
    return QFile::encodeName(chosen).toStdString();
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
