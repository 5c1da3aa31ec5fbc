#include "wave/WaveFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

constexpr uint16_t WAVE_FORMAT_PCM = 1;

CWaveFile::CWaveFile() : CWaveFile(FileRiffFiles()) {}

CWaveFile::CWaveFile(const RiffFiles& files)
    : CRiffFile(files),
      m_format{LeUInt32(MakeFourCC("fmt")),
               LeUInt32(16),
               LeUInt16(WAVE_FORMAT_PCM),
               LeUInt16(2),
               LeUInt32(44100),
               LeUInt32(176400),
               LeUInt16(4),
               LeUInt16(16)},
      m_dataHeader{LeUInt32(MakeFourCC("data")), LeUInt32(0)},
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
        // A frame cut short by a failed write is in the file but not in the
        // data: only whole frames count. The size is taken before the trailing
        // chunk goes out behind the data.
        const uint64_t dataStart = uint64_t{m_dataHeaderPos} + sizeof m_dataHeader;
        const uint64_t end = std::max(Length(), dataStart);
        const uint16_t frameBytes = m_format.blockAlign.Get();
        m_dataHeader.size.Set(static_cast<uint32_t>((end - dataStart) / frameBytes * frameBytes));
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
    const auto write = [this](const auto& bytes) { return Write(&bytes, sizeof bytes); };
    if (bits == 16)
        return write(SampleBytes<2>(value));
    return bits == 8 ? write(SampleBytes<1>(value)) : RIFF_ERR_CALL;
}

int CWaveFile::WriteFrameThrough(int32_t left, int32_t right)
{
    const uint16_t bits = m_format.bitsPerSample.Get();
    // Half by half, so a failure is met by the half it belongs to.
    const auto write = [this](const auto& leftBytes, const auto& rightBytes) {
        const int code = Write(&leftBytes, sizeof leftBytes);
        return code == RIFF_OK ? Write(&rightBytes, sizeof rightBytes) : code;
    };
    if (bits == 16)
        return write(SampleBytes<2>(left), SampleBytes<2>(right));
    return bits == 8 ? write(SampleBytes<1>(left), SampleBytes<1>(right)) : RIFF_ERR_CALL;
}

int CWaveFile::WriteSampleRun(const uint8_t* littleEndianWords, uint32_t count)
{
    if (m_mode != MODE_WRITE || m_format.channels.Get() != 1)
        return RIFF_ERR_CALL;
    if (m_format.bitsPerSample.Get() == 16) {
        const uint64_t bytes = 2 * uint64_t{count};
        if (bytes > UINT32_MAX)
            return RIFF_ERR_FILE;
        return Write(littleEndianWords, static_cast<uint32_t>(bytes));
    }
    for (uint32_t i = 0; i < count; ++i) {
        const int code = WriteSampleThrough(littleEndianWords[2 * size_t{i}]);
        if (code != RIFF_OK)
            return code;
    }
    return RIFF_OK;
}

namespace {

// Frames of two halves that both have words. A stereo export passes every
// frame through here, and the compiler does not widen the plain loop: eight
// frames at a time by SSE2 where there is SSE2 (every x86-64 processor).
void InterleaveBoth(uint8_t* out, const uint8_t* left, const uint8_t* right, size_t frames)
{
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= frames; i += 8) {
        const __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(left + 2 * i));
        const __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i*>(right + 2 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * i), _mm_unpacklo_epi16(l, r));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * i + 16), _mm_unpackhi_epi16(l, r));
    }
#endif
    for (; i < frames; ++i) {
        std::memcpy(out + 4 * i, left + 2 * i, 2);
        std::memcpy(out + 4 * i + 2, right + 2 * i, 2);
    }
}

// Frames of 16-bit halves into out: each half's two bytes as they are, left
// first; a null half gives zeros.
void Interleave(uint8_t* out, const uint8_t* left, const uint8_t* right, size_t frames)
{
    static constexpr uint8_t kSilence[2] = {0, 0};
    const size_t leftStep = left != nullptr ? 2 : 0;
    const size_t rightStep = right != nullptr ? 2 : 0;
    if (left == nullptr)
        left = kSilence;
    if (right == nullptr)
        right = kSilence;
    if (leftStep == 2 && rightStep == 2) {
        InterleaveBoth(out, left, right, frames);
        return;
    }
    for (size_t i = 0; i < frames; ++i) {
        std::memcpy(out + 4 * i, left + leftStep * i, 2);
        std::memcpy(out + 4 * i + 2, right + rightStep * i, 2);
    }
}

int32_t WordAt(const uint8_t* words, uint32_t index)
{
    if (words == nullptr)
        return 0;
    const uint8_t* word = words + 2 * size_t{index};
    return static_cast<int16_t>(static_cast<uint16_t>(word[0] | word[1] << 8));
}

}  // namespace

int CWaveFile::WriteFrameRun(const uint8_t* leftWords, const uint8_t* rightWords, uint32_t count)
{
    if (m_mode != MODE_WRITE || m_format.channels.Get() != 2)
        return RIFF_ERR_CALL;
    uint32_t i = 0;
    while (i < count) {
        // As many frames as the put area takes, interleaved straight into it;
        // the put area of an 8-bit file has no room.
        RiffStream& stream = Stream();
        const size_t room = stream.Room() / 4;
        if (room == 0) {
            // One frame through the stream, which then has room again.
            const int code = WriteFrameThrough(WordAt(leftWords, i), WordAt(rightWords, i));
            if (code != RIFF_OK)
                return code;
            ++i;
            continue;
        }
        const auto frames = static_cast<uint32_t>(std::min<size_t>(room, count - i));
        Interleave(stream.next, leftWords != nullptr ? leftWords + 2 * size_t{i} : nullptr,
                   rightWords != nullptr ? rightWords + 2 * size_t{i} : nullptr, frames);
        stream.next += 4 * size_t{frames};
        i += frames;
    }
    return RIFF_OK;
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
