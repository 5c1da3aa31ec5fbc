/*
 * Reads a sample file through the disk a piece at a time into the lent buffer. Start must come
 * first: it reads only the header's blocks and fixes the byte range of the words. Next then hands
 * out runs straight from the buffer and calls Refill whenever the next word is not fully loaded,
 * so each run is overwritten by the following refill.
 */
#include "disk/SampleFileReader.h"

#include <algorithm>
#include <cstring>

#include "disk/AkaiDisk.h"

CSampleFileReader::CSampleFileReader(CAkaiDisk& disk, const akai::FileLocation& location,
                                     std::vector<uint8_t>& buffer)
    : m_disk(disk), m_location(location), m_buffer(buffer)
{
}

bool CSampleFileReader::Start()
{
    const uint32_t perCommand = m_disk.BlocksPerCommand();
    // Without blocks per command no piece size can be set.
    if (perCommand == 0)
        return false;
    m_blockLength = static_cast<uint32_t>(m_disk.m_blockLength);
    m_pieceBlocks = perCommand * kCommandsPerPiece;
    // One piece, and the odd byte a piece may start with.
    const size_t capacity = size_t{m_pieceBlocks} * m_blockLength + 1;
    if (m_buffer.size() < capacity)
        m_buffer.resize(capacity);

    // Rounds the header up to whole blocks: with 512-byte blocks a 150-byte header takes one
    // block.
    const uint32_t headerBlocks =
        static_cast<uint32_t>((SampleHeader::kSize + m_blockLength - 1) / m_blockLength);
    if (!m_disk.ReadBlocksTo(m_location.firstBlock, headerBlocks, m_buffer.data()))
        return false;
    m_blocksRead = headerBlocks;
    m_bufferStart = 0;
    std::memcpy(m_header.bytes, m_buffer.data(), SampleHeader::kSize);
    m_words = akai::SampleWordsOf(m_location.type, m_header.wordCount(), m_location.bytes);
    m_next = m_words.offset;
    m_end = m_words.offset + 2 * uint64_t{m_words.count};
    return true;
}

bool CSampleFileReader::Next(uint32_t max, const uint8_t*& words, uint32_t& count)
{
    words = nullptr;
    count = 0;
    if (m_next >= m_end || max == 0)
        return true;
    // A word needs both of its bytes loaded, so an odd byte left at a block boundary also triggers
    // a refill.
    if (m_blocksRead * m_blockLength < m_next + 2 && !Refill())
        return false;
    const uint64_t held = m_blocksRead * m_blockLength - m_next;
    count = static_cast<uint32_t>(std::min<uint64_t>({held / 2, (m_end - m_next) / 2, max}));
    words = m_buffer.data() + (m_next - m_bufferStart);
    m_next += 2 * uint64_t{count};
    return true;
}

bool CSampleFileReader::Refill()
{
    uint64_t loaded = m_blocksRead * m_blockLength;
    size_t kept = 0;
    // Refill runs only when fewer than two bytes remain, so at most one byte is carried to the
    // front, which the spare byte of the capacity holds.
    if (m_next < loaded) {
        kept = static_cast<size_t>(loaded - m_next);
        std::memmove(m_buffer.data(), m_buffer.data() + (m_next - m_bufferStart), kept);
        m_bufferStart = m_next;
    } else {
        // The words begin past the blocks of the header (a long header on
        // very short blocks): reading goes on from the block they begin in.
        m_blocksRead = m_next / m_blockLength;
        loaded = m_blocksRead * m_blockLength;
        m_bufferStart = loaded;
    }
    // Reading stops at the block holding the words' last byte; a refill with no block left to read
    // reports failure.
    const uint64_t lastBlock = (m_end + m_blockLength - 1) / m_blockLength;
    const auto blocks =
        static_cast<uint32_t>(std::min<uint64_t>(m_pieceBlocks, lastBlock - m_blocksRead));
    if (blocks == 0 ||
        !m_disk.ReadBlocksTo(m_location.firstBlock + static_cast<int64_t>(m_blocksRead), blocks,
                             m_buffer.data() + kept))
        return false;
    m_blocksRead += blocks;
    return true;
}
