#include "sound/SilentCarrier.h"

#include <sys/mman.h>

bool SilentCarrier::Map(std::size_t size)
{
    Unmap();
    if (size == 0) {
        return false;
    }
    // Read-only and never written, so no page is ever copied out of the
    // shared zero page and nothing needs reserving for it.
    void* bytes =
        mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (bytes == MAP_FAILED) {
        return false;
    }
    m_bytes = static_cast<const uint8_t*>(bytes);
    m_size = size;
    return true;
}

void SilentCarrier::Unmap()
{
    if (m_bytes != nullptr) {
        munmap(const_cast<uint8_t*>(m_bytes), m_size);
        m_bytes = nullptr;
        m_size = 0;
    }
}
