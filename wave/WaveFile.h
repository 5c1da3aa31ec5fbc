// A PCM wave file written sample by sample or run by run: the RIFF form
// "WAVE" with a 16-byte "fmt " chunk and a "data" chunk, and behind the data,
// when one is set, one more chunk. The headers go out first with empty sizes;
// Finish fills in the data size and closing fills in the RIFF size, so both
// are right only once Finish has run. Both sizes come from how far the file
// reaches, so a sample counts only once it is in the file.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "wave/LittleEndian.h"
#include "wave/RiffFile.h"

// The format chunk, laid out as file offsets 12 to 35.
struct WaveFormatChunk {
    LeUInt32 id;         // "fmt "
    LeUInt32 size;       // 16: the fields below
    LeUInt16 formatTag;  // 1, PCM
    LeUInt16 channels;
    LeUInt32 sampleRate;
    LeUInt32 byteRate;    // bitsPerSample * channels * sampleRate / 8
    LeUInt16 blockAlign;  // bitsPerSample * channels / 8
    LeUInt16 bitsPerSample;
};
static_assert(sizeof(WaveFormatChunk) == 24);

class CWaveFile : public CRiffFile {
public:
    // A writer set up for 16-bit stereo at 44100 Hz until Create says otherwise.
    CWaveFile();
    // Opens and removes its files through the given ones, which must outlive
    // the writer.
    explicit CWaveFile(const RiffFiles& files);
    explicit CWaveFile(RiffFiles&&) = delete;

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
    // Count samples of a mono file from 16-bit words stored low byte first, as
    // a WAV file stores them: in a 16-bit file the bytes go out as they are,
    // in one piece; in an 8-bit file each word's low byte, as WriteSample
    // does. RIFF_ERR_CALL for a stereo file.
    int WriteSampleRun(const uint8_t* littleEndianWords, uint32_t count);
    // Count frames of a stereo file from two runs of such words, the left and
    // the right halves; a null run is a silent half. RIFF_ERR_CALL for a mono
    // file.
    int WriteFrameRun(const uint8_t* leftWords, const uint8_t* rightWords, uint32_t count);
    // A whole chunk, header included, for Finish to append behind the data
    // chunk (after a pad byte when the data's length is odd); none by default.
    void SetTrailingChunk(std::vector<uint8_t> chunk) { m_trailingChunk = std::move(chunk); }
    // Writes the data size (the whole frames behind the data chunk header)
    // into that header, appends the trailing chunk, if any, then closes the
    // file. When that rewrite fails the file stays open and the destructor
    // closes it, which still writes the RIFF size.
    int Finish();

private:
    // The calls that do not fit the put area, or whose file is not 16-bit:
    // out of line, since few calls get here.
    int WriteSampleThrough(int32_t value);
    int WriteFrameThrough(int32_t left, int32_t right);
    // Writes the trailing chunk, if one is set, at the end of the file: before
    // the data size is rewritten, which leaves the stream inside the header.
    int AppendTrailingChunk();

    WaveFormatChunk m_format;
    // File offsets 36 to 43: "data" and the data size, filled in by Finish.
    RiffChunkHeader m_dataHeader;
    // Where the data chunk header was written (36).
    uint32_t m_dataHeaderPos;
    std::vector<uint8_t> m_trailingChunk;
};

// The sample calls are inline: a caller may make one for every sample. Only
// a 16-bit file has a put area (Create sees to that), so a call that finds
// room there needs no look at the format: it is one store of the sample, or
// of both halves of the frame at once.

inline int CWaveFile::WriteSample(int32_t value)
{
    const LeUInt16 sample(static_cast<uint16_t>(value));
    if (Put<2>(&sample))
        return RIFF_OK;
    return WriteSampleThrough(value);
}

inline int CWaveFile::WriteFrame(int32_t left, int32_t right)
{
    const LeUInt32 frame(static_cast<uint32_t>(static_cast<uint16_t>(left)) |
                         static_cast<uint32_t>(static_cast<uint16_t>(right)) << 16);
    if (Put<4>(&frame))
        return RIFF_OK;
    return WriteFrameThrough(left, right);
}
