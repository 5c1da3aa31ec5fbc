// The first 150 bytes of a sample file, kept in their on-disk layout. The
// accessors read the little-endian fields byte by byte, so the record has no
// alignment needs and reads the same on any host.
//
// Beyond the name, root note, loop count, word count and rate, the fields
// (tune, markers, the eight loops) follow the published descriptions of the
// S1000 sample header; no disk written by a sampler has confirmed their
// layout here. They only ever add to an export, never decide what is read.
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
    static constexpr size_t kFirstLoopOffset = 17;
    static constexpr size_t kLoopModeOffset = 19;
    static constexpr size_t kFineTuneOffset = 20;
    static constexpr size_t kSemitonesOffset = 21;
    static constexpr size_t kStartOffset = 30;
    static constexpr size_t kEndOffset = 34;
    // Eight loop records of 12 bytes: at (4), fine length (2), length (4),
    // time (2).
    static constexpr size_t kLoopsOffset = 38;
    static constexpr size_t kLoopBytes = 12;
    static constexpr int kMaxLoops = 8;
    // A loop time that repeats the loop until the key is released.
    static constexpr uint16_t kHoldTime = 9999;

    struct Loop {
        uint32_t at = 0;          // the loop's end point, in words
        uint16_t fineLength = 0;  // a fraction of a word, in 1/65536
        uint32_t length = 0;      // whole words; the loop runs from at - length up to at
        uint16_t time = 0;        // milliseconds it repeats, or kHoldTime

        bool IsHold() const { return time == kHoldTime; }
        // The loop has a length and lies within the first `words` words: it
        // starts at or after word 0 and ends at or before the last word.
        bool LiesWithin(uint32_t words) const { return length > 0 && length <= at && at <= words; }
    };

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

    // Index of the loop played first (0 to 7).
    uint8_t firstLoop() const { return bytes[kFirstLoopOffset]; }
    // 0 loop in release, 1 loop until release, 2 no looping, 3 play to the end.
    uint8_t loopMode() const { return bytes[kLoopModeOffset]; }
    // Fine tune in 1/256 semitone (-128 to 127 for -50 to +50 cents, see
    // Tuning.h) and coarse tune in semitones, both signed.
    int8_t fineTune() const { return static_cast<int8_t>(bytes[kFineTuneOffset]); }
    int8_t semitones() const { return static_cast<int8_t>(bytes[kSemitonesOffset]); }
    // Play start and end markers, in words.
    uint32_t start() const { return akai::ReadLe32(bytes + kStartOffset); }
    uint32_t end() const { return akai::ReadLe32(bytes + kEndOffset); }
    // Loop record k (0 to 7); an empty loop for any other k.
    Loop loop(int k) const
    {
        if (k < 0 || k >= kMaxLoops)
            return {};
        const uint8_t* p = bytes + kLoopsOffset + kLoopBytes * static_cast<size_t>(k);
        return {akai::ReadLe32(p), akai::ReadLe16(p + 4), akai::ReadLe32(p + 6),
                akai::ReadLe16(p + 10)};
    }
    // Loop k counts among the loops in use (below loopCount, at most eight)
    // and lies within the first `words` words, the ones an export holds.
    bool loopUsable(int k, uint32_t words) const
    {
        return k >= 0 && k < loopCount() && k < kMaxLoops && loop(k).LiesWithin(words);
    }
};

static_assert(sizeof(SampleHeader) == SampleHeader::kSize);
