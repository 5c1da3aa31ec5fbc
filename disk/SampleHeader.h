// The first 150 bytes of a sample file, kept in their on-disk layout. The
// accessors read the little-endian fields byte by byte, so the record has no
// alignment needs and reads the same on any host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "disk/AkaiLayout.h"

struct SampleHeader {
    static constexpr size_t kSize = akai::kSampleHeaderBytes;
    static constexpr size_t kPitchOffset = 2;
    static constexpr size_t kNameOffset = 3;
    static constexpr size_t kNameLength = akai::kNameLength;
    static constexpr size_t kLoopCountOffset = 16;
    static constexpr size_t kWordCountOffset = 26;
    static constexpr size_t kSampleRateOffset = 138;

    uint8_t bytes[kSize];

    // Root note number.
    uint8_t pitch() const { return bytes[kPitchOffset]; }
    // The 12 name characters (ASCII once read through ReadSampleHeader); not
    // zero-terminated in the record.
    std::string_view name() const
    {
        return {reinterpret_cast<const char*>(bytes + kNameOffset), kNameLength};
    }
    uint8_t loopCount() const { return bytes[kLoopCountOffset]; }
    // Number of 16-bit words of sample data behind the header.
    uint32_t wordCount() const { return akai::ReadLe32(bytes + kWordCountOffset); }
    // Sample rate in Hz.
    uint16_t sampleRate() const { return akai::ReadLe16(bytes + kSampleRateOffset); }
};

static_assert(sizeof(SampleHeader) == SampleHeader::kSize);
