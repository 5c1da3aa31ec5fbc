// Bytes that read as zero and are never written, however many: a read-only
// anonymous mapping, every page of which is the kernel's one shared zero
// page, so it costs address space but no memory and no time to fill. A sound
// made while it plays hands the mixer such bytes as its chunk, of the exact
// length of its output, and puts its frames over the mixer's copy of them.
#pragma once

#include <cstddef>
#include <cstdint>

class SilentCarrier {
public:
    SilentCarrier() = default;
    ~SilentCarrier() { Unmap(); }
    SilentCarrier(const SilentCarrier&) = delete;
    SilentCarrier& operator=(const SilentCarrier&) = delete;

    // Maps `size` zero bytes in place of any earlier ones. False, with
    // nothing mapped, for a size of 0 or when the mapping fails.
    bool Map(std::size_t size);
    void Unmap();

    // Null and 0 when nothing is mapped. Writing through the pointer faults.
    const uint8_t* Bytes() const { return m_bytes; }
    std::size_t Size() const { return m_size; }

private:
    const uint8_t* m_bytes = nullptr;
    std::size_t m_size = 0;
};
