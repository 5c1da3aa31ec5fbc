// Reading and writing multi-byte integers of a fixed byte order, one byte at a
// time, so that neither the host's byte order nor alignment matters. Header
// only and free of dependencies, so that every layer can use it, the provider
// library included.
#pragma once

#include <cstdint>

namespace byteorder {

inline constexpr uint16_t ReadLe16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline constexpr uint32_t ReadLe24(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16);
}

inline constexpr uint32_t ReadLe32(const uint8_t* p)
{
    return ReadLe24(p) | (static_cast<uint32_t>(p[3]) << 24);
}

inline constexpr uint16_t ReadBe16(const uint8_t* p)
{
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

inline constexpr uint32_t ReadBe32(const uint8_t* p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

inline constexpr void WriteBe32(uint8_t* p, uint32_t value)
{
    p[0] = static_cast<uint8_t>(value >> 24);
    p[1] = static_cast<uint8_t>(value >> 16);
    p[2] = static_cast<uint8_t>(value >> 8);
    p[3] = static_cast<uint8_t>(value);
}

}  // namespace byteorder
