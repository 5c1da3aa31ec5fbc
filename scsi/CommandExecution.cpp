// Sending the prepared request, waiting for it, and keeping what went wrong.
#include "log/Log.h"
#include "platform/ByteOrder.h"
#include "platform/Event.h"
#include "scsi/AspiBus.h"

namespace {

// Status bytes of the support query that still carry a usable adapter count.
bool IsUsableSupportStatus(uint8_t status)
{
    return status == SS_COMP || status == SS_NO_ADAPTERS;
}

}  // namespace

int CAspiBus::GetHostAdapterCount()
{
    m_lastStatus = 0;
    if (!IsAspiLoaded())
        return 0;
    const uint32_t info = m_getSupportInfo();
    const uint8_t status = static_cast<uint8_t>(info >> 8);
    if (IsUsableSupportStatus(status))
        return static_cast<uint8_t>(info);
    m_lastStatus = status;
    return 0;
}

uint8_t CAspiBus::ExecuteCommand()
{
    m_lastStatus = 0;
    m_lastSense = 0;
    // Only a block that PrepareCommand filled goes out; one it refused is zeroed.
    if (!IsAspiLoaded() || m_srb == nullptr || m_srb->SRB_Cmd != SC_EXEC_SCSI_CMD)
        return 255;

    if (m_completion == kNoEvent)
        m_completion = CreateManualResetEvent();
    if (m_completion == kNoEvent) {
        m_lastStatus = -1;
        return 255;
    }
    m_srb->SRB_PostProc = AspiPostProcFromEvent(m_completion);

    // Any answer but "pending" means the request has finished already, and
    // the event was left alone. A pending one signals it on completion: it is
    // cleared then, so that it is clear for the next command.
    if (m_sendCommand(m_srb) == SS_PENDING) {
        WaitForEvent(m_completion);
        ResetEvent(m_completion);
    }

    const uint8_t status = m_srb->SRB_Status;
    if (status != SS_COMP) {
        m_lastStatus = status;
        m_lastSense = GetSenseCode();
        const int senseKey = m_srb->SenseArea[kSenseKeyByte] & 0x0F;
        Log("\nAspi error: %d\nSense key: %d, Ext sense key %x, extended message: %s",
            static_cast<int>(m_lastStatus), senseKey, static_cast<unsigned>(m_lastSense),
            GetSenseText());
    }
    return status;
}

void CAspiBus::CloseCompletionEvent()
{
    if (m_completion != kNoEvent)
        CloseEvent(m_completion);
    m_completion = kNoEvent;
}

uint16_t CAspiBus::GetSenseCode() const
{
    if (m_srb == nullptr)
        return 0;
    return byteorder::ReadBe16(m_srb->SenseArea + kSenseAscByte);
}
