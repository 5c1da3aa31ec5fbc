// A program in the window: its facts in the Information list, its key map
// where the waveform strip is, and a zone's sample played from the map.
#include "disk/AkaiDisk.h"
#include "disk/DiskTree.h"
#include "presenter/BrowserPresenter.h"
#include "presenter/ProgramInformation.h"

void CBrowserPresenter::ShowProgram(const akai::FileNode& file)
{
    // The program was read with the volume, each zone's sample found among
    // its files: nothing is read to show it.
    if (!file.program) {
        for (std::string& row : ProgramFailureRows(file.programFailure))
            m_model.information.push_back(std::move(row));
        const std::string unreadable = "cannot be read: ";
        if (file.programFailure.starts_with(unreadable))
            m_messageLine.SampleFailed(akai::Trimmed(file.name) + ": " +
                                       file.programFailure.substr(unreadable.size()));
        return;
    }
    for (std::string& row : ProgramFactRows(*file.program))
        m_model.information.push_back(std::move(row));
    m_keyMap = MakeKeyMap(*file.program, m_volume.files);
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
    PlayFile(*box.sample, box.label, box.pair ? PairHalf::AsPair : PairHalf::Alone);
    UpdateStatus(true);
}

void CBrowserPresenter::PlayFile(int file, const std::string& name, PairHalf half)
{
    // A zone that names one half of a pair plays that half, as its region
    // in the program's instrument does.
    std::string failure;
    m_sound = PreviewSoundOf(*m_disk, m_volume, file, failure, half);
    if (!m_sound) {
        m_preview.Stop();
        m_messageLine.SampleFailed(name + ": " + failure);
        return;
    }
    PlaySound(0);
}
