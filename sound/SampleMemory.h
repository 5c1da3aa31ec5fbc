// Zeroed memory for a sample's data, which the caller then overwrites.
// Large blocks come straight from the kernel, zeroed already, and are asked
// for in huge pages: reading a 64 MB pair into them then takes 32 page faults
// instead of 16384, which was a third of the time before it plays. Small
// blocks come from calloc.
#pragma once

#include <cstddef>
#include <cstdint>

class SampleMemory {
public:
    SampleMemory() = default;
    ~SampleMemory() { Free(); }
    SampleMemory(const SampleMemory&) = delete;
    SampleMemory& operator=(const SampleMemory&) = delete;

    // `bytes` zero bytes in place of any earlier ones. False, with nothing
    // held, for 0 bytes or when there is no memory.
    bool Allocate(std::size_t bytes);
    void Free();

    uint8_t* Bytes() const { return m_bytes; }

private:
    uint8_t* m_bytes = nullptr;
    std::size_t m_size = 0;
    bool m_mapped = false;
};
