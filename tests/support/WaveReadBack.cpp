/*
 * Helpers for tests that read written WAV files back: whole-file reading, little-endian field
 * reading, a 44-byte PCM header built from given fields, comparing and printing of decoded loops,
 * and a temporary folder removed with its contents when it goes out of scope.
 */
#include "tests/support/WaveReadBack.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace fs = std::filesystem;

std::vector<uint8_t> ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty vector.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
}

uint32_t FieldAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    // A field reaching past the bytes reads as 0, so a truncated header shows zero fields rather
    // than reading out of bounds.
    if (bytes.size() < offset + 4)
        return 0;
    return uint32_t{bytes[offset]} | uint32_t{bytes[offset + 1]} << 8 |
           uint32_t{bytes[offset + 2]} << 16 | uint32_t{bytes[offset + 3]} << 24;
}

namespace {

void Append(std::vector<uint8_t>& bytes, const char* text)
{
    bytes.insert(bytes.end(), text, text + std::strlen(text));
}

void Append(std::vector<uint8_t>& bytes, uint32_t value, int width)
{
    // Low byte first; 44100 at width 4 gives 44 AC 00 00, and at width 2 only the low two bytes
    // are written.
    for (int i = 0; i < width; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

bool operator==(const DecodedLoop& a, const DecodedLoop& b)
{
    return a.mode == b.mode && a.start == b.start && a.end == b.end && a.count == b.count;
}

std::ostream& operator<<(std::ostream& out, const DecodedLoop& loop)
{
    return out << "{mode " << loop.mode << ", " << loop.start << " to " << loop.end << ", count "
               << loop.count << "}";
}

std::vector<uint8_t> HeaderBytes(const WaveHeaderFields& fields)
{
    std::vector<uint8_t> bytes;
    Append(bytes, "RIFF");
    Append(bytes, fields.riffSize, 4);
    Append(bytes, "WAVEfmt ");
    // The chunk size 16 and the PCM format 1 are fixed; every other field is written as given,
    // unchecked against the rest.
    Append(bytes, 16, 4);
    Append(bytes, 1, 2);
    Append(bytes, fields.channels, 2);
    Append(bytes, fields.sampleRate, 4);
    Append(bytes, fields.byteRate, 4);
    Append(bytes, fields.blockAlign, 2);
    Append(bytes, fields.bitsPerSample, 2);
    Append(bytes, "data");
    Append(bytes, fields.dataSize, 4);
    return bytes;
}

// A name no other folder has yet: create_directory makes the folder only
// when nothing of that name exists, so a name taken by another process is
// tried again with the next number.
ScratchDir::ScratchDir()
{
    std::random_device random;
    // This overload throws when no temporary directory is known, unlike the one in
    // MakeFreshFolder.
    const fs::path base = fs::temp_directory_path();
    // Stops at the first folder made; after 100 failures m_path stays empty.
    for (int attempt = 0; attempt < 100 && m_path.empty(); ++attempt) {
        const fs::path candidate = base / ("qx-wave-" + std::to_string(random()));
        std::error_code error;
        if (fs::create_directory(candidate, error))
            m_path = candidate.string();
    }
}

ScratchDir::~ScratchDir()
{
    std::error_code ignored;
    // A folder that was never made leaves nothing to remove.
    if (!m_path.empty())
        fs::remove_all(m_path, ignored);
}

std::vector<std::string> ScratchDir::Entries() const
{
    std::vector<std::string> names;
    std::error_code ignored;
    // With the error ignored, a missing folder yields no names; the order of names is whatever the
    // directory iterator gives.
    for (const auto& entry : fs::directory_iterator(m_path, ignored))
        names.push_back(entry.path().filename().string());
    return names;
}
