// The outer RIFF container of a file being written: the stream, whether a file
// is open, and the 8-byte RIFF header with the count of bytes behind it. The
// header is written first with a size of 0 and rewritten with the real size
// when the file is closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "wave/LittleEndian.h"
#include "wave/RiffStream.h"

// Results of the writer's operations.
constexpr int RIFF_OK = 0;        // done
constexpr int RIFF_ERR_FILE = 3;  // cannot open, or a write, seek, flush or close failed
constexpr int RIFF_ERR_CALL = 4;  // unsupported argument, or no file open for writing

// A chunk identifier from its name: four blanks, overwritten by the name's
// characters up to its end or to the fourth one, so "fmt" gives "fmt ". The
// first character is the low byte, so the identifier stored as a little-endian
// field spells the name in file order.
uint32_t MakeFourCC(const char* text);

// The header of a chunk, laid out as it is in the file: its identifier and the
// number of bytes that follow the header.
struct RiffChunkHeader {
    LeUInt32 id;
    LeUInt32 size;
};
static_assert(sizeof(RiffChunkHeader) == 8);

class CRiffFile {
public:
    // Writes through buffered files (FileRiffStream).
    CRiffFile();
    // Writes through the given stream, which must outlive the writer.
    explicit CRiffFile(const RiffStreamOps& stream);
    explicit CRiffFile(RiffStreamOps&&) = delete;  // would outlive a temporary table
    // Closes a file that is still open; its result is lost.
    ~CRiffFile();

    CRiffFile(const CRiffFile&) = delete;
    CRiffFile& operator=(const CRiffFile&) = delete;

    // Closes a file that is still open, then creates or truncates the path and
    // writes the RIFF header with a size of 0. A file whose header cannot be
    // written is deleted again.
    int Open(const char* path);
    // Appends the bytes as one item and counts them into the RIFF size. A
    // write that would take the RIFF size past what its 32 bits can hold is
    // refused with RIFF_ERR_FILE.
    int Write(const void* data, uint32_t length);
    // The stream's current position; -1 without a stream.
    int64_t Tell() const;
    // Flushes, seeks to the position and writes the bytes there, leaving the
    // stream behind them. The RIFF size does not change.
    int WriteAt(uint32_t position, const void* data, uint32_t length);
    // Flushes, rewrites the RIFF header with the current size and closes. The
    // stream is gone afterwards even when a step failed; RIFF_OK when no file
    // was open.
    int Close();

protected:
    // Values of m_mode.
    static constexpr int32_t MODE_CLOSED = 0;
    static constexpr int32_t MODE_WRITE = 1;

    // Closes the stream and deletes the file at path: for a file whose
    // headers could not be written completely, which would be of no use.
    void Discard(const char* path);

    // Appends the Length bytes, as Write does, when they fit the stream's
    // put area and the RIFF size can still count them; false, with nothing
    // written, when they do not. Nothing is counted here: the bytes put since
    // the writer last handed the stream an operation are the distance the put
    // cursor moved, and are counted before the next one. That keeps a call to
    // two loads, a compare and two stores, with no counter to carry from one
    // call to the next.
    template <uint32_t Length>
    bool Put(const void* data);
    // All bytes placed by Put since the file was opened.
    uint32_t PutBytes() const;

    // The first 8 bytes of the file: "RIFF" and the RIFF size, the number of
    // bytes written behind this header so far (the bytes put since the last
    // mark are counted in before the size is used).
    RiffChunkHeader m_riffHeader;
    // 0 when no file is open, 1 when one is open for writing.
    int32_t m_mode;
    // The open stream, or null.
    void* m_file;
    const RiffStreamOps* m_stream;
    // The open stream's put area, or null when it has none.
    RiffPutArea* m_put;
    // Whether Put may be used for the file being opened. A derived writer
    // whose sample calls put words of one width only where the file's
    // samples have that width turns it off for the other widths, so those
    // calls need not test the width while the put area has room.
    bool m_putAllowed = true;

private:
    // Hands the put cursor back to the stream and counts the bytes put since
    // the last mark into the RIFF size; before every operation handed to the
    // stream, which may drain or move its put area.
    void SettlePut();
    // Takes the put cursor from the stream and sets how far Put may go: to
    // the end of the put area, or less where the RIFF size would overflow.
    void MarkPut();
    // Forgets the put area: the stream is closed or gone.
    void DropPut();

    // Between operations on the stream the writer moves the put cursor
    // itself: Put advances m_putNext, from m_putMark up to m_putLimit. All
    // three are null without a put area.
    uint8_t* m_putNext;
    uint8_t* m_putMark;
    uint8_t* m_putLimit;
    // Bytes placed by Put up to the last mark.
    uint32_t m_putCounted;
};

// A put area exists only while a file is open for writing.
template <uint32_t Length>
inline bool CRiffFile::Put(const void* data)
{
    uint8_t* const next = m_putNext;
    if (m_putLimit - next < static_cast<ptrdiff_t>(Length)) [[unlikely]]
        return false;
    std::memcpy(next, data, Length);
    m_putNext = next + Length;
    return true;
}

inline uint32_t CRiffFile::PutBytes() const
{
    return m_putCounted + static_cast<uint32_t>(m_putNext - m_putMark);
}
