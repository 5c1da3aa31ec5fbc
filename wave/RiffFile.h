// The outer RIFF container of a file being written: the stream, whether a file
// is open, and the 8-byte RIFF header with the count of bytes behind it. The
// header is written first with a size of 0; closing rewrites it with the
// length of the file, taken from the stream's position, less the 8 bytes of
// the header itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "wave/LittleEndian.h"
#include "wave/RiffStream.h"

// Results of the writer's operations.
constexpr int RIFF_OK = 0;        // done
constexpr int RIFF_ERR_FILE = 3;  // cannot open, or a write, seek or close failed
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
    // Writes buffered files (FileRiffFiles).
    CRiffFile();
    // Opens and removes its files through the given ones, which must outlive
    // the writer.
    explicit CRiffFile(const RiffFiles& files);
    explicit CRiffFile(RiffFiles&&) = delete;  // would outlive a temporary table
    // Closes a file that is still open; its result is lost.
    ~CRiffFile();

    CRiffFile(const CRiffFile&) = delete;
    CRiffFile& operator=(const CRiffFile&) = delete;

    // Closes a file that is still open, then creates or truncates the path and
    // writes the RIFF header with a size of 0. A file whose header cannot be
    // written is deleted again.
    int Open(const char* path);
    // Appends the bytes as one item. A write that would take the file past
    // what the 32 bits of the RIFF size can count is refused with
    // RIFF_ERR_FILE, and nothing of it is written.
    int Write(const void* data, uint32_t length);
    // The stream's current position; -1 when no file is open.
    int64_t Tell() const;
    // Seeks to the position and writes the bytes there, leaving the stream
    // behind them. The length of the file does not change.
    int WriteAt(uint32_t position, const void* data, uint32_t length);
    // Rewrites the RIFF header with the length of the file and closes. The
    // stream is gone afterwards even when a step failed; RIFF_OK when no file
    // was open.
    int Close();

protected:
    // Values of m_mode.
    static constexpr int32_t MODE_CLOSED = 0;
    static constexpr int32_t MODE_WRITE = 1;

    // The most bytes a file may have: the 8 of the RIFF header and what a
    // 32-bit RIFF size counts behind it.
    static constexpr uint64_t kMaxLength = 8 + uint64_t{UINT32_MAX};

    // Closes the stream and deletes the file at path: for a file whose
    // headers could not be written completely, which would be of no use.
    void Discard(const char* path);

    // Appends the Length bytes, as Write does, when they fit the stream's put
    // area; false, with nothing written, when they do not. Nothing is counted:
    // the sizes come from the stream's position when the file is finished, so
    // a call is a compare, a copy and a store.
    template <uint32_t Length>
    bool Put(const void* data);
    // The open stream (an empty stand-in when no file is open, whose put area
    // has no room).
    RiffStream& Stream() { return *m_stream; }
    // The length of the file: the furthest position it was written to.
    uint64_t Length() const;
    // Whether the writer's own samples may go into the put area. A derived
    // writer whose sample calls put words of one width only where the file's
    // samples have that width turns it off for the other widths, so those
    // calls need not test the width while the put area has room.
    bool m_putAllowed = true;

    // The first 8 bytes of the file: "RIFF" and the RIFF size, set when the
    // file is closed.
    RiffChunkHeader m_riffHeader;
    // 0 when no file is open, 1 when one is open for writing.
    int32_t m_mode;

private:
    // Stops the put area where the file would grow too long, or at once when
    // puts are not allowed; after every operation on the stream, which sets
    // its put area anew.
    void LimitPut();
    // Forgets the stream: it is closed.
    void DropStream();

    const RiffFiles* m_files;
    // The open stream, or m_none.
    RiffStream* m_stream;
    RiffStream m_none;
    // The furthest position the stream was at before it last moved back.
    uint64_t m_furthest;
};

template <uint32_t Length>
inline bool CRiffFile::Put(const void* data)
{
    RiffStream& stream = *m_stream;
    uint8_t* const next = stream.next;
    if (stream.end - next < static_cast<ptrdiff_t>(Length)) [[unlikely]]
        return false;
    std::memcpy(next, data, Length);
    stream.next = next + Length;
    return true;
}
