// Reading written WAV files back for the tests: the raw bytes, the header
// fields at their fixed offsets, the 44 header bytes a file must start with,
// and the file decoded: by libsndfile, a reader we did not write, where it
// is available (Linux), else by a small reader of our own that gives the
// same results for the PCM files the writer makes.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

std::vector<uint8_t> ReadFileBytes(const std::string& path);

// The unsigned little-endian 32-bit field at offset; 0 when the bytes end
// before it.
uint32_t FieldAt(const std::vector<uint8_t>& bytes, size_t offset);
inline uint32_t RiffSizeOf(const std::vector<uint8_t>& bytes)
{
    return FieldAt(bytes, 4);
}
inline uint32_t DataSizeOf(const std::vector<uint8_t>& bytes)
{
    return FieldAt(bytes, 40);
}

struct WaveHeaderFields {
    uint32_t riffSize;
    uint16_t channels;
    uint32_t sampleRate;
    uint32_t byteRate;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
    uint32_t dataSize;
};

// The 44 bytes a file with these fields starts with, spelled out in file order.
std::vector<uint8_t> HeaderBytes(const WaveHeaderFields& fields);

// libsndfile's mode of a forward loop.
constexpr int kForwardLoop = 801;

// A loop as libsndfile reports it from a "smpl" chunk: its end is the frame
// after the last one played.
struct DecodedLoop {
    int mode = 0;  // kForwardLoop and the like (libsndfile's SF_LOOP_ values)
    uint32_t start = 0;
    uint32_t end = 0;
    uint32_t count = 0;  // play count; 0 = until release
};

// What libsndfile reads from a "smpl" chunk (SFC_GET_INSTRUMENT).
struct DecodedInstrument {
    bool present = false;
    int baseNote = 0;
    int loopCount = 0;
    std::vector<DecodedLoop> loops;
};

bool operator==(const DecodedLoop& a, const DecodedLoop& b);
std::ostream& operator<<(std::ostream& out, const DecodedLoop& loop);

struct DecodedWave {
    bool opened = false;
    std::string error;
    int channels = 0;
    int sampleRate = 0;
    int64_t frames = 0;
    bool unsigned8 = false;        // 8-bit data, which libsndfile scales to 16 bits
    std::vector<int16_t> samples;  // interleaved, frame by frame
    DecodedInstrument instrument;
};

// Decodes a WAV image from memory through libsndfile, or where that is not
// available through DecodeWavePlain.
DecodedWave DecodeWave(const std::vector<uint8_t>& bytes);

// Decodes a WAV image of 8- or 16-bit PCM from memory with our own reader.
DecodedWave DecodeWavePlain(const std::vector<uint8_t>& bytes);

// A fresh directory under the system's temporary folder, removed with all
// it holds when the object goes.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + "/" + name; }
    // The names of the entries in the directory.
    std::vector<std::string> Entries() const;

private:
    std::string m_path;
};
