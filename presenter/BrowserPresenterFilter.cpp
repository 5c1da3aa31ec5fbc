// Finding and copying: the filter that narrows the files list by name as it
// is typed, and the texts Copy puts on the clipboard.
#include <algorithm>
#include <cctype>

#include "disk/DiskTree.h"
#include "presenter/BrowserPresenter.h"

namespace {

// The mark that a program's row begins with in the files list; NameOfRow strips it from such rows.
constexpr char kProgramPrefix[] = "[P] ";

std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A file's name as its row shows it, without the mark of a program.
std::string NameOfRow(const BrowserModel& model, size_t file)
{
    const std::string& row = model.files[file];
    // The literal's length without its terminating zero, here 4.
    const size_t prefix = sizeof kProgramPrefix - 1;
    // A file past the end of fileIsSample counts as no program, so its row is kept whole.
    const bool program = file < model.fileIsSample.size() && !model.fileIsSample[file];
    return program && row.compare(0, prefix, kProgramPrefix) == 0 ? row.substr(prefix) : row;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    // Lines are separated by newlines with none at the end; an empty list gives an empty text.
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace

void CBrowserPresenter::ShowFiles()
{
    m_model.shownFiles.clear();
    std::vector<std::string> rows;
    // Both sides are lowered, so the match ignores ASCII case: "pia" finds "GRAND PIANO". An empty
    // filter shows every file.
    const std::string wanted = Lowered(m_model.fileFilter);
    for (size_t file = 0; file < m_model.files.size(); ++file) {
        // The name is matched without the program mark, so typing "[p" does not find programs by
        // their mark.
        if (!wanted.empty() && Lowered(NameOfRow(m_model, file)).find(wanted) == std::string::npos)
            continue;
        // shownFiles holds indices into files, which ShowFileRows pairs with the rows.
        m_model.shownFiles.push_back(static_cast<int>(file));
        rows.push_back(m_model.files[file]);
    }
    m_view.ShowFileRows(rows, m_model.shownFiles);
}

void CBrowserPresenter::OnFilterChanged(const std::string& text)
{
    m_model.fileFilter = text;
    // ShowFiles runs first because isShown below reads the new shownFiles.
    ShowFiles();
    // The files still shown stay selected; the current one too, when it is.
    const std::vector<int>& shown = m_model.shownFiles;
    const auto isShown = [&shown](int file) {
        return std::find(shown.begin(), shown.end(), file) != shown.end();
    };
    // Files the filter hides leave the selection, so whatever reads selectedFiles later sees only
    // shown files.
    std::erase_if(m_model.selectedFiles, [&isShown](int file) { return !isShown(file); });
    if (m_model.fileRow >= 0 && isShown(m_model.fileRow))
        m_view.SelectRow(BrowserList::Files, m_model.fileRow);
}

std::string CBrowserPresenter::SelectedNames(const FileSelection& files) const
{
    std::vector<std::string> names;
    for (const int file : files.rows) {
        if (file >= 0 && static_cast<size_t>(file) < m_model.files.size())
            names.push_back(akai::Trimmed(NameOfRow(m_model, static_cast<size_t>(file))));
    }
    return Joined(names);
}

std::string CBrowserPresenter::InformationText() const
{
    return Joined(m_model.information);
}

std::string CBrowserPresenter::CopyText(BrowserList list, const FileSelection& files) const
{
    // A row out of range, such as -1 for none, gives an empty text.
    const auto rowOf = [](const std::vector<std::string>& rows, int row) {
        return row >= 0 && static_cast<size_t>(row) < rows.size() ? rows[static_cast<size_t>(row)]
                                                                  : std::string();
    };
    switch (list) {
    case BrowserList::Partitions:
        return rowOf(m_model.partitions, m_model.partition);
    case BrowserList::Volumes:
        return rowOf(m_model.volumes, m_model.volumeRow);
    case BrowserList::Information:
        return InformationText();
    case BrowserList::Files:
        break;
    }
    // The files list copies the names of the rows in the given selection.
    return SelectedNames(files);
}
