// Unsigned integers stored as little-endian byte images. The header records of
// a WAV file are built from these, so a record in memory is byte for byte what
// goes to the file, whatever the host's own byte order.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

template <typename T>
class LittleEndian {
    static_assert(std::is_unsigned_v<T>, "only unsigned fields");

public:
    constexpr LittleEndian() = default;
    constexpr explicit LittleEndian(T value) { Set(value); }

    constexpr T Get() const
    {
        // On a little-endian host the image is the value itself: one load,
        // which matters for the counters raised with every sample.
        if constexpr (std::endian::native == std::endian::little) {
            if (!std::is_constant_evaluated()) {
                T value;
                std::memcpy(&value, m_bytes, sizeof value);
                return value;
            }
        }
        T value = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            value = static_cast<T>(value | static_cast<T>(m_bytes[i]) << (8 * i));
        return value;
    }

    constexpr void Set(T value)
    {
        // One store as well: a value stored byte by byte and read back whole
        // by the next Get would wait for the bytes to be merged.
        if constexpr (std::endian::native == std::endian::little) {
            if (!std::is_constant_evaluated()) {
                std::memcpy(m_bytes, &value, sizeof value);
                return;
            }
        }
        for (size_t i = 0; i < sizeof(T); ++i)
            m_bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    }

private:
    uint8_t m_bytes[sizeof(T)] = {};
};

using LeUInt16 = LittleEndian<uint16_t>;
using LeUInt32 = LittleEndian<uint32_t>;

static_assert(sizeof(LeUInt16) == 2 && alignof(LeUInt16) == 1);
static_assert(sizeof(LeUInt32) == 4 && alignof(LeUInt32) == 1);
