// Written WAV files decoded by a small reader of our own, for builds without
// libsndfile: the RIFF chunks walked with every length checked against the
// bytes there are, PCM of 8 or 16 bits from "fmt " and "data", and the root
// note and loops of a "smpl" chunk. It reports what libsndfile reports for
// the same file: 8-bit samples scaled to 16 bits, and a loop's end as the
// frame after the last one played.
#include <cstring>

#include "tests/support/WaveReadBack.h"

namespace {

uint16_t Field16(const std::vector<uint8_t>& bytes, size_t offset)
{
    return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

bool IdAt(const std::vector<uint8_t>& bytes, size_t offset, const char* id)
{
    return bytes.size() >= offset + 4 && std::memcmp(bytes.data() + offset, id, 4) == 0;
}

// The loop types of a "smpl" chunk as libsndfile's modes.
int LoopMode(uint32_t type)
{
    switch (type) {
    case 0:
        return kForwardLoop;
    case 1:
        return kForwardLoop + 2;  // alternating
    case 2:
        return kForwardLoop + 1;  // backward
    default:
        return kForwardLoop - 1;  // none
    }
}

void ReadSamplerChunk(const std::vector<uint8_t>& bytes, size_t body, size_t size,
                      DecodedInstrument& instrument)
{
    constexpr size_t kFixed = 36;
    constexpr size_t kLoopBytes = 24;
    if (size < kFixed)
        return;
    instrument.present = true;
    instrument.baseNote = static_cast<int>(FieldAt(bytes, body + 12) & 0xFF);
    const uint32_t declared = FieldAt(bytes, body + 28);
    const size_t held = (size - kFixed) / kLoopBytes;
    instrument.loopCount = static_cast<int>(declared < held ? declared : held);
    for (int i = 0; i < instrument.loopCount; ++i) {
        const size_t loop = body + kFixed + static_cast<size_t>(i) * kLoopBytes;
        instrument.loops.push_back({LoopMode(FieldAt(bytes, loop + 4)), FieldAt(bytes, loop + 8),
                                    FieldAt(bytes, loop + 12) + 1, FieldAt(bytes, loop + 20)});
    }
}

}  // namespace

DecodedWave DecodeWavePlain(const std::vector<uint8_t>& bytes)
{
    DecodedWave wave;
    if (!IdAt(bytes, 0, "RIFF") || !IdAt(bytes, 8, "WAVE")) {
        wave.error = "not a RIFF WAVE file";
        return wave;
    }
    int bits = 0;
    bool haveFormat = false;
    size_t dataAt = 0;
    size_t dataSize = 0;
    bool haveData = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const size_t size = FieldAt(bytes, at + 4);
        const size_t body = at + 8;
        const size_t room = bytes.size() - body;
        if (IdAt(bytes, at, "fmt ")) {
            if (size < 16 || size > room) {
                wave.error = "short format chunk";
                return wave;
            }
            if (Field16(bytes, body) != 1) {
                wave.error = "not PCM";
                return wave;
            }
            wave.channels = Field16(bytes, body + 2);
            wave.sampleRate = static_cast<int>(FieldAt(bytes, body + 4));
            bits = Field16(bytes, body + 14);
            haveFormat = true;
        } else if (IdAt(bytes, at, "data")) {
            dataAt = body;
            dataSize = size < room ? size : room;  // a short file keeps what it holds
            haveData = true;
        } else if (IdAt(bytes, at, "smpl") && size <= room) {
            ReadSamplerChunk(bytes, body, size, wave.instrument);
        }
        if (size > room)
            break;
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData) {
        wave.error = haveFormat ? "no data chunk" : "no format chunk";
        return wave;
    }
    if ((bits != 8 && bits != 16) || wave.channels < 1 || wave.sampleRate < 1) {
        wave.error = "unsupported format";
        return wave;
    }
    wave.opened = true;
    wave.unsigned8 = bits == 8;
    const size_t frameBytes = static_cast<size_t>(wave.channels) * static_cast<size_t>(bits / 8);
    wave.frames = static_cast<int64_t>(dataSize / frameBytes);
    const size_t count = static_cast<size_t>(wave.frames) * static_cast<size_t>(wave.channels);
    wave.samples.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (bits == 8)
            wave.samples.push_back(static_cast<int16_t>((bytes[dataAt + i] - 128) * 256));
        else
            wave.samples.push_back(static_cast<int16_t>(Field16(bytes, dataAt + 2 * i)));
    }
    return wave;
}
