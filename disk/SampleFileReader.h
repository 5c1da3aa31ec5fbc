// A sample file read a piece at a time, from its first block to its last
// word, straight into a buffer the caller lends: a file of any length needs no
// more memory than one piece, and its words are written out while they are
// still in the processor's cache. The first read holds only the blocks of the
// header, so a file whose header cannot be read is told from one whose words
// cannot, and no block of the file is read twice.
#pragma once

#include <cstdint>
#include <vector>

#include "disk/FileLocation.h"
#include "disk/SampleHeader.h"
#include "disk/SampleWords.h"

class CAkaiDisk;

class CSampleFileReader {
public:
    // Commands' worth of blocks one piece holds: about 1 MB.
    static constexpr uint32_t kCommandsPerPiece = 32;

    // Reads the file at location through the disk's block reads, into buffer,
    // which grows to one piece and may be lent to the next reader. Both must
    // outlive the reader.
    CSampleFileReader(CAkaiDisk& disk, const akai::FileLocation& location,
                      std::vector<uint8_t>& buffer);

    // Reads the blocks of the header. False when they cannot be read: the
    // disk keeps the status and sense of the failed command (none when the
    // device has no usable block length).
    bool Start();
    // After Start: the header as stored, its name in the sampler's characters.
    const SampleHeader& Header() const { return m_header; }
    // After Start: the words the file holds (the header's claim, bounded by
    // the file's size) and the byte where they begin.
    const akai::SampleWords& Words() const { return m_words; }

    // The next words in file order, at most max of them, in their stored
    // little-endian form; valid until the next call. count is 0 once every
    // word has been given. False when a read fails.
    bool Next(uint32_t max, const uint8_t*& words, uint32_t& count);

private:
    // Reads the next piece behind the bytes still unused (at most one: half
    // of a word that a block boundary splits).
    bool Refill();

    CAkaiDisk& m_disk;
    akai::FileLocation m_location;
    std::vector<uint8_t>& m_buffer;
    SampleHeader m_header{};
    akai::SampleWords m_words;
    uint32_t m_blockLength = 0;
    uint32_t m_pieceBlocks = 0;
    // File bytes: where the next word lies, where the words end, which byte
    // m_buffer[0] holds; and the blocks of the file read so far.
    uint64_t m_next = 0;
    uint64_t m_end = 0;
    uint64_t m_bufferStart = 0;
    uint64_t m_blocksRead = 0;
};
