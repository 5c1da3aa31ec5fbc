#include "disk/SampleFileWave.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "disk/SampleLoops.h"
#include "wave/WaveFile.h"

namespace {

constexpr uint16_t kBitsPerSample = 16;

// The words of one half still to be written, taken from its reader as they
// are needed; past its own words a half is silent.
class HalfStream {
public:
    explicit HalfStream(CSampleFileReader* reader)
        : m_reader(reader), m_total(reader != nullptr ? reader->Words().count : 0)
    {
    }

    uint32_t Total() const { return m_total; }

    // The words of frame `frame` on, as many as are at hand (at least one),
    // or null and `limit` for silence. False when a read fails.
    bool At(uint32_t frame, uint32_t limit, const uint8_t*& words, uint32_t& count)
    {
        if (frame >= m_total) {
            words = nullptr;
            count = limit;
            return true;
        }
        if (m_held == 0 && (!m_reader->Next(UINT32_MAX, m_words, m_held) || m_held == 0))
            return false;
        words = m_words;
        count = std::min(m_held, limit);
        return true;
    }

    void Consume(uint32_t count)
    {
        if (m_words == nullptr || m_held == 0)
            return;
        m_words += 2 * size_t{count};
        m_held -= count;
    }

private:
    CSampleFileReader* m_reader;
    uint32_t m_total;
    const uint8_t* m_words = nullptr;
    uint32_t m_held = 0;
};

bool WriteMono(CWaveFile& wave, CSampleFileReader& reader)
{
    for (;;) {
        const uint8_t* words = nullptr;
        uint32_t count = 0;
        if (!reader.Next(UINT32_MAX, words, count))
            return false;
        if (count == 0)
            return true;
        if (wave.WriteSampleRun(words, count) != RIFF_OK)
            return false;
    }
}

bool WriteStereo(CWaveFile& wave, HalfStream& left, HalfStream& right, uint32_t frames)
{
    uint32_t frame = 0;
    while (frame < frames) {
        const uint8_t* leftWords = nullptr;
        const uint8_t* rightWords = nullptr;
        uint32_t leftCount = 0;
        uint32_t rightCount = 0;
        if (!left.At(frame, frames - frame, leftWords, leftCount) ||
            !right.At(frame, frames - frame, rightWords, rightCount))
            return false;
        const uint32_t run = std::min(leftCount, rightCount);
        if (wave.WriteFrameRun(leftWords, rightWords, run) != RIFF_OK)
            return false;
        left.Consume(run);
        right.Consume(run);
        frame += run;
    }
    return true;
}

}  // namespace

int WriteSampleFileWave(const char* path, CSampleFileReader& left, CSampleFileReader* right,
                        CAkaiDisk::WaveForm form, const RiffFiles& files)
{
    HalfStream leftHalf(&left);
    HalfStream rightHalf(right);
    const uint32_t length = leftHalf.Total();
    if (length == 0)
        return 0;
    const uint32_t frames = std::max(length, rightHalf.Total());
    const SampleHeader& header = left.Header();
    std::vector<uint8_t> samplerChunk;
    if (form == CAkaiDisk::WaveForm::WithSamplerChunk)
        samplerChunk = SamplerChunkBytes(SamplerDataOf(header, length));

    CWaveFile wave(files);
    if (wave.Create(path, header.sampleRate(), kBitsPerSample, right != nullptr ? 2 : 1) != RIFF_OK)
        return 0;
    wave.SetTrailingChunk(std::move(samplerChunk));
    const bool written =
        right != nullptr ? WriteStereo(wave, leftHalf, rightHalf, frames) : WriteMono(wave, left);
    // Until Finish has written them the sizes in the file are 0: a file
    // whose sizes could not be written has not been saved.
    const bool finished = written && wave.Finish() == RIFF_OK;
    return finished ? 1 : 0;
}
