// Browsing: choosing a device, a partition, a volume or a file reads the
// levels below it through the disk object; the Information rows, the preview
// and its waveform follow the file; the message line says how it ended.
#include "presenter/BrowserPresenter.h"

#include "disk/AkaiDisk.h"
#include "disk/AkaiLayout.h"
#include "disk/DiskTree.h"
#include "log/Log.h"
#include "presenter/FileInformation.h"
#include "res/ResourceIds.h"

namespace {

constexpr char kNoAspiText[] = "Aspi driver not found, please install aspi driver";
constexpr char kNoDeviceText[] = "No device is selected";
constexpr char kOkText[] = "Ok";
constexpr char kUnknownType[] = "Unknown";
constexpr char kProgramPrefix[] = "[P] ";
constexpr char kNoVolumeText[] = "No volume in this partition";
constexpr char kNoKnownVolumeText[] = "No volume of a known type";
constexpr char kNoSampleText[] = "No sample is selected for saving, please select sample";
// Save sample writes a pair's half as one stereo file of both halves.
constexpr int kPairChannels = 2;
// Commands keep their low four bits free for the system's own use.
constexpr int kCommandMask = 0xFFF0;

// A list entry's name, or nothing when the list is empty.
std::string NameOf(const char* name)
{
    return name != nullptr ? std::string(name) : std::string();
}

}  // namespace

CBrowserPresenter::CBrowserPresenter(BrowserView& view, PreviewPort& preview, ImageListPort& images,
                                     std::vector<std::string> imagePaths)
    : m_view(view),
      m_preview(preview),
      m_images(images),
      m_imagePaths(std::move(imagePaths)),
      m_disk(std::make_unique<CAkaiDisk>())
{
}

CBrowserPresenter::~CBrowserPresenter()
{
    // The preview goes before the disk object; its sound stops with it.
    m_preview.Stop();
}

void CBrowserPresenter::Start()
{
    PushTexts();
    if (!m_disk->IsAspiLoaded()) {
        SetMessage(kNoAspiText);
        return;
    }
    FillDeviceList();
    UpdateStatus(true);
}

void CBrowserPresenter::OnDeviceChosen(int entry)
{
    m_model.akaiType = kUnknownType;
    if (entry < 1 || static_cast<size_t>(entry) >= m_model.devices.size()) {
        SetMessage(kNoDeviceText);
        return;
    }
    m_diskName = ExportDiskName(m_model.devices[static_cast<size_t>(entry)]);
    if (m_disk->OpenDevice(m_model.devices[static_cast<size_t>(entry)].device)) {
        if (FillLists(0)) {
            Select(BrowserList::Partitions, 0);
            Select(BrowserList::Volumes, 0);
            Select(BrowserList::Files, 0);
        }
        // Without a volume of a known type this is no sampler disk: nothing
        // of it is shown, and the message says why.
        if (m_model.volumes.empty() && m_disk->m_lastStatus == 0)
            ClearAll();
    }
    UpdateStatus(false);
    PushTexts();
}

void CBrowserPresenter::OnReload(int entry)
{
    OnDeviceChosen(entry);
}

bool CBrowserPresenter::FillLists(int partition)
{
    ClearAll();
    PushTexts();
    if (!m_disk->IsAspiLoaded())
        return false;

    if (m_disk->ReadPartitions() <= 0)
        return true;
    for (int i = 0; m_disk->m_partitions.Select(i); ++i)
        m_model.partitions.push_back(NameOf(m_disk->m_partitions.GetName()));
    Show(BrowserList::Partitions);
    if (!m_disk->m_partitions.Select(partition))
        return false;

    if (!FillVolumes())
        return false;

    if (m_disk->ReadFiles() <= 0)
        return true;
    if (!FillFiles())
        return false;

    if (m_disk->m_files.Select(0))
        ShowInformation();
    return true;
}

