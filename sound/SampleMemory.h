// Zeroed memory for a sample's data, which the caller then overwrites. It
// comes from calloc, which takes large blocks straight from the kernel, zeroed
// already.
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
};
