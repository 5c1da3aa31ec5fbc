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
    // A sample or a frame of samples of Length bytes each.
    template <uint32_t Length>
    int WriteSampleOf(int32_t value);
    template <uint32_t Length>
    int WriteFrameOf(int32_t left, int32_t right);

    WaveFormatChunk m_format;
    // File offsets 36 to 43: "data" and the data size, filled in by Finish.
    RiffChunkHeader m_dataHeader;
    // Sample bytes that went out through Write rather than the put area. The
    // data size is these and every byte put (only samples are put).
    uint32_t m_dataWritten;
    // Where the data chunk header was written (36).
    uint32_t m_dataHeaderPos;
};

// The sample calls are inline: the exporter makes one for every sample. Each
// width is written with its length known here, so that a sample that fits the
// stream's put area is a single store.

// The low Length bytes of a value as they lie in the file, low byte first, as
// one integer: handed over whole, it is stored whole, not byte by byte.
template <uint32_t Length>
inline auto SampleBytes(int32_t value)
{
    if constexpr (Length == 1) {
        return static_cast<uint8_t>(value);
    } else {
        return LeUInt16(static_cast<uint16_t>(value));
    }
}

template <uint32_t Length>
inline int CWaveFile::WriteSampleOf(int32_t value)
{
    const auto bytes = SampleBytes<Length>(value);
    if (Put<Length>(&bytes))
        return RIFF_OK;
    const int code = Write(&bytes, Length);
    if (code == RIFF_OK)
        m_dataWritten += Length;
    return code;
}

template <uint32_t Length>
inline int CWaveFile::WriteFrameOf(int32_t left, int32_t right)
{
    // Most frames fit the put area whole: both halves in one store.
    if constexpr (Length == 2) {
        const LeUInt32 frame(static_cast<uint32_t>(static_cast<uint16_t>(left)) |
                             static_cast<uint32_t>(static_cast<uint16_t>(right)) << 16);
        if (Put<4>(&frame))
            return RIFF_OK;
    } else {
        const LeUInt16 frame(static_cast<uint16_t>(static_cast<uint8_t>(left) |
                                                   static_cast<uint8_t>(right) << 8));
        if (Put<2>(&frame))
            return RIFF_OK;
    }
    // Otherwise half by half, so a failure is met by the half it belongs to.
    const auto leftBytes = SampleBytes<Length>(left);
    int code = Write(&leftBytes, Length);
    if (code != RIFF_OK)
        return code;
    const auto rightBytes = SampleBytes<Length>(right);
    code = Write(&rightBytes, Length);
    if (code == RIFF_OK)
        m_dataWritten += 2 * Length;
    return code;
}

// 16 bits is asked first: the one test most calls make.
inline int CWaveFile::WriteSample(int32_t value)
{
    const uint16_t bits = m_format.bitsPerSample.Get();
    if (bits == 16) [[likely]]
        return WriteSampleOf<2>(value);
    return bits == 8 ? WriteSampleOf<1>(value) : RIFF_ERR_CALL;
}

inline int CWaveFile::WriteFrame(int32_t left, int32_t right)
{
    const uint16_t bits = m_format.bitsPerSample.Get();
    if (bits == 16) [[likely]]
        return WriteFrameOf<2>(left, right);
    return bits == 8 ? WriteFrameOf<1>(left, right) : RIFF_ERR_CALL;
}