bool CBrowserPresenter::FillVolumes()
{
    if (!m_disk->IsAspiLoaded())
        return false;
    if (m_disk->ReadVolumes() <= 0) {
        if (m_disk->m_lastStatus == 0)
            m_messageLine.VolumeNote(kNoVolumeText);
        return false;
    }
    // Only volumes of the types the samplers write are listed; any other
    // entry is named in the message, so a disk never looks empty while the
    // message says all is well. Each row keeps its volume's index.
    int firstListed = -1;
    uint16_t firstType = 0;
    std::string skipped;
    for (int i = 0; m_disk->m_volumes.Select(i); ++i) {
        const uint16_t type = m_disk->m_volumes.GetType();
        const std::string name = NameOf(m_disk->m_volumes.GetName());
        Log("nType: %d, %s", type, name.c_str());
        if (!akai::IsAcceptedVolumeType(type)) {
            skipped += (skipped.empty() ? "" : "; ") + std::string("volume ") +
                       std::to_string(i + 1) + " has type " + std::to_string(type) + ": skipped";
            continue;
        }
        m_model.volumes.push_back(name);
        m_model.volumeIndices.push_back(i);
        if (firstListed < 0) {
            firstListed = i;
            firstType = type;
        }
    }
    Show(BrowserList::Volumes);
    if (firstListed < 0) {
        m_messageLine.VolumeNote(std::string(kNoKnownVolumeText) + ": " + skipped);
        return false;
    }
    m_messageLine.VolumeNote(skipped.empty() ? std::string()
                                             : std::string(kOkText) + "; " + skipped);
    if (!m_disk->m_volumes.Select(firstListed))
        return false;
    m_model.akaiType = akai::VolumeFamily(firstType);
    return true;
}

bool CBrowserPresenter::FillFiles()
{
    if (!m_disk->IsAspiLoaded())
        return false;
    for (int i = 0; m_disk->m_files.Select(i); ++i) {
        const std::string name = NameOf(m_disk->m_files.GetName());
        const bool sample = m_disk->m_files.IsSample() != 0;
        m_model.files.push_back(sample ? name : kProgramPrefix + name);
        m_model.fileIsSample.push_back(sample);
    }
    Show(BrowserList::Files);
    return true;
}

void CBrowserPresenter::OnPartitionSelected(int row)
{
    ClearInformation();
    ClearFiles();
    ClearVolumes();
    m_model.partition = row;
    if (m_disk->m_partitions.Select(row) && FillVolumes()) {
        Select(BrowserList::Volumes, 0);
        if (m_disk->ReadFiles() > 0 && FillFiles()) {
            Select(BrowserList::Files, 0);
            if (m_disk->m_files.Select(0))
                ShowInformation();
        }
    }
    UpdateStatus(false);
    PushTexts();
}

void CBrowserPresenter::OnVolumeSelected(int row)
{
    ClearInformation();
    ClearFiles();
    m_model.volumeRow = row;
    const int volume = m_model.Volume();
    if (volume >= 0 && m_disk->m_volumes.Select(volume) && m_disk->ReadFiles() > 0 && FillFiles()) {
        Select(BrowserList::Files, 0);
        if (m_disk->m_files.Select(0))
            ShowInformation();
    }
    UpdateStatus(true);
}

void CBrowserPresenter::OnFileSelected(const FileSelection& files)
{
    ClearInformation();
    TakeFileSelection(files);
    if (files.current < 0)
        return;
    if (m_disk->m_files.Select(files.current))
        ShowInformation();
    UpdateStatus(true);
}

void CBrowserPresenter::ShowInformation()
{
    if (!m_disk->IsAspiLoaded())
        return;
    const std::string name = NameOf(m_disk->m_files.GetName());
    if (!m_disk->m_files.IsSample()) {
        m_model.information = ProgramRows(name);
        ShowProgram(name);
        Show(BrowserList::Information);
        return;
    }

    m_model.information = SampleHeadingRows();
    SampleHeader header{};
    if (!m_disk->ReadSampleHeader(&header)) {
        Show(BrowserList::Information);
        if (m_disk->m_lastStatus != 0)
            m_messageLine.SampleFailed(akai::Trimmed(name) + ": " + m_disk->GetSenseText());
        return;
    }
    for (std::string& row : SampleRows(name, m_disk->IsStereoSample() != 0, header))
        m_model.information.push_back(std::move(row));
    Show(BrowserList::Information);

    m_preview.Play(*m_disk);
    if (m_disk->m_lastStatus != 0) {
        m_messageLine.SampleFailed(akai::Trimmed(name) + ": " + m_disk->GetSenseText());
        return;
    }
    ShowWaveform();
    ShowLoopMarks(header);
}

void CBrowserPresenter::ShowLoopMarks(const SampleHeader& header)
{
    SampleHeader source = header;
    const int row = m_model.fileRow;
    if (m_disk->IsStereoSample() && row >= 0) {
        // The pair's loops are the left half's, as its export keeps them. A
        // left half that cannot be read leaves the strip without marks
        // rather than the window with a failure the preview did not have.
        SampleHeader left{};
        const int status = m_disk->m_lastStatus;
        const bool read = m_disk->SelectLeftChannel() && m_disk->ReadSampleHeader(&left);
        source = read ? left : SampleHeader{};
        m_disk->m_lastStatus = status;
        m_disk->m_files.Select(row);
    }
    m_view.ShowLoopMarks(LoopMarks(source));
}

