// Sample files whose words start behind a longer header: 192 bytes instead of
// 150, as an S3000 writes them. The cases say which files keep byte 150.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/imagewriter/DiskDescription.h"

namespace long_header {

constexpr size_t kShortHeaderBytes = 150;
constexpr size_t kLongHeaderBytes = 192;
// What the 42 bytes between the two headers hold: words of 0x1111 if read as
// sound, which no sample of the tests holds.
constexpr uint8_t kFill = 0x11;

struct Case {
    const char* name;
    uint8_t type;
    bool longHeader;   // 42 more header bytes in front of the words
    size_t wordStart;  // where the file's words must be read from
};

// An S3000 sample file of 192 + 2N bytes holds its words from byte 192; one of
// 150 + 2N bytes, and an S1000 sample file of 192 + 2N bytes, from byte 150.
inline constexpr Case kCases[] = {
    {"S3000FileWithTheLongHeader", imagewriter::kSampleTypeAlt, true, kLongHeaderBytes},
    {"S3000FileWithTheShortHeader", imagewriter::kSampleTypeAlt, false, kShortHeaderBytes},
    {"S1000FileOfTheLongHeadersSize", imagewriter::kSampleType, true, kShortHeaderBytes},
};

// The file MakeSample writes for these words, of that type, with the longer
// header when asked: the same 150 bytes first, the header word count
// unchanged, then 42 bytes of kFill before the words.
inline imagewriter::FileDescription MakeFile(const Case& c, const std::string& name,
                                             const std::vector<int16_t>& words)
{
    imagewriter::SampleDescription sample;
    sample.name = name;
    sample.words = words;
    imagewriter::FileDescription file = imagewriter::MakeSample(sample, c.type);
    if (c.longHeader)
        file.content.insert(file.content.begin() + kShortHeaderBytes,
                            kLongHeaderBytes - kShortHeaderBytes, kFill);
    return file;
}

// The count little-endian words of a file from byte start, as a reader that
// starts there must deliver them.
inline std::vector<int16_t> WordsAt(const imagewriter::FileDescription& file, size_t start,
                                    size_t count)
{
    std::vector<int16_t> words;
    for (size_t i = 0; i < count; ++i) {
        const size_t at = start + 2 * i;
        words.push_back(static_cast<int16_t>(
            static_cast<uint16_t>(file.content.at(at) | (file.content.at(at + 1) << 8))));
    }
    return words;
}

}  // namespace long_header
