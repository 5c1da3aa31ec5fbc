#include "wave/WaveFile.h"

#include <cstdint>

constexpr uint16_t WAVE_FORMAT_PCM = 1;

CWaveFile::CWaveFile() : CWaveFile(FileRiffStream()) {}

CWaveFile::CWaveFile(const RiffStreamOps& stream)
    : CRiffFile(stream),
      m_format{LeUInt32(MakeFourCC("fmt")),
               LeUInt32(16),
               LeUInt16(WAVE_FORMAT_PCM),
               LeUInt16(2),
               LeUInt32(44100),
               LeUInt32(176400),
               LeUInt16(4),
               LeUInt16(16)},
      m_dataHeader{LeUInt32(MakeFourCC("data")), LeUInt32(0)},
      m_dataWritten(0),
      m_dataHeaderPos(0)
{
}

int CWaveFile::Create(const char* path, uint32_t sampleRate, uint16_t bitsPerSample,
                      uint16_t channels)
{
    if (path == nullptr || path[0] == '\0')
        return RIFF_ERR_CALL;
    if ((bitsPerSample != 8 && bitsPerSample != 16) || (channels != 1 && channels != 2))
        return RIFF_ERR_CALL;
    const uint64_t byteRate = uint64_t{bitsPerSample} * channels * sampleRate / 8;
    if (byteRate > UINT32_MAX)
        return RIFF_ERR_CALL;

    m_format.channels.Set(channels);
    m_format.bitsPerSample.Set(bitsPerSample);
    m_format.sampleRate.Set(sampleRate);
    m_format.byteRate.Set(static_cast<uint32_t>(byteRate));
    m_format.blockAlign.Set(static_cast<uint16_t>(bitsPerSample * channels / 8));

    // Samples go through the put area only when each is a 16-bit word.
    m_putAllowed = bitsPerSample == 16;
    int code = Open(path);
    if (code != RIFF_OK)
        return code;
    // From here on a failure leaves a file without its complete headers:
    // delete it rather than let samples be appended to it.
    code = Write("WAVE", 4);
    if (code == RIFF_OK)
        code = Write(&m_format, sizeof m_format);
    if (code == RIFF_OK) {
        m_dataHeader.id.Set(MakeFourCC("data"));
        m_dataHeader.size.Set(0);
        m_dataWritten = 0;
        const int64_t position = Tell();
        if (position < 0 || position > UINT32_MAX)
            code = RIFF_ERR_FILE;
        else
            m_dataHeaderPos = static_cast<uint32_t>(position);
    }
    if (code == RIFF_OK)
        code = Write(&m_dataHeader, sizeof m_dataHeader);
    if (code != RIFF_OK)
        Discard(path);
    return code;
}

int CWaveFile::Finish()
{
    if (m_mode == MODE_WRITE) {
        m_dataHeader.size.Set(m_dataWritten + PutBytes());
        int code = AppendTrailingChunk();
        if (code == RIFF_OK)
            code = WriteAt(m_dataHeaderPos, &m_dataHeader, sizeof m_dataHeader);
        if (code != RIFF_OK)
            return code;
    }
    return Close();
}

namespace {

// The low Length bytes of a value as they lie in the file, low byte first.
template <uint32_t Length>
auto SampleBytes(int32_t value)
{
    if constexpr (Length == 1) {
        return static_cast<uint8_t>(value);
    } else {
        return LeUInt16(static_cast<uint16_t>(value));
    }
}

}  // namespace

int CWaveFile::WriteSampleThrough(int32_t value)
{
    const uint16_t bits = m_format.bitsPerSample.Get();
    const auto write = [this](const auto& bytes) {
        const int code = Write(&bytes, sizeof bytes);
        if (code == RIFF_OK)
            m_dataWritten += sizeof bytes;
        return code;
    };
    if (bits == 16)
        return write(SampleBytes<2>(value));
    return bits == 8 ? write(SampleBytes<1>(value)) : RIFF_ERR_CALL;
}

int CWaveFile::WriteFrameThrough(int32_t left, int32_t right)
{
    const uint16_t bits = m_format.bitsPerSample.Get();
    // Half by half, so a failure is met by the half it belongs to; the frame
    // counts into the data size only when both halves were written.
    const auto write = [this](const auto& leftBytes, const auto& rightBytes) {
        int code = Write(&leftBytes, sizeof leftBytes);
        if (code != RIFF_OK)
            return code;
        code = Write(&rightBytes, sizeof rightBytes);
        if (code == RIFF_OK)
            m_dataWritten += sizeof leftBytes + sizeof rightBytes;
        return code;
    };
    if (bits == 16)
        return write(SampleBytes<2>(left), SampleBytes<2>(right));
    return bits == 8 ? write(SampleBytes<1>(left), SampleBytes<1>(right)) : RIFF_ERR_CALL;
}

int CWaveFile::AppendTrailingChunk()
{
    if (m_trailingChunk.empty())
        return RIFF_OK;
    // A chunk starts on an even byte: behind data of odd length goes a pad
    // byte, which the data size does not count.
    const uint8_t pad = 0;
    int code = RIFF_OK;
    if (m_dataHeader.size.Get() % 2 != 0)
        code = Write(&pad, 1);
    if (code == RIFF_OK)
        code = Write(m_trailingChunk.data(), static_cast<uint32_t>(m_trailingChunk.size()));
    if (code == RIFF_OK)
        m_trailingChunk.clear();
    return code;
}
