// The one thing the image containers need of a file: its size and the bytes
// at an offset. The provider reads image files through the system's file
// calls; the container parsing sees only this, so it runs the same over a
// file, over memory or on another system's file interface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace aspi {

enum class ReadStatus {
    kOk,        // got holds the count; short only at the end of the data
    kNoMedium,  // a drive without a disc
    kFailed,    // the data could not be read
};

class CByteSource {
public:
    virtual ~CByteSource() = default;

    // The size in bytes as of now; false when it cannot be told.
    virtual bool Size(uint64_t& size) const = 0;

    // Up to length bytes at offset into data. got is the count read; fewer
    // than asked only where the data ends.
    virtual ReadStatus ReadAt(uint64_t offset, uint8_t* data, size_t length, size_t& got) const = 0;
};

// Bytes held in memory (or borrowed from the caller, who keeps them alive).
class CMemoryByteSource : public CByteSource {
public:
    CMemoryByteSource(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool Size(uint64_t& size) const override;
    ReadStatus ReadAt(uint64_t offset, uint8_t* data, size_t length, size_t& got) const override;

private:
    const uint8_t* m_data;
    size_t m_size;
};

// Exactly length bytes at offset; false when fewer are there or the read fails.
bool ReadExactly(const CByteSource& source, uint64_t offset, uint8_t* data, size_t length);

}  // namespace aspi
