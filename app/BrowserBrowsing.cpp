// Browsing: choosing a device, a partition, a volume or a file re-reads the
// levels below it through the disk object and shows them.
#include <QComboBox>
#include <cstdio>

#include "app/BrowserDlg.h"
#include "app/ListBox.h"
#include "disk/AkaiLayout.h"
#include "log/Log.h"

namespace {

constexpr char kNoDeviceText[] = "No device is selected";
constexpr char kOkText[] = "Ok";
constexpr char kUnknownType[] = "Unknown";
constexpr char kProgramPrefix[] = "[P] ";
constexpr char kNoVolumeText[] = "No volume in this partition";
constexpr char kNoKnownVolumeText[] = "No volume of a known type";

// A list entry's name, or nothing when the list is empty.
std::string NameOf(const char* name)
{
    return name != nullptr ? std::string(name) : std::string();
}

}  // namespace

void CBrowserDlg::OnSelchangeDevice()
{
    m_akaiType = kUnknownType;
    const int entry = m_deviceCombo->currentIndex();
    if (entry < 1) {
        m_message = kNoDeviceText;
        PushTexts();
        return;
    }
    const int device = m_deviceCombo->itemData(entry).toInt();
    if (m_disk->OpenDevice(device)) {
        if (FillLists(0) == 1) {
            m_partitionsBox->SetCurSel(0);
            m_volumesBox->SetCurSel(0);
            m_filesBox->SetCurSel(0);
        }
        // Without a volume of a known type this is no sampler disk: nothing
        // of it is shown, and the message says why.
        if (m_volumesBox->count() == 0 && m_disk->m_lastStatus == 0) {
            ClearInformation();
            ClearFiles();
            ClearVolumes();
            ClearPartitions();
        }
    }
    UpdateStatus(false);
    PushTexts();
}

void CBrowserDlg::OnReload()
{
    OnSelchangeDevice();
}

int CBrowserDlg::FillLists(int partitionIndex)
{
    ClearInformation();
    ClearFiles();
    ClearVolumes();
    ClearPartitions();
    PushTexts();
    if (!m_disk->IsAspiLoaded())
        return 0;

    if (m_disk->ReadPartitions() <= 0)
        return 1;
    for (int i = 0; m_disk->m_partitions.Select(i); ++i)
        m_partitionsBox->AddString(NameOf(m_disk->m_partitions.GetName()));
    if (!m_disk->m_partitions.Select(partitionIndex))
        return 0;

    if (FillVolumes() == 0)
        return 0;

    if (m_disk->ReadFiles() <= 0)
        return 1;
    if (FillFiles() == 0)
        return 0;

    if (m_disk->m_files.Select(0))
        ShowInformation();
    return 1;
}

int CBrowserDlg::FillVolumes()
{
    if (!m_disk->IsAspiLoaded())
        return 0;
    if (m_disk->ReadVolumes() <= 0) {
        if (m_disk->m_lastStatus == 0)
            m_volumeNote = kNoVolumeText;
        return 0;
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
        const int row = m_volumesBox->AddString(name);
        m_volumesBox->SetItemData(row, i);
        if (firstListed < 0) {
            firstListed = i;
            firstType = type;
        }
    }
    if (firstListed < 0) {
        m_volumeNote = std::string(kNoKnownVolumeText) + ": " + skipped;
        return 0;
    }
    m_volumeNote = skipped.empty() ? std::string() : std::string(kOkText) + "; " + skipped;
    if (!m_disk->m_volumes.Select(firstListed))
        return 0;
    m_akaiType = firstType == akai::kS1000Volume ? "S1000" : "S3000";
    return 1;
}

int CBrowserDlg::FillFiles()
{
    if (!m_disk->IsAspiLoaded())
        return 0;
    for (int i = 0; m_disk->m_files.Select(i); ++i) {
        const std::string name = NameOf(m_disk->m_files.GetName());
        m_filesBox->AddString(m_disk->m_files.IsSample() ? name : kProgramPrefix + name);
        // Handlers find the file of a row through this, not through the row.
        m_filesBox->SetItemData(i, i);
    }
    return 1;
}

void CBrowserDlg::OnSelchangePartitions()
{
    ClearInformation();
    ClearFiles();
    ClearVolumes();
    const int partition = m_partitionsBox->GetCurSel();
    if (m_disk->m_partitions.Select(partition) && FillVolumes() == 1) {
        m_volumesBox->SetCurSel(0);
        if (m_disk->ReadFiles() > 0 && FillFiles() == 1) {
            m_filesBox->SetCurSel(0);
            if (m_disk->m_files.Select(0))
                ShowInformation();
        }
    }
    UpdateStatus(false);
    PushTexts();
}

void CBrowserDlg::OnSelchangeVolumes()
{
    ClearInformation();
    ClearFiles();
    const int row = m_volumesBox->GetCurSel();
    if (row >= 0 && m_disk->m_volumes.Select(m_volumesBox->GetItemData(row)) &&
        m_disk->ReadFiles() > 0 && FillFiles() == 1) {
        m_filesBox->SetCurSel(0);
        if (m_disk->m_files.Select(0))
            ShowInformation();
    }
    UpdateStatus(true);
}

void CBrowserDlg::OnSelchangeFiles()
{
    ClearInformation();
    const int row = m_filesBox->GetCurSel();
    if (row < 0)
        return;
    if (m_disk->m_files.Select(m_filesBox->GetItemData(row)))
        ShowInformation();
    UpdateStatus(true);
}

void CBrowserDlg::UpdateStatus(bool push)
{
    if (!m_sampleFailure.empty()) {
        // Only the sample shown could not be read: the lists stay as they
        // are, so the person can go on browsing.
        m_message = m_sampleFailure;
    } else if (m_disk->m_lastStatus != 0) {
        // The last SCSI command failed: what the lists show cannot be trusted.
        char text[256];
        std::snprintf(text, sizeof text, "%s", m_disk->GetSenseText());
        m_message = text;
        ClearInformation();
        ClearFiles();
        ClearVolumes();
        ClearPartitions();
    } else if (!m_volumeNote.empty()) {
        m_message = m_volumeNote;
    } else {
        m_message = kOkText;
    }
    m_sampleFailure.clear();
    m_volumeNote.clear();
    if (push)
        PushTexts();
}
