// Browsing: choosing a device, a partition, a volume or a file reads the
// levels below it through the disk object; the Information rows, the preview
// and its waveform follow the file; the message line says how it ended.
#include "presenter/BrowserPresenter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "disk/AkaiDisk.h"
#include "disk/AkaiLayout.h"
#include "disk/DiskTree.h"
#include "disk/SampleFileWave.h"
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
constexpr char kNotADiskText[] = "not an Akai disk: no volume of a known type";
constexpr char kNoSampleText[] = "No sample is selected for saving, please select sample";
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
    m_preview.Stop();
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

namespace {

// The row that shows name again: the former row when it still does (two
// entries may share a name), else the first that does; -1 when none does.
int RowNamed(const std::vector<std::string>& rows, const std::string& name, int formerRow)
{
    if (name.empty())
        return -1;
    if (formerRow >= 0 && static_cast<size_t>(formerRow) < rows.size() &&
        rows[static_cast<size_t>(formerRow)] == name)
        return formerRow;
    const auto found = std::find(rows.begin(), rows.end(), name);
    return found != rows.end() ? static_cast<int>(found - rows.begin()) : -1;
}

// The text of a row, or empty for none.
std::string RowText(const std::vector<std::string>& rows, int row)
{
    return row >= 0 && static_cast<size_t>(row) < rows.size() ? rows[static_cast<size_t>(row)]
                                                              : std::string();
}

}  // namespace

