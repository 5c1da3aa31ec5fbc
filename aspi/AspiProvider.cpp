/*
 * Answers ASPI request blocks from a device table. Send takes the command lock, dispatches on the
 * command code to the inquiry, device-type or execute handler, and writes the handler's status
 * into the block before returning it. Execution checks the adapter, the device, that the command
 * is read-only, and that the transfer fits the caller's buffer before the device runs it. Report
 * then copies the outcome back, with sense data only on failure. Lent buffers are calloc'd,
 * recorded in a set under their own lock, and freed on take-back or when the provider is
 * destroyed.
 */
#include "aspi/AspiProvider.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "aspi/ReadOnlyFilter.h"
#include "aspi/ScsiCommands.h"

namespace aspi {

namespace {

// The id reported for adapters that are not virtual.
constexpr uint8_t kHostScsiId = 7;
// A virtual adapter has no initiator on a bus; it claims no target id.
constexpr uint8_t kNoScsiId = 0xFF;
// Largest transfer one command of the system moves.
constexpr uint32_t kMaxTransfer = ASPI_BUFFER_SIZE;

// Zero-fills the field, then copies the text. Longer text is cut, and text exactly the field's
// width has no terminating zero.
void PutField(uint8_t* field, size_t width, const std::string& text)
{
    std::memset(field, 0, width);
    std::memcpy(field, text.data(), std::min(width, text.size()));
}

}  // namespace

CAspiProvider::CAspiProvider(std::unique_ptr<CDeviceTable> table) : m_table(std::move(table))
{
    // A null table becomes an empty one, so later calls can use m_table without checking it.
    if (!m_table)
        m_table = std::make_unique<CDeviceTable>();
}

CAspiProvider::~CAspiProvider()
{
    for (uint8_t* buffer : m_lentBuffers)
        std::free(buffer);
}

uint32_t CAspiProvider::SupportInfo() const
{
    // The count is held to 255 so it fits the low byte; three adapters give 0x103.
    const int count = std::min(m_table->AdapterCount(), 255);
    const uint32_t status = count > 0 ? SS_COMP : SS_NO_ADAPTERS;
    return status << 8 | static_cast<uint32_t>(count);
}

uint32_t CAspiProvider::Send(void* request)
{
    // A null request is refused before its header is read.
    if (request == nullptr)
        return SS_INVALID_CMD;
    auto* header = static_cast<SRB_Header*>(request);
    // The lock is held for the whole dispatch, so commands from different threads run one after
    // another.
    std::lock_guard<std::mutex> hold(m_commandLock);
    uint8_t status;
    switch (header->SRB_Cmd) {
    case SC_HA_INQUIRY:
        status = InquireHostAdapter(*static_cast<SRB_HAInquiry*>(request));
        break;
    case SC_GET_DEV_TYPE:
        status = QueryDeviceType(*static_cast<SRB_GDEVBlock*>(request));
        break;
    case SC_EXEC_SCSI_CMD:
        status = ExecuteCommand(*static_cast<SRB_ExecSCSICmd*>(request));
        break;
    default:
        status = SS_INVALID_CMD;
        break;
    }
    // The request is finished now and the return says so. The completion event
    // is only for a request answered as pending, which this provider never
    // leaves, so the caller's descriptor is not touched.
    header->SRB_Status = status;
    return status;
}

uint8_t CAspiProvider::InquireHostAdapter(SRB_HAInquiry& request) const
{
    const ProviderAdapter* adapter = m_table->FindAdapter(request.SRB_HaId);
    if (adapter == nullptr)
        return SS_INVALID_HA;
    request.HA_Count = static_cast<uint8_t>(std::min(m_table->AdapterCount(), 255));
    request.HA_SCSI_ID = adapter->isVirtual ? kNoScsiId : kHostScsiId;
    PutField(request.HA_ManagerId, sizeof(request.HA_ManagerId), "QUILLAXON ASPI");
    PutField(request.HA_Identifier, sizeof(request.HA_Identifier), adapter->identifier);
    std::memset(request.HA_Unique, 0, sizeof(request.HA_Unique));
    // Byte 3 carries the adapter's target count; the other bytes not set below stay zero.
    request.HA_Unique[3] = adapter->targetCount;
    // Bytes 4-7: largest transfer, little-endian.
    request.HA_Unique[4] = static_cast<uint8_t>(kMaxTransfer);
    request.HA_Unique[5] = static_cast<uint8_t>(kMaxTransfer >> 8);
    request.HA_Unique[6] = static_cast<uint8_t>(kMaxTransfer >> 16);
    request.HA_Unique[7] = static_cast<uint8_t>(kMaxTransfer >> 24);
    return SS_COMP;
}

uint8_t CAspiProvider::QueryDeviceType(SRB_GDEVBlock& request) const
{
    if (m_table->FindAdapter(request.SRB_HaId) == nullptr)
        return SS_INVALID_HA;
    const CProviderDevice* device =
        m_table->FindDevice(request.SRB_HaId, request.SRB_Target, request.SRB_Lun);
    if (device == nullptr)
        return SS_NO_DEVICE;
    request.SRB_DeviceType = device->PeripheralType();
    return SS_COMP;
}

uint8_t CAspiProvider::ExecuteCommand(SRB_ExecSCSICmd& request)
{
    request.SRB_HaStat = 0;
    request.SRB_TargStat = 0;
    if (m_table->FindAdapter(request.SRB_HaId) == nullptr)
        return SS_INVALID_HA;
    CProviderDevice* device =
        m_table->FindDevice(request.SRB_HaId, request.SRB_Target, request.SRB_Lun);
    if (device == nullptr)
        return SS_NO_DEVICE;
    // Any command that is not read-only is refused here without reaching the device.
    if (!IsReadOnlyCommand(request))
        return SS_INVALID_CMD;

    // READ(10) moves blocks: their length must be known to check the buffer.
    uint32_t blockLength = 0;
    if (NeedsBlockLength(request)) {
        // The failure starts as a communication failure, so a device that returns 0 without
        // filling in its own reason still reports one.
        CommandOutcome failure = TransportFailure(kAscCommunicationFailure, kHaStatOk);
        blockLength = device->BlockLengthForRead(failure);
        if (blockLength == 0)
            return Report(request, failure);
    }
    const uint64_t transfer = TransferLengthOf(request, blockLength);
    // The length is checked against the caller's buffer before the device writes into it.
    if (!TransferFitsBuffer(transfer, request))
        return SS_INVALID_CMD;
    return Report(request, device->Execute(request.CDBByte, request.SRB_BufPointer,
                                           static_cast<uint32_t>(transfer)));
}

uint8_t CAspiProvider::Report(SRB_ExecSCSICmd& request, const CommandOutcome& outcome)
{
    request.SRB_HaStat = outcome.hostStatus;
    request.SRB_TargStat = outcome.targetStatus;
    if (outcome.aspiStatus != SS_COMP) {
        // The copy stops at the smaller of SRB_SenseLen and the outcome's sense size.
        const size_t senseBytes = std::min<size_t>(request.SRB_SenseLen, sizeof(outcome.sense));
        std::memcpy(request.SenseArea, outcome.sense, senseBytes);
    }
    return outcome.aspiStatus;
}

int CAspiProvider::LendBuffer(ASPI32BUFF* buffer)
{
    // A null descriptor, a zero length or a length over ASPI_BUFFER_SIZE lends nothing and returns
    // 0.
    if (buffer == nullptr || buffer->AB_BufLen == 0 || buffer->AB_BufLen > ASPI_BUFFER_SIZE)
        return 0;
    // Always zeroed: stale bytes from an earlier owner are never handed out.
    auto* memory = static_cast<uint8_t*>(std::calloc(1, buffer->AB_BufLen));
    if (memory == nullptr)
        return 0;
    std::lock_guard<std::mutex> hold(m_bufferLock);
    // Recording the pointer lets TakeBackBuffer accept only buffers lent here, and lets the
    // destructor free any never returned.
    m_lentBuffers.insert(memory);
    buffer->AB_BufPointer = memory;
    return 1;
}

int CAspiProvider::TakeBackBuffer(ASPI32BUFF* buffer)
{
    if (buffer == nullptr || buffer->AB_BufPointer == nullptr)
        return 0;
    std::lock_guard<std::mutex> hold(m_bufferLock);
    const auto found = m_lentBuffers.find(buffer->AB_BufPointer);
    // A pointer not lent here, or one already taken back, returns 0 and is not freed.
    if (found == m_lentBuffers.end())
        return 0;
    std::free(*found);
    m_lentBuffers.erase(found);
    // Cleared so the caller holds no pointer to the freed memory.
    buffer->AB_BufPointer = nullptr;
    return 1;
}

}  // namespace aspi
