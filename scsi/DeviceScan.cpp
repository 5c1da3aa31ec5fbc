// Walking every adapter, target and LUN for devices, and the queries on the
// device list that the bus answers for its users.
#include <cstring>
#include <new>

#include "platform/Sleep.h"
#include "scsi/AspiBus.h"

namespace {

// Both the transfer length and the allocation length in CDB byte 4; only the first 36 bytes are
// kept per device.
constexpr uint32_t kInquiryLength = 128;
constexpr unsigned kPendingQueryPauseMs = 20;

}  // namespace

// Returns -1 when the provider is missing or the adapter query fails. In ScanNext that makes the
// target test pass at once, so the adapter is skipped.
int CAspiBus::GetMaxTargets(int adapter)
{
    if (!IsAspiLoaded())
        return -1;
    SRB_HAInquiry inquiry{};
    inquiry.SRB_Cmd = SC_HA_INQUIRY;
    inquiry.SRB_HaId = static_cast<uint8_t>(adapter);
    if (m_sendCommand(&inquiry) != SS_COMP)
        return -1;
    const uint8_t targets = inquiry.HA_Unique[3];
    // Any count other than 8 or 16 is treated as 8.
    return targets == 8 || targets == 16 ? targets : 8;
}

uint8_t CAspiBus::StartScan()
{
    m_scanAdapter = 0;
    m_scanTarget = 0;
    m_scanLun = 0;
    // Replaces and frees the previous list. If this allocation fails the scan still runs, but
    // nothing is recorded.
    m_devices.reset(new (std::nothrow) CDeviceList());
    return ScanNext();
}

// The adapter, target and LUN members carry the position between calls. Each call finds the next
// address that answers, sends it an INQUIRY and returns that command's status, or 255 once the
// addresses run out.
uint8_t CAspiBus::ScanNext()
{
    const int adapters = GetHostAdapterCount();
    if (!IsAspiLoaded())
        return 255;

    // Find the next address at which a device answers.
    for (;;) {
        // With no adapters the scan ends here at once.
        if (m_scanAdapter >= adapters)
            return 255;
        const int targets = GetMaxTargets(m_scanAdapter);
        if (m_scanTarget >= targets) {
            m_scanTarget = 0;
            m_scanLun = 0;
            ++m_scanAdapter;
            continue;
        }
        // With m_maxLuns at 7, LUNs 0 to 6 are probed.
        if (m_scanLun >= m_maxLuns) {
            ++m_scanTarget;
            m_scanLun = 0;
            continue;
        }

        SRB_GDEVBlock query{};
        query.SRB_Cmd = SC_GET_DEV_TYPE;
        query.SRB_HaId = static_cast<uint8_t>(m_scanAdapter);
        query.SRB_Target = static_cast<uint8_t>(m_scanTarget);
        query.SRB_Lun = static_cast<uint8_t>(m_scanLun);
        // Polls until the query is no longer pending, pausing between tries.
        while (m_sendCommand(&query) == SS_PENDING)
            SleepMilliseconds(kPendingQueryPauseMs);
        if (query.SRB_Status == SS_COMP)
            break;
        ++m_scanLun;
    }

    const int32_t adapter = m_scanAdapter;
    const int32_t target = m_scanTarget;
    const int32_t lun = m_scanLun;
    // Set before PrepareCommand, which copies it into SRB_BufLen and zeroes that many buffer
    // bytes.
    m_transferLength = kInquiryLength;
    SRB_ExecSCSICmd* request =
        PrepareCommand(static_cast<uint8_t>(adapter), SRB_DIR_IN | SRB_EVENT_NOTIFY,
                       static_cast<uint8_t>(target), static_cast<uint8_t>(lun), kOpInquiry);
    if (request == nullptr)
        return 255;
    request->CDBByte[4] = static_cast<uint8_t>(kInquiryLength);

    // The next step goes on with the following LUN.
    ++m_scanLun;
    const uint8_t status = ExecuteCommand();
    // Add copies the first 36 INQUIRY bytes from the transfer buffer; a failed Add is not
    // reported.
    if (status == SS_COMP && m_devices)
        m_devices->Add(adapter, target, lun, m_transferBuffer);
    return status;
}

uint8_t CAspiBus::ScanDevices()
{
    if (!IsAspiLoaded())
        return SS_NO_ASPI;
    uint8_t status = StartScan();
    // Any status other than SS_COMP stops the walk, including a failed INQUIRY, so later addresses
    // are then not probed.
    while (status == SS_COMP)
        status = ScanNext();
    return status;
}

int CAspiBus::GetDeviceCount() const
{
    return m_devices ? m_devices->GetCount() : 0;
}

int CAspiBus::SelectDevice(int index)
{
    return m_devices ? m_devices->Select(index) : 0;
}

int32_t CAspiBus::GetHostAdapter() const
{
    return m_devices ? m_devices->GetHostAdapter() : -1;
}

int32_t CAspiBus::GetTarget() const
{
    return m_devices ? m_devices->GetTarget() : -1;
}

int32_t CAspiBus::GetLun() const
{
    return m_devices ? m_devices->GetLun() : -1;
}

namespace {

// Copies one INQUIRY identification field as the device sent it, spaces and
// all, and ends it with a zero.
int CopyInquiryField(const CDeviceList* devices, size_t offset, size_t length, char* out)
{
    // out must hold length + 1 bytes; fields come from the cursor device.
    const uint8_t* inquiry = devices ? devices->GetInquiryData() : nullptr;
    if (inquiry == nullptr || out == nullptr)
        return 0;
    std::memcpy(out, inquiry + offset, length);
    out[length] = '\0';
    return 1;
}

}  // namespace

int CAspiBus::GetVendorId(char* out) const
{
    // Standard INQUIRY data holds the vendor in bytes 8 to 15 and the product in bytes 16 to 31.
    return CopyInquiryField(m_devices.get(), 8, 8, out);
}

int CAspiBus::GetProductId(char* out) const
{
    return CopyInquiryField(m_devices.get(), 16, 16, out);
}
