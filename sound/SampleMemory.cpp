#include "sound/SampleMemory.h"

#include <sys/mman.h>

#include <cstdlib>

namespace {

// One huge page on x86-64; below it a mapping gains nothing.
constexpr std::size_t kMappedFrom = std::size_t{2} << 20;

}  // namespace

bool SampleMemory::Allocate(std::size_t bytes)
{
    Free();
    if (bytes == 0) {
        return false;
    }
    if (bytes < kMappedFrom) {
        m_bytes = static_cast<uint8_t*>(std::calloc(bytes, 1));
        m_size = m_bytes != nullptr ? bytes : 0;
        return m_bytes != nullptr;
    }
    void* mapped = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        return false;
    }
    // Only advice: where huge pages are not to be had, small ones serve.
    madvise(mapped, bytes, MADV_HUGEPAGE);
    m_bytes = static_cast<uint8_t*>(mapped);
    m_size = bytes;
    m_mapped = true;
    return true;
}

void SampleMemory::Free()
{
    if (m_bytes == nullptr) {
        return;
    }
    if (m_mapped) {
        munmap(m_bytes, m_size);
    } else {
        std::free(m_bytes);
    }
    m_bytes = nullptr;
    m_size = 0;
    m_mapped = false;
}