void CBrowserPresenter::OnReload(int entry)
{
    // The place is kept by name: after a disk changed, the same rows may
    // name other entries.
    const std::string partition = RowText(m_model.partitions, m_model.partition);
    const std::string volume = RowText(m_model.volumes, m_model.volumeRow);
    const std::string file = RowText(m_model.files, m_model.fileRow);
    const int formerPartition = m_model.partition;
    const int formerVolume = m_model.volumeRow;
    const int formerFile = m_model.fileRow;

    OnDeviceChosen(entry);

    const int partitionRow = RowNamed(m_model.partitions, partition, formerPartition);
    if (partitionRow >= 0 && partitionRow != m_model.partition) {
        Select(BrowserList::Partitions, partitionRow);
        OnPartitionSelected(partitionRow);
    }
    const int volumeRow = partitionRow >= 0 ? RowNamed(m_model.volumes, volume, formerVolume) : -1;
    if (volumeRow >= 0 && volumeRow != m_model.volumeRow) {
        Select(BrowserList::Volumes, volumeRow);
        OnVolumeSelected(volumeRow);
    }
    const int fileRow = volumeRow >= 0 ? RowNamed(m_model.files, file, formerFile) : -1;
    if (fileRow >= 0 && fileRow != m_model.fileRow) {
        Select(BrowserList::Files, fileRow);
        OnFileSelected(FileSelection{fileRow, {fileRow}});
    }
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

    if (!FillFiles(m_model.volumeIndices.front()))
        return true;
    ShowInformation(0);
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
    std::vector<std::string> skippedLines;
    m_volumeEntries.clear();
    for (int i = 0; m_disk->m_volumes.Select(i); ++i) {
        const uint16_t type = m_disk->m_volumes.GetType();
        const std::string name = NameOf(m_disk->m_volumes.GetName());
        akai::VolumeNode entry;
        entry.index = i;
        entry.name = name;
        entry.type = type;
        m_volumeEntries.push_back(std::move(entry));
        Log("nType: %d, %s", type, name.c_str());
        if (!akai::IsAcceptedVolumeType(type)) {
            skippedLines.push_back("volume " + std::to_string(i + 1) + " has type " +
                                   std::to_string(type) + ": skipped");
            skipped += (skipped.empty() ? "" : "; ") + skippedLines.back();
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
        // No sampler wrote this: the message says so plainly, and which
        // entries were found is there for whoever wants it, a line each, as
        // many as a tooltip can show.
        constexpr size_t kDetailLines = 12;
        std::string detail;
        for (size_t line = 0; line < skippedLines.size() && line < kDetailLines; ++line)
            detail += (line == 0 ? "" : "\n") + skippedLines[line];
        if (skippedLines.size() > kDetailLines)
            detail += "\nand " + std::to_string(skippedLines.size() - kDetailLines) + " more";
        m_messageLine.VolumeNote(kNotADiskText, detail);
        return false;
    }
    m_messageLine.VolumeNote(skipped.empty() ? std::string()
                                             : std::string(kOkText) + "; " + skipped);
    if (!m_disk->m_volumes.Select(firstListed))
        return false;
    m_model.akaiType = akai::VolumeFamily(firstType);
    return true;
}

bool CBrowserPresenter::FillFiles(int volume)
{
    m_volume = akai::VolumeNode{};
    if (!m_disk->IsAspiLoaded())
        return false;
    // One reading of the volume gives every row and every sample's header
    // facts: selecting a file later reads nothing but its sound. A header
    // that cannot be read fails its own file, not the volume.
    m_lastRead = akai::ReadCurrentVolume(*m_disk, volume, true, m_volume);
    if (!m_lastRead->IsDone() || m_volume.files.empty())
        return false;
    for (const akai::FileNode& file : m_volume.files) {
        m_model.files.push_back(file.isSample ? file.name : kProgramPrefix + file.name);
        m_model.fileIsSample.push_back(file.isSample);
    }
    Show(BrowserList::Files);
    return true;
}

void CBrowserPresenter::OnPartitionSelected(int row)
{
    m_preview.Stop();
    ClearInformation();
    ClearFiles();
    ClearVolumes();
    m_model.partition = row;
    if (m_disk->m_partitions.Select(row) && FillVolumes()) {
        Select(BrowserList::Volumes, 0);
        if (FillFiles(m_model.Volume())) {
            Select(BrowserList::Files, 0);
            ShowInformation(0);
        }
    }
    UpdateStatus(false);
    PushTexts();
}

void CBrowserPresenter::OnVolumeSelected(int row)
{
    m_preview.Stop();
    ClearInformation();
    ClearFiles();
    m_model.volumeRow = row;
    const int volume = m_model.Volume();
    // The disk model is put on the partition shown first: an export may have
    // read other partitions since.
    if (volume >= 0 && m_disk->m_partitions.Select(m_model.partition) &&
        m_disk->ReadVolumes() > volume && m_disk->m_volumes.Select(volume) && FillFiles(volume)) {
        Select(BrowserList::Files, 0);
        ShowInformation(0);
    }
    UpdateStatus(true);
}

void CBrowserPresenter::OnFileSelected(const FileSelection& files)
{
    ClearInformation();
    TakeFileSelection(files);
    if (files.current < 0)
        return;
    ShowInformation(files.current);
    // Nothing but the sample's sound was read.
    m_lastRead = akai::Outcome::Done();
    UpdateStatus(true);
}

void CBrowserPresenter::ShowInformation(int row)
{
    m_sound.reset();
    const akai::FileNode* file = akai::FindFile(m_volume, row);
    if (file == nullptr) {
        m_preview.Stop();
        return;
    }
    const std::string& name = file->name;
    if (!file->isSample) {
        // Sound follows the selection: a program has none.
        m_preview.Stop();
        m_model.information = ProgramRows(name);
        ShowProgram(*file);
        Show(BrowserList::Information);
        return;
    }

    m_model.information = SampleHeadingRows();
    if (!file->header) {
        m_preview.Stop();
        Show(BrowserList::Information);
        m_messageLine.SampleFailed(akai::Trimmed(name) + ": " + file->headerFailure);
        return;
    }
    for (std::string& row : SampleRows(name, file->pair.has_value(), *file->header))
        m_model.information.push_back(std::move(row));
    Show(BrowserList::Information);

    std::string failure;
    m_sound = PreviewSoundOf(*m_disk, m_volume, row, failure);
    if (!m_sound) {
        m_preview.Stop();
        m_messageLine.SampleFailed(akai::Trimmed(name) + ": " + failure);
        return;
    }
    if (!PlaySound(0))
        return;
    ShowWaveform();
}

bool CBrowserPresenter::PlaySound(uint32_t from)
{
    if (!m_sound)
        return false;
    m_sound->from = from;
    const akai::Outcome played = m_preview.Play(*m_sound);
    if (!played.IsDone()) {
        m_messageLine.SampleFailed(akai::Trimmed(m_sound->name) + ": " + played.Message());
        return false;
    }
    return true;
}

void CBrowserPresenter::ShowWaveform()
{
    // The preview has just read the sample, or both halves of its pair, into
    // its sound; the strip shows those frames, so nothing is read twice.
    const WaveformSource source = m_preview.Frames();
    m_view.ShowWaveform(source);
    // The pair's loops are the left half's, as its export keeps them.
    m_view.ShowLoopMarks(m_sound ? LoopMarks(m_sound->loops, m_sound->frames)
                                 : std::vector<uint32_t>{});
}

void CBrowserPresenter::OnPlayStop(const FileSelection& files)
{
    TakeFileSelection(files);
    // Stopping lets go of the preview; the sample is made anew to play.
    if (m_preview.IsPlaying()) {
        m_preview.Stop();
        return;
    }
    std::string failure;
    if (m_model.fileRow < 0 ||
        !(m_sound = PreviewSoundOf(*m_disk, m_volume, m_model.fileRow, failure)))
        return;
    PlaySound(0);
    // Nothing but the sample's sound was read.
    m_lastRead = akai::Outcome::Done();
    UpdateStatus(true);
}

void CBrowserPresenter::OnStop()
{
    m_preview.Stop();
}

void CBrowserPresenter::OnPlayFrom(double fraction)
{
    const size_t frames = m_sound ? m_sound->frames : 0;
    if (!m_sound || frames == 0 || !std::isfinite(fraction))
        return;
    const double clamped = std::clamp(fraction, 0.0, 1.0);
    const auto frame =
        std::min(static_cast<size_t>(clamped * static_cast<double>(frames)), frames - 1);
    PlaySound(static_cast<uint32_t>(frame));
    m_lastRead = akai::Outcome::Done();
    UpdateStatus(true);
}

std::optional<double> CBrowserPresenter::Playhead()
{
    const size_t frames = m_sound ? m_sound->frames : 0;
    const std::optional<uint32_t> position = m_preview.Position();
    if (!position || frames == 0)
        return std::nullopt;
    return std::min(1.0, static_cast<double>(*position) / static_cast<double>(frames));
}

void CBrowserPresenter::OnSaveSample(const FileSelection& files)
{
    TakeFileSelection(files);
    const akai::FileNode* file = akai::FindFile(m_volume, m_model.fileRow);
    if (file == nullptr)
        return;
    if (!file->isSample) {
        SetMessage(kNoSampleText);
        return;
    }
    const std::optional<SaveAnswer> answer =
        m_view.AskSavePath(SaveNameProposal(file->name, file->pair.has_value()));
    if (!answer)
        return;
    // A file already there is replaced only when the person agrees.
    const std::string& path = answer->path;
    std::error_code error;
    if (std::filesystem::exists(path, error) && !m_view.AskReplace(path))
        return;
    // A pair's half is saved as one stereo file of both halves, read from
    // where the volume's reading found them.
    std::string failure;
    const std::optional<PreviewSound> sound =
        PreviewSoundOf(*m_disk, m_volume, m_model.fileRow, failure);
    const CAkaiDisk::WaveForm form =
        answer->withLoops ? CAkaiDisk::WaveForm::WithSamplerChunk : CAkaiDisk::WaveForm::Plain;
    bool saved = false;
    if (sound) {
        std::vector<uint8_t> buffers[2];
        CSampleFileReader left(*m_disk, sound->files.front().location, buffers[0]);
        std::optional<CSampleFileReader> right;
        if (sound->files.size() == 2)
            right.emplace(*m_disk, sound->files.back().location, buffers[1]);
        saved = left.Start() && (!right || right->Start()) &&
                WriteSampleFileWave(path.c_str(), left, right ? &*right : nullptr, form,
                                    FileRiffFiles()) != 0;
    }
    SetMessage("File \"" + path + "\" has" + (saved ? "" : " not") + " been saved");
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
    const akai::Outcome last = m_lastRead.value_or(akai::Outcome::OfLastCommand(*m_disk));
    m_lastRead.reset();
    m_model.message = m_messageLine.Settle(last, clearLists, m_model.messageDetail);
    // A failed command: what the lists show cannot be trusted.
    if (clearLists)
        ClearAll();
    if (push)
        PushTexts();
}

void CBrowserPresenter::PushTexts()
{
    m_view.ShowTexts(m_model.message, m_model.messageDetail, m_model.akaiType);
}

void CBrowserPresenter::SetMessage(std::string message)
{
    m_model.message = std::move(message);
    m_model.messageDetail.clear();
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
        ShowFiles();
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
    m_volume = akai::VolumeNode{};
    m_sound.reset();
    m_model.fileFilter.clear();
    m_view.ShowFileFilter({});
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