void CBrowserPresenter::ShowWaveform()
{
    // The preview has just read the sample, or both halves of its pair, into
    // its sound; the strip shows those frames, so nothing is read twice.
    m_view.ShowWaveform(m_preview.Frames());
}

void CBrowserPresenter::OnPlayStop(const FileSelection& files)
{
    TakeFileSelection(files);
    // Stopping lets go of the preview; the sample is made anew to play.
    if (m_preview.IsPlaying()) {
        m_preview.Stop();
        return;
    }
    const int row = m_model.fileRow;
    if (row < 0 || !m_disk->m_files.Select(row) || !m_disk->m_files.IsSample())
        return;
    m_preview.Play(*m_disk);
}

void CBrowserPresenter::OnSaveSample(const FileSelection& files)
{
    TakeFileSelection(files);
    const int row = m_model.fileRow;
    if (row < 0)
        return;
    m_disk->m_files.Select(row);
    if (!m_disk->m_files.IsSample()) {
        SetMessage(kNoSampleText);
        return;
    }
    const std::optional<std::string> path =
        m_view.AskSavePath(SaveNameProposal(NameOf(m_disk->m_files.GetName())));
    if (!path)
        return;
    const bool saved = m_disk->SaveSampleAsWave(path->c_str(), kPairChannels) != 0;
    SetMessage("File \"" + *path + "\" has" + (saved ? "" : " not") + " been saved");
}

void CBrowserPresenter::OnSysCommand(int id)
{
    switch (id & kCommandMask) {
    case IDM_ABOUTBOX:
        m_view.ShowAbout();
        break;
    case SC_MINIMIZE:
        m_view.Minimize();
        break;
    case SC_CLOSE:
        m_view.Close();
        break;
    default:
        break;
    }
}

void CBrowserPresenter::UpdateStatus(bool push)
{
    bool clearLists = false;
    m_model.message = m_messageLine.Settle(akai::Outcome::OfLastCommand(*m_disk), clearLists);
    // A failed command: what the lists show cannot be trusted.
    if (clearLists)
        ClearAll();
    if (push)
        PushTexts();
}

void CBrowserPresenter::PushTexts()
{
    m_view.ShowTexts(m_model.message, m_model.akaiType);
}

void CBrowserPresenter::SetMessage(std::string message)
{
    m_model.message = std::move(message);
    PushTexts();
}

void CBrowserPresenter::Show(BrowserList list)
{
    switch (list) {
    case BrowserList::Partitions:
        m_view.ShowRows(list, m_model.partitions);
        break;
    case BrowserList::Volumes:
        m_view.ShowRows(list, m_model.volumes);
        break;
    case BrowserList::Files:
        m_view.ShowRows(list, m_model.files);
        break;
    case BrowserList::Information:
        m_view.ShowRows(list, m_model.information);
        break;
    }
}

void CBrowserPresenter::Select(BrowserList list, int row)
{
    const auto within = [row](size_t count) {
        return row >= 0 && static_cast<size_t>(row) < count ? row : -1;
    };
    switch (list) {
    case BrowserList::Partitions:
        m_model.partition = within(m_model.partitions.size());
        break;
    case BrowserList::Volumes:
        m_model.volumeRow = within(m_model.volumes.size());
        break;
    case BrowserList::Files:
        m_model.fileRow = within(m_model.files.size());
        m_model.selectedFiles.clear();
        if (m_model.fileRow >= 0)
            m_model.selectedFiles.push_back(m_model.fileRow);
        break;
    case BrowserList::Information:
        break;
    }
    m_view.SelectRow(list, row);
}

void CBrowserPresenter::TakeFileSelection(const FileSelection& files)
{
    m_model.fileRow = files.current;
    m_model.selectedFiles = files.rows;
}

void CBrowserPresenter::ClearPartitions()
{
    m_model.partitions.clear();
    m_model.partition = -1;
    Show(BrowserList::Partitions);
}

void CBrowserPresenter::ClearVolumes()
{
    m_model.volumes.clear();
    m_model.volumeIndices.clear();
    m_model.volumeRow = -1;
    Show(BrowserList::Volumes);
}

void CBrowserPresenter::ClearFiles()
{
    m_model.files.clear();
    m_model.fileIsSample.clear();
    m_model.fileRow = -1;
    m_model.selectedFiles.clear();
    Show(BrowserList::Files);
}

void CBrowserPresenter::ClearInformation()
{
    m_model.information.clear();
    Show(BrowserList::Information);
    m_view.ShowWaveform(WaveformSource{});
    m_keyMap = {};
    m_view.ShowKeyMap(m_keyMap);
}

void CBrowserPresenter::ClearAll()
{
    ClearInformation();
    ClearFiles();
    ClearVolumes();
    ClearPartitions();
}
