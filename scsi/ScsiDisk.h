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

    int32_t m_blockSize = 0;
};
