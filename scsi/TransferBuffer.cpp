// The data-in buffer and the request block, in either of two modes: lent by
// the provider (GetASPI32Buffer) with a separate request block, or one block
// of our own holding the request block with the data area right behind it.
#include <cstring>
#include <new>

#include "scsi/AspiBus.h"

int CAspiBus::AllocTransferBuffer()
{
    FreeTransferBuffer();

    if (m_useAspiBuffer != 0) {
        if (m_getBuffer == nullptr)
            return 0;
        m_aspiBuffer = ASPI32BUFF{};
        m_aspiBuffer.AB_BufLen = ASPI_BUFFER_SIZE;
        m_aspiBuffer.AB_ZeroFill = 0;
        if (m_getBuffer(&m_aspiBuffer) == 0) {
            m_aspiBuffer = ASPI32BUFF{};
            return 0;
        }
        m_transferBuffer = m_aspiBuffer.AB_BufPointer;
        m_srb = new (std::nothrow) SRB_ExecSCSICmd{};
        if (m_srb == nullptr) {
            // Without a request block the lent buffer is of no use: give it back.
            FreeTransferBuffer();
            return 0;
        }
        return m_transferBuffer != nullptr ? 1 : 0;
    }

    m_ownBlock = new (std::nothrow) uint8_t[kOwnBlockBytes];
    if (m_ownBlock == nullptr)
        return 0;
    std::memset(m_ownBlock, 0, 4);
    m_srb = reinterpret_cast<SRB_ExecSCSICmd*>(m_ownBlock);
    m_transferBuffer = m_ownBlock + sizeof(SRB_ExecSCSICmd);
    return 1;
}

void CAspiBus::FreeTransferBuffer()
{
    if (m_useAspiBuffer != 0) {
        if (m_aspiBuffer.AB_BufPointer != nullptr && m_freeBuffer != nullptr &&
            m_freeBuffer(&m_aspiBuffer) != 0)
            m_aspiBuffer = ASPI32BUFF{};
        m_transferBuffer = nullptr;
        delete m_srb;
        m_srb = nullptr;
        return;
    }

    delete[] m_ownBlock;
    m_ownBlock = nullptr;
    m_transferBuffer = nullptr;
    m_srb = nullptr;
}

// The most one command may move into the buffer held now.
static uint32_t TransferCapacity(int32_t useAspiBuffer, const ASPI32BUFF& lent)
{
    if (useAspiBuffer != 0 && lent.AB_BufLen < CAspiBus::kMaxTransfer)
        return lent.AB_BufLen;
    return CAspiBus::kMaxTransfer;
}

SRB_ExecSCSICmd* CAspiBus::PrepareCommand(uint8_t adapter, uint8_t flags, uint8_t target,
                                          uint8_t lun, uint8_t opcode)
{
    if (!IsAspiLoaded())
        return nullptr;
    if (m_transferBuffer == nullptr && !AllocTransferBuffer())
        return nullptr;
    SRB_ExecSCSICmd* request = FillRequest(adapter, flags, target, lun, opcode, m_transferBuffer,
                                           TransferCapacity(m_useAspiBuffer, m_aspiBuffer));
    if (request != nullptr)
        std::memset(m_transferBuffer, 0, m_transferLength);
    return request;
}

SRB_ExecSCSICmd* CAspiBus::PrepareCommandInto(uint8_t adapter, uint8_t flags, uint8_t target,
                                              uint8_t lun, uint8_t opcode, uint8_t* data)
{
    if (!IsAspiLoaded() || data == nullptr)
        return nullptr;
    // The request block comes with the transfer buffer.
    if (m_transferBuffer == nullptr && !AllocTransferBuffer())
        return nullptr;
    return FillRequest(adapter, flags, target, lun, opcode, data, kMaxTransfer);
}

SRB_ExecSCSICmd* CAspiBus::FillRequest(uint8_t adapter, uint8_t flags, uint8_t target, uint8_t lun,
                                       uint8_t opcode, uint8_t* data, uint32_t capacity)
{
    if (m_srb == nullptr)
        return nullptr;
    std::memset(m_srb, 0, sizeof(SRB_ExecSCSICmd));
    // A refused request leaves the block zeroed, so nothing stale can be sent.
    if (m_transferLength > capacity)
        return nullptr;

    m_srb->SRB_Cmd = SC_EXEC_SCSI_CMD;
    m_srb->SRB_HaId = adapter;
    m_srb->SRB_Flags = flags;
    m_srb->SRB_Target = target;
    m_srb->SRB_Lun = lun;
    m_srb->SRB_BufLen = m_transferLength;
    m_srb->SRB_BufPointer = data;
    m_srb->SRB_SenseLen = SENSE_LEN;
    m_srb->SRB_CDBLen = CdbLengthForOpcode(opcode);
    m_srb->CDBByte[0] = opcode;
    return m_srb;
}

uint8_t CAspiBus::CdbLengthForOpcode(uint8_t opcode)
{
    switch (opcode & 0xE0) {
    case 0x00:
        return 6;
    case 0x20:
    case 0x40:
        return 10;
    case 0x80:
        return 16;
    case 0xA0:
        return 12;
    default:
        return 0;  // groups 3, 6 and 7 have no fixed length
    }
}
