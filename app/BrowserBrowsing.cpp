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

// A list entry's name, or nothing when the list is empty.
std::string NameOf(const char* name)
{
    return name != nullptr ? std::string(name) : std::string();
}

void AddRow(CListBox* box, const std::string& text)
{
    if (box != nullptr)
        box->AddString(text);
}

void SelectRow(CListBox* box, int row)
{
    if (box != nullptr)
        box->SetCurSel(row);
}

int SelectedRow(const CListBox* box)
{
    return box != nullptr ? box->GetCurSel() : -1;
}

}  // namespace

void CBrowserDlg::OnSelchangeDevice()
{
    m_akaiType = kUnknownType;
    const int entry = m_deviceCombo != nullptr ? m_deviceCombo->currentIndex() : -1;
    if (entry < 1) {
        m_message = kNoDeviceText;
        PushTexts();
        return;
    }
    const int device = m_deviceCombo->itemData(entry).toInt();
    if (m_disk.OpenDevice(device) && FillLists(0) == 1) {
        SelectRow(m_partitionsBox, 0);
        SelectRow(m_volumesBox, 0);
        SelectRow(m_filesBox, 0);
        if (!m_disk.IsAkaiFormat()) {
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
    if (!m_disk.IsAspiLoaded())
        return 0;

    if (m_disk.ReadPartitions() <= 0)
        return 1;
    for (int i = 0; m_disk.m_partitions.Select(i); ++i)
        AddRow(m_partitionsBox, NameOf(m_disk.m_partitions.GetName()));
    if (!m_disk.m_partitions.Select(partitionIndex))
        return 0;

    if (m_disk.ReadVolumes() <= 0)
        return 1;
    if (FillVolumes() == 0)
        return 0;

    if (m_disk.ReadFiles() <= 0)
        return 1;
    if (FillFiles() == 0)
        return 0;

    if (m_disk.m_files.Select(0))
        ShowInformation();
    return 1;
}

int CBrowserDlg::FillVolumes()
{
    if (!m_disk.IsAspiLoaded())
        return 0;
    uint16_t type = 0;
    for (int i = 0; m_disk.m_volumes.Select(i); ++i) {
        type = m_disk.m_volumes.GetType();
        const std::string name = NameOf(m_disk.m_volumes.GetName());
        Log("nType: %d, %s", type, name.c_str());
        if (!akai::IsAcceptedVolumeType(type)) {
            // Not a sampler disk after all: what was listed goes again.
            ClearVolumes();
            ClearPartitions();
            return 0;
        }
        AddRow(m_volumesBox, name);
    }
    if (!m_disk.m_volumes.Select(0))
        return 0;
    m_akaiType = type == akai::kS1000Volume ? "S1000" : "S3000";
    return 1;
}

int CBrowserDlg::FillFiles()
{
    if (!m_disk.IsAspiLoaded())
        return 0;
    for (int i = 0; m_disk.m_files.Select(i); ++i) {
        const std::string name = NameOf(m_disk.m_files.GetName());
        AddRow(m_filesBox, m_disk.m_files.IsSample() ? name : kProgramPrefix + name);
        // Handlers find the file of a row through this, not through the row.
        if (m_filesBox != nullptr)
            m_filesBox->SetItemData(i, i);
    }
    return 1;
}

void CBrowserDlg::OnSelchangePartitions()
{
    ClearInformation();
    ClearFiles();
    ClearVolumes();
    const int partition = SelectedRow(m_partitionsBox);
    if (m_disk.m_partitions.Select(partition) && m_disk.ReadVolumes() > 0 && FillVolumes() == 1) {
        SelectRow(m_volumesBox, 0);
        if (m_disk.ReadFiles() > 0 && FillFiles() == 1) {
            SelectRow(m_filesBox, 0);
            if (m_disk.m_files.Select(0))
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
    const int volume = SelectedRow(m_volumesBox);
    if (m_disk.m_volumes.Select(volume) && m_disk.ReadFiles() > 0 && FillFiles() == 1) {
        SelectRow(m_filesBox, 0);
        if (m_disk.m_files.Select(0))
            ShowInformation();
    }
    UpdateStatus(true);
}

void CBrowserDlg::OnSelchangeFiles()
{
    ClearInformation();
    const int row = SelectedRow(m_filesBox);
    if (row < 0)
        return;
    if (m_disk.m_files.Select(m_filesBox->GetItemData(row)))
        ShowInformation();
    UpdateStatus(true);
}

void CBrowserDlg::UpdateStatus(bool push)
{
    if (m_disk.m_lastStatus != 0) {
        // The last SCSI command failed: what the lists show cannot be trusted.
        char text[256];
        std::snprintf(text, sizeof text, "%s", m_disk.GetSenseText());
        m_message = text;
        ClearInformation();
        ClearFiles();
        ClearVolumes();
        ClearPartitions();
    } else {
        m_message = kOkText;
    }
    if (push)
        PushTexts();
}
