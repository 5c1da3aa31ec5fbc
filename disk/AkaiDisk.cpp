// The disk object itself: construction with the device scan, opening a device
// and the area reader.
#include "disk/AkaiDisk.h"

#include <climits>
#include <cstring>
#include <new>

#include "disk/AkaiLayout.h"
#include "log/Log.h"
#include "platform/Sleep.h"
#include "scsi/AspiRecords.h"
#include "scsi/SenseCategory.h"

namespace {

// Not issued at all (no provider, no device, no request): also the normal
// end of a device scan.
constexpr uint8_t kNotIssued = 255;

}  // namespace

CAkaiDisk::CAkaiDisk(SleepFunction sleep)
    : m_sleep(sleep ? std::move(sleep) : SleepFunction(SleepMilliseconds))
{
    const uint8_t result = ScanDevices();
    if (result != kNotIssued)
        Log("Last error: %d", m_lastStatus);
}

CAkaiDisk::~CAkaiDisk()
{
    FreeArea();
}

int CAkaiDisk::OpenDevice(int index)
{
    if (!SelectDevice(index))
        return 0;

    int attemptsLeft = kCountedAttempts;
    int waits = 0;
    for (;;) {
        const uint8_t status = ReadCapacity();
        if (status == SS_COMP)
            break;
        // A command that never reached the device leaves the sense of an
        // earlier one behind; retrying on it would only repeat the refusal.
        if (status == kNotIssued)
            return 0;
        const SenseCategory sense = CategoryOfSense(m_lastSense);
        if (sense == SenseCategory::BecomingReady) {
            if (waits >= kMaxReadyWaits)
                return 0;
            ++waits;
            m_sleep(kReadyWaitMilliseconds);
            continue;
        }
        --attemptsLeft;
        // A medium change, and the reset a device reports once on its first
        // command, pass on the next try; anything else will not.
        const bool passing = sense == SenseCategory::MediumChanged || sense == SenseCategory::Reset;
        if (!passing || attemptsLeft == 0)
            return 0;
    }

    m_blockLength = m_blockSize;
    constexpr int32_t unitBytes = static_cast<int32_t>(akai::kUnitBytes);
    if (m_blockLength > 0 && m_blockLength < unitBytes)
        m_blocksPerUnit = unitBytes / m_blockLength;
    return 1;
}

uint32_t CAkaiDisk::BlocksPerCommand() const
{
    // Above 16384 bytes not even one block fits a command with room to spare.
    if (m_blockLength <= 0 || m_blockLength > kMaxBlockLength)
        return 0;
    return CAspiBus::kMaxTransfer / static_cast<uint32_t>(m_blockLength) - 1;
}

bool CAkaiDisk::ReadBlocksTo(int64_t startBlock, uint32_t blockCount, uint8_t* destination)
{
    const uint32_t perCommand = BlocksPerCommand();
    if (perCommand == 0 || startBlock < 0 || destination == nullptr)
        return false;
    if (blockCount > 0 && startBlock + blockCount - 1 > INT32_MAX)
        return false;
    const uint32_t length = static_cast<uint32_t>(m_blockLength);
    uint64_t block = static_cast<uint64_t>(startBlock);
    uint32_t remaining = blockCount;
    uint8_t* next = destination;
    while (remaining > 0) {
        const uint32_t n = remaining < perCommand ? remaining : perCommand;
        if (ReadBlocksInto(static_cast<int32_t>(block), static_cast<int32_t>(n), next) != SS_COMP)
            return false;
        // The block device reports what it moved; anything but the asked
        // amount would overrun the destination or leave a hole in it.
        if (m_transferLength != n * length)
            return false;
        next += m_transferLength;
        block += n;
        remaining -= n;
    }
    return true;
}

uint32_t CAkaiDisk::LoadArea(int32_t startBlock, uint32_t byteCount)
{
    if (byteCount == 0)
        return 0;
    // Without an opened device the length is 0, and a block too long for a
    // command makes no progress.
    if (BlocksPerCommand() == 0 || startBlock < 0)
        return 0;

    const uint32_t length = static_cast<uint32_t>(m_blockLength);
    const uint64_t blocks = byteCount / length + (byteCount % length ? 1 : 0);
    const uint64_t totalBytes = blocks * length;
    if (totalBytes > UINT32_MAX || static_cast<uint64_t>(startBlock) + blocks - 1 > INT32_MAX)
        return 0;

    // An area large enough is read into again: a pointer into it was valid
    // only until this read anyway, and fresh memory for every file costs a
    // page fault for every page of it.
    m_areaSize = 0;
    if (totalBytes > m_areaCapacity) {
        // The old area goes first, so that the two are never held at once.
        m_area.reset();
        m_areaCapacity = 0;
        m_area.reset(new (std::nothrow) uint8_t[totalBytes]);
        if (!m_area)
            return 0;
        m_areaCapacity = static_cast<uint32_t>(totalBytes);
    }

    // The blocks go straight into the area, not through the transfer buffer.
    if (!ReadBlocksTo(startBlock, static_cast<uint32_t>(blocks), m_area.get())) {
        FreeArea();
        return 0;
    }
    m_areaSize = static_cast<uint32_t>(totalBytes);
    return m_areaSize;
}

void CAkaiDisk::FreeArea()
{
    m_area.reset();
    m_areaSize = 0;
    m_areaCapacity = 0;
    m_heldArea.reset();
    m_heldCapacity = 0;
}

bool CAkaiDisk::LocateCurrentFile(akai::FileLocation& location) const
{
    int32_t block = 0;
    if (!UnitToBlock(m_files.GetStartBlock(), block))
        return false;
    const int32_t size = m_files.GetSize();
    location = {block, size > 0 ? static_cast<uint32_t>(size) : 0, m_files.GetType()};
    return true;
}

bool CAkaiDisk::UnitToBlock(int64_t units, int32_t& block) const
{
    const int64_t result =
        static_cast<int64_t>(m_partitions.GetStartBlock()) + units * m_blocksPerUnit;
    if (result < 0 || result > INT32_MAX)
        return false;
    block = static_cast<int32_t>(result);
    return true;
}
