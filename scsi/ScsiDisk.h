// The current device as a block device: READ CAPACITY and READ(10).
#pragma once

#include <cstdint>

#include "scsi/AspiBus.h"

class CScsiDisk : public CAspiBus {
public:
    CScsiDisk();
    ~CScsiDisk() override;

    // READ CAPACITY(10); on status 1, m_blockSize holds the block length.
    uint8_t ReadCapacity();
    // READ(10) of count blocks from lba into the transfer buffer; on status 1,
    // m_transferLength = count * m_blockSize bytes are there.
    uint8_t ReadBlocks(int32_t lba, int32_t count);
    // The same READ(10), with the blocks read straight into destination,
    // which holds count * m_blockSize bytes (at most 32768).
    uint8_t ReadBlocksInto(int32_t lba, int32_t count, uint8_t* destination);

    int32_t m_blockSize = 0;

private:
    // READ(10) into the transfer buffer, or into destination when it is set.
    uint8_t SendRead10(int32_t lba, int32_t count, uint8_t* destination);
};
