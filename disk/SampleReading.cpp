// Sample headers and sample data. A sample file is read whole: its header,
// then its 16-bit little-endian words.
#include "disk/AkaiDisk.h"

#include <algorithm>
#include <cstring>

#include "disk/AkaiLayout.h"
#include "log/Log.h"

namespace {

// The word count lies at bytes 26 to 29 of the file.
constexpr uint32_t kWordCountEnd = SampleHeader::kWordCountOffset + 4;

// Word i of the data goes to destination[i * stride].
void CopyWords(int16_t* destination, size_t stride, const uint8_t* data, uint32_t words)
{
    for (uint32_t i = 0; i < words; ++i) {
        const uint8_t* p = data + 2 * static_cast<size_t>(i);
        destination[i * stride] = static_cast<int16_t>(akai::ReadLe16(p));
    }
}

}  // namespace

uint32_t CAkaiDisk::LoadCurrentFile(int32_t& block)
{
    if (!UnitToBlock(m_files.GetStartBlock(), block))
        return 0;
    return LoadArea(block, static_cast<uint32_t>(m_files.GetSize()));
}

akai::SampleWords CAkaiDisk::LoadedSampleWords() const
{
    if (m_areaSize < kWordCountEnd)
        return {};
    const uint32_t claimed = akai::ReadLe32(m_area.get() + SampleHeader::kWordCountOffset);
    // The file's own bytes: the last block may hold more behind them, which
    // belong to no sample.
    const akai::SampleWords words = akai::SampleWordsOf(
        m_files.GetType(), claimed, static_cast<uint32_t>(m_files.GetSize()), m_areaSize);
    // The header claims more than its file holds: deliver what was read.
    if (words.count < claimed)
        Log("Sample data of %s cut to %u words, the header claims %u", m_files.GetName(),
            words.count, claimed);
    return words;
}

int CAkaiDisk::ReadSampleHeader(SampleHeader* destination)
{
    if (!m_files.IsSample() || !destination)
        return 0;
    int32_t block = 0;
    if (!UnitToBlock(m_files.GetStartBlock(), block))
        return 0;
    if (LoadArea(block, SampleHeader::kSize) < SampleHeader::kSize)
        return 0;
    std::memcpy(destination->bytes, m_area.get(), SampleHeader::kSize);
    AkaiToAscii(reinterpret_cast<char*>(destination->bytes + SampleHeader::kNameOffset),
                SampleHeader::kNameLength);
    return 1;
}

int CAkaiDisk::ReadSampleData(int16_t* destination, uint32_t count, int channels)
{
    if (channels != 1 && channels != 2)
        return 0;
    // Frames need somewhere to be interleaved into.
    if (channels == 2 && !destination)
        return 0;
    if (channels == 2 && !SelectLeftChannel())
        return 0;
    const char* name = m_files.GetName();
    int32_t block = 0;
    if (!name || !UnitToBlock(m_files.GetStartBlock(), block))
        return 0;

    Log("Read left channel data, filename %s, startblock %d", name, block);
    if (!LoadArea(block, static_cast<uint32_t>(m_files.GetSize())))
        return 0;
    const akai::SampleWords left = LoadedSampleWords();
    if (left.count == 0)
        return 0;
    const uint32_t words = std::min(left.count, count);

    const uint8_t* data = m_area.get() + left.offset;
    if (channels == 1) {
        if (destination)
            CopyWords(destination, 1, data, words);
        return 1;
    }
    CopyWords(destination, 2, data, words);

    // The right channel, when there is one, fills the odd words; without it
    // the left channel stands alone.
    if (!SelectRightChannel() || !LoadCurrentFile(block) || m_areaSize < kWordCountEnd)
        return 1;
    const akai::SampleWords right = LoadedSampleWords();
    if (right.count == 0)
        return 0;
    CopyWords(destination + 1, 2, m_area.get() + right.offset, std::min(right.count, count));
    return 1;
}
