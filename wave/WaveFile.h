// A PCM wave file written sample by sample: the RIFF form "WAVE" with a 16-byte
// "fmt " chunk and a "data" chunk, nothing else. The headers go out first with
// empty sizes; Finish fills in the data size and closing fills in the RIFF
// size, so both are right only once Finish has run.
#pragma once

#include <cstdint>

#include "wave/LittleEndian.h"
#include "wave/RiffFile.h"

// The format chunk, laid out as file offsets 12 to 35.
struct WaveFormatChunk {
    LeUInt32 id;            // "fmt "
    LeUInt32 size;          // 16: the fields below
    LeUInt16 formatTag;     // 1, PCM
    LeUInt16 channels;
    LeUInt32 sampleRate;
    LeUInt32 byteRate;      // bitsPerSample * channels * sampleRate / 8
    LeUInt16 blockAlign;    // bitsPerSample * channels / 8
    LeUInt16 bitsPerSample;
};
static_assert(sizeof(WaveFormatChunk) == 24);

class CWaveFile : public CRiffFile {
public:
    // A writer set up for 16-bit stereo at 44100 Hz until Create says otherwise.
    CWaveFile();
    // Writes through the given stream, which must outlive the writer.
    explicit CWaveFile(const RiffStreamOps& stream);
    explicit CWaveFile(RiffStreamOps&&) = delete;

    // Starts a new file: 8 or 16 bits per sample, 1 or 2 channels, else
    // RIFF_ERR_CALL with nothing changed and no file touched (also for no
    // path, and for a rate whose byte rate does not fit the header). A file
    // that is still open is closed first. A file whose headers cannot be
    // written completely is deleted and RIFF_ERR_FILE returned, so the writes
    // that follow answer RIFF_ERR_CALL. Afterwards the stream stands at 44.
    int Create(const char* path, uint32_t sampleRate, uint16_t bitsPerSample, uint16_t channels);
    // One sample of a mono file: the low 16 (or 8) bits of the value, low byte
    // first. Counted into the data size only once written.
    int WriteSample(int32_t value);
    // One frame of a stereo file: left, then right. Counted into the data size
    // only when both halves were written.
    int WriteFrame(int32_t left, int32_t right);
    // Writes the data size into the data chunk header, then closes the file.
    // When that rewrite fails the file stays open and the destructor closes it,
    // which still writes the RIFF size.
    int Finish();

private:
    // 2 for 16-bit samples, 1 for 8-bit, 0 for any other width.
    uint32_t BytesPerSample() const;

    WaveFormatChunk m_format;
    // File offsets 36 to 43: "data" and the data size, the number of sample
    // bytes written so far.
    RiffChunkHeader m_dataHeader;
    // Where the data chunk header was written (36).
    uint32_t m_dataHeaderPos;
};

// The sample calls are inline: the exporter makes one for every sample.

inline uint32_t CWaveFile::BytesPerSample() const
{
    switch (m_format.bitsPerSample.Get()) {
    case 16: return 2;
    case 8: return 1;
    default: return 0;
    }
}

inline int CWaveFile::WriteSample(int32_t value)
{
    const uint32_t length = BytesPerSample();
    if (length == 0)
        return RIFF_ERR_CALL;
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    const int code = Write(bytes, length);
    if (code == RIFF_OK)
        m_dataHeader.size.Set(m_dataHeader.size.Get() + length);
    return code;
}

inline int CWaveFile::WriteFrame(int32_t left, int32_t right)
{
    const uint32_t length = BytesPerSample();
    if (length == 0)
        return RIFF_ERR_CALL;
    const uint8_t leftBytes[2] = {static_cast<uint8_t>(left), static_cast<uint8_t>(left >> 8)};
    int code = Write(leftBytes, length);
    if (code != RIFF_OK)
        return code;
    const uint8_t rightBytes[2] = {static_cast<uint8_t>(right), static_cast<uint8_t>(right >> 8)};
    code = Write(rightBytes, length);
    if (code == RIFF_OK)
        m_dataHeader.size.Set(m_dataHeader.size.Get() + 2 * length);
    return code;
}
