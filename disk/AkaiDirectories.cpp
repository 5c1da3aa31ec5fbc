// The partition table, the volume directory of a partition and the file
// directory of a volume.
#include "disk/AkaiDisk.h"

#include <climits>

#include "disk/AkaiLayout.h"
#include "log/Log.h"
#include "scsi/AspiRecords.h"

int CAkaiDisk::ReadPartitions()
{
    // Each header is read one block at a time into the transfer buffer, so the area is left as it
    // was.
    m_partitions.Clear();
    int64_t address = 0;
    int count = 0;
    while (count < akai::kMaxPartitions) {
        // At least two bytes must arrive before the 16-bit size can be read.
        if (ReadBlocks(static_cast<int32_t>(address), 1) != SS_COMP || !m_transferBuffer ||
            m_transferLength < 2)
            break;
        const uint16_t size = akai::ReadLe16(m_transferBuffer + akai::kPartitionSizeOffset);
        if (size == akai::kTableEnd || size == akai::kTableEndAlt)
            break;
        m_partitions.Add(static_cast<int32_t>(address));
        ++count;
        // A table that runs past the last 32-bit block address ends there.
        address += static_cast<int64_t>(size) * m_blocksPerUnit;
        if (address > INT32_MAX)
            break;
    }
    return count;
}

int CAkaiDisk::ReadVolumes()
{
    m_volumes.Clear();
    // The header and the whole volume directory (1802 bytes) are loaded into the area from the
    // current partition's first block.
    const uint32_t loaded = LoadArea(m_partitions.GetStartBlock(), akai::kPartitionHeaderBytes);
    if (loaded < akai::kPartitionHeaderBytes)
        return 0;

    int count = 0;
    for (int i = 0; i < akai::kVolumeEntries; ++i) {
        uint8_t* entry = m_area.get() + akai::kVolumeDirectoryOffset + akai::kVolumeEntryBytes * i;
        const uint16_t type = akai::ReadLe16(entry + akai::kVolumeTypeOffset);
        const uint16_t position = akai::ReadLe16(entry + akai::kVolumePositionOffset);
        // A type or position of 0 marks an empty slot.
        if (type == 0 || position == 0)
            continue;
        char* name = reinterpret_cast<char*>(entry);
        // The name is converted in place, so from here on the area no longer holds that entry's
        // raw bytes.
        AkaiToAscii(name, akai::kNameLength);
        m_volumes.Add(type, position, name);
        // The name has no terminating zero, so the 12.12 precision keeps the log within its 12
        // characters.
        Log("Volume name %-12.12s ,Type %d, Block %x", name, type, position);
        ++count;
    }
    return count;
}

int CAkaiDisk::IsAkaiFormat()
{
    // -1 means the volume list is empty, and the cursor is not touched.
    const int32_t remembered = m_volumes.GetIndex();
    if (remembered < 0)
        return 0;
    m_volumes.Select(0);
    const uint16_t type = m_volumes.GetType();
    if (akai::IsAcceptedVolumeType(type))
        return 1;
    // A rejected disk gets its earlier cursor back. An accepted one leaves the cursor on volume 0.
    m_volumes.Select(remembered);
    return 0;
}

int CAkaiDisk::ReadFiles()
{
    m_files.Clear();
    int32_t block = 0;
    // The volume's position counts units from the partition start. This fails when the block lies
    // beyond a 32-bit address.
    if (!UnitToBlock(m_volumes.GetStartBlock(), block))
        return 0;
    const uint32_t loaded = LoadArea(block, akai::kFileDirectoryBytes);
    if (loaded < akai::kFileDirectoryBytes)
        return 0;

    int count = 0;
    for (int i = 0; i < akai::kFileEntries; ++i) {
        uint8_t* entry = m_area.get() + akai::kFileEntryBytes * i;
        const uint8_t type = entry[akai::kFileTypeOffset];
        const uint16_t position = akai::ReadLe16(entry + akai::kFilePositionOffset);
        const bool listed = type == CFileList::kProgram || type == CFileList::kSample ||
                            type == CFileList::kProgramAlt || type == CFileList::kSampleAlt;
        if (!listed || position == 0)
            continue;
        char* name = reinterpret_cast<char*>(entry);
        AkaiToAscii(name, akai::kNameLength);
        // A 24-bit size is at most 16777215, so the cast never makes it negative.
        const uint32_t size = akai::ReadLe24(entry + akai::kFileSizeOffset);
        m_files.Add(name, type, position, static_cast<int32_t>(size));
        ++count;
    }
    return count;
}
