/*
 * Allocate frees any earlier memory first, so a zero-byte or failed call leaves nothing held.
 */
#include "sound/SampleMemory.h"

#include <cstdlib>

bool SampleMemory::Allocate(std::size_t bytes)
{
    Free();
    if (bytes == 0) {
        return false;
    }
    m_bytes = static_cast<uint8_t*>(std::calloc(bytes, 1));
    return m_bytes != nullptr;
}

void SampleMemory::Free()
{
    std::free(m_bytes);
    m_bytes = nullptr;
}
