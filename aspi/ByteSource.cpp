/*
 * Serves bytes from a memory block, and reads exact ranges from any byte source by calling ReadAt
 * repeatedly until the range is filled.
 */
#include "aspi/ByteSource.h"

#include <algorithm>
#include <cstring>

namespace aspi {

bool CMemoryByteSource::Size(uint64_t& size) const
{
    size = m_size;
    return true;
}

ReadStatus CMemoryByteSource::ReadAt(uint64_t offset, uint8_t* data, size_t length,
                                     size_t& got) const
{
    got = 0;
    // An offset at or past the end is not an error; it reads nothing.
    if (offset >= m_size)
        return ReadStatus::kOk;
    // With size 10, offset 8 and length 5, got is 2.
    got = static_cast<size_t>(std::min<uint64_t>(length, m_size - offset));
    if (got > 0)
        std::memcpy(data, m_data + offset, got);
    return ReadStatus::kOk;
}

bool ReadExactly(const CByteSource& source, uint64_t offset, uint8_t* data, size_t length)
{
    size_t done = 0;
    while (done < length) {
        size_t got = 0;
        // A read of 0 bytes means the data ended short of length; without this check the loop
        // would never end.
        if (source.ReadAt(offset + done, data + done, length - done, got) != ReadStatus::kOk ||
            got == 0)
            return false;
        done += got;
    }
    return true;
}

}  // namespace aspi
