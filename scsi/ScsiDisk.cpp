// The current device as a block device: READ CAPACITY(10) and READ(10).
#include "scsi/ScsiDisk.h"

#include <cstdint>

#include "platform/ByteOrder.h"

namespace {

constexpr uint32_t kReadCapacityLength = 8;
constexpr uint8_t kDataInWithEvent = SRB_DIR_IN | SRB_EVENT_NOTIFY;

}  // namespace

CScsiDisk::CScsiDisk() = default;

CScsiDisk::~CScsiDisk() = default;

uint8_t CScsiDisk::ReadCapacity()
{
    m_blockSize = 0;
    if (!IsAspiLoaded())
        return 255;
    const int32_t adapter = GetHostAdapter();
    if (adapter < 0)
        return 255;

    m_transferLength = kReadCapacityLength;
    if (PrepareCommand(static_cast<uint8_t>(adapter), kDataInWithEvent,
                       static_cast<uint8_t>(GetTarget()), static_cast<uint8_t>(GetLun()),
                       kOpReadCapacity10) == nullptr)
        return 255;

    const uint8_t status = ExecuteCommand();
    if (status == SS_COMP)
        m_blockSize = static_cast<int32_t>(byteorder::ReadBe32(m_transferBuffer + 4));
    return status;
}

uint8_t CScsiDisk::ReadBlocks(int32_t lba, int32_t count)
{
    return SendRead10(lba, count, nullptr);
}

uint8_t CScsiDisk::ReadBlocksInto(int32_t lba, int32_t count, uint8_t* destination)
{
    // Without somewhere to put them the blocks would land in the transfer
    // buffer, where the caller does not look.
    if (destination == nullptr)
        return 255;
    return SendRead10(lba, count, destination);
}

uint8_t CScsiDisk::SendRead10(int32_t lba, int32_t count, uint8_t* destination)
{
    if (!IsAspiLoaded())
        return 255;
    const int32_t adapter = GetHostAdapter();
    if (adapter < 0)
        return 255;

    // Worked out wide, so a product that does not fit 32 bits (or a negative
    // one) is refused by PrepareCommand instead of wrapping to a small length.
    const int64_t bytes = int64_t{m_blockSize} * count;
    m_transferLength =
        bytes < 0 || bytes > INT64_C(0xFFFFFFFF) ? UINT32_MAX : static_cast<uint32_t>(bytes);

    const auto adapterId = static_cast<uint8_t>(adapter);
    const auto target = static_cast<uint8_t>(GetTarget());
    const auto lun = static_cast<uint8_t>(GetLun());
    SRB_ExecSCSICmd* request =
        destination != nullptr
            ? PrepareCommandInto(adapterId, kDataInWithEvent, target, lun, kOpRead10, destination)
            : PrepareCommand(adapterId, kDataInWithEvent, target, lun, kOpRead10);
    if (request == nullptr)
        return 255;

    const uint32_t address = static_cast<uint32_t>(lba);
    request->CDBByte[2] = static_cast<uint8_t>(address >> 24);
    request->CDBByte[3] = static_cast<uint8_t>(address >> 16);
    request->CDBByte[4] = static_cast<uint8_t>(address >> 8);
    request->CDBByte[5] = static_cast<uint8_t>(address);
    // READ(10) carries only the low 16 bits of the count.
    request->CDBByte[7] = static_cast<uint8_t>(static_cast<uint32_t>(count) >> 8);
    request->CDBByte[8] = static_cast<uint8_t>(count);
    return ExecuteCommand();
}
