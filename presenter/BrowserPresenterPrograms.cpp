// A program in the window: its facts in the Information list, its key map
// where the waveform strip is, and a zone's sample played from the map.
#include "disk/AkaiDisk.h"
#include "disk/DiskTree.h"
#include "presenter/BrowserPresenter.h"
#include "presenter/ProgramInformation.h"

void CBrowserPresenter::ShowProgram(const std::string& name)
{
    const int current = m_disk->m_files.GetIndex();
    // The zones find their samples, and their pairs, among the files the
    // list already holds; only the program file itself is read.
    const std::vector<akai::FileNode> files = akai::ListedFiles(*m_disk);
    m_disk->m_files.Select(current);
    akai::ProgramFacts program;
    std::string failure;
    if (!akai::ReadProgram(*m_disk, files, program, failure)) {
        for (std::string& row : ProgramFailureRows(failure))
            m_model.information.push_back(std::move(row));
        if (m_disk->m_lastStatus != 0)
            m_messageLine.SampleFailed(akai::Trimmed(name) + ": " + m_disk->GetSenseText());
        return;
    }
    for (std::string& row : ProgramFactRows(program))
        m_model.information.push_back(std::move(row));
    m_keyMap = MakeKeyMap(program, files);
    m_view.ShowKeyMap(m_keyMap);
}

void CBrowserPresenter::OnKeyMapClicked(KeyMapPoint point)
{
    const std::optional<size_t> hit = BoxAt(m_keyMap, point);
    if (!hit)
        return;
    const KeyMapBox& box = m_keyMap.boxes[*hit];
    if (!box.sample) {
        SetMessage("\"" + box.label + "\" is not in this volume");
        return;
    }
    PlayFile(*box.sample, box.label);
    UpdateStatus(true);
}

void CBrowserPresenter::PlayFile(int file, const std::string& name)
{
    // The preview plays the disk's current file, and a half of a pair as the
    // pair; the cursor goes back to the row shown afterwards.
    const int current = m_disk->m_files.GetIndex();
    if (m_disk->m_files.Select(file) && m_disk->m_files.IsSample()) {
        m_preview.Play(*m_disk);
        if (m_disk->m_lastStatus != 0)
            m_messageLine.SampleFailed(name + ": " + m_disk->GetSenseText());
    }
    m_disk->m_files.Select(current);
}
