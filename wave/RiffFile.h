// The outer RIFF container of a file being written: the stream, whether a file
// is open, and the 8-byte RIFF header with the count of bytes behind it. The
// header is written first with a size of 0 and rewritten with the real size
// when the file is closed.
#pragma once

#include <cstdint>
#include <cstring>

#include "wave/LittleEndian.h"
#include "wave/RiffStream.h"

// Results of the writer's operations.
constexpr int RIFF_OK = 0;          // done
constexpr int RIFF_ERR_FILE = 3;    // cannot open, or a write, seek, flush or close failed
constexpr int RIFF_ERR_CALL = 4;    // unsupported argument, or no file open for writing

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
    explicit CRiffFile(RiffStreamOps&&) = delete; // would outlive a temporary table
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

    // Appends the Length bytes and counts them, as Write does, when they fit
    // the stream's put area; false, with nothing written, when they do not.
    template <uint32_t Length>
    bool Put(const void* data);

    // The first 8 bytes of the file: "RIFF" and the RIFF size, the number of
    // bytes written behind this header so far.
    RiffChunkHeader m_riffHeader;
    // 0 when no file is open, 1 when one is open for writing.
    int32_t m_mode;
    // The open stream, or null.
    void* m_file;
    const RiffStreamOps* m_stream;
    // The open stream's put area, or null when it has none.
    RiffPutArea* m_put;
};

// Inline: it runs once or twice for every sample.
inline int CRiffFile::Write(const void* data, uint32_t length)
{
    if (m_mode != MODE_WRITE)
        return RIFF_ERR_CALL;
    const uint32_t size = m_riffHeader.size.Get();
    if (length > UINT32_MAX - size)
        return RIFF_ERR_FILE;
    if (m_put != nullptr && length <= static_cast<size_t>(m_put->end - m_put->next)) {
        std::memcpy(m_put->next, data, length);
        m_put->next += length;
    } else if (!m_stream->write(m_file, data, length)) {
        return RIFF_ERR_FILE;
    }
    m_riffHeader.size.Set(size + length);
    return RIFF_OK;
}

// A put area exists only while a file is open for writing.
template <uint32_t Length>
inline bool CRiffFile::Put(const void* data)
{
    if (m_put == nullptr || Length > static_cast<size_t>(m_put->end - m_put->next))
        return false;
    const uint32_t size = m_riffHeader.size.Get();
    if (Length > UINT32_MAX - size)
        return false;
    std::memcpy(m_put->next, data, Length);
    m_put->next += Length;
    m_riffHeader.size.Set(size + Length);
    return true;
}
