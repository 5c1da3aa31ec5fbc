/*
 * Implements the CRiffFile writer on top of a stream taken from its RiffFiles table. Open writes
 * the RIFF header with a size of 0, Write and WriteAt go through the stream's write and seek
 * operations, and Close seeks back to 0 to rewrite the header with the file's length less 8. After
 * every stream operation LimitPut shortens the put area, so inline Put calls can never take the
 * file past kMaxLength. m_furthest keeps the file's end while WriteAt has moved the stream back.
 */
#include "wave/RiffFile.h"

#include <algorithm>
#include <cstdint>

uint32_t MakeFourCC(const char* text)
{
    // Four blanks pad short names and are the result for null; for "fmt" the bytes 'f', 'm', 't'
    // replace the low three bytes and the top byte stays a blank.
    uint32_t id = 0x20202020;
    if (text == nullptr)
        return id;
    for (int i = 0; i < 4 && text[i] != '\0'; ++i) {
        const uint32_t shift = 8u * static_cast<uint32_t>(i);
        id = (id & ~(0xFFu << shift)) | static_cast<uint32_t>(static_cast<unsigned char>(text[i]))
                                            << shift;
    }
    return id;
}

CRiffFile::CRiffFile() : CRiffFile(FileRiffFiles()) {}

CRiffFile::CRiffFile(const RiffFiles& files)
    : m_riffHeader{LeUInt32(MakeFourCC("RIFF")), LeUInt32(0)},
      m_mode(MODE_CLOSED),
      m_files(&files),
      m_stream(&m_none),
      m_furthest(0)
{
}

CRiffFile::~CRiffFile()
{
    Close();
}

int CRiffFile::Open(const char* path)
{
    // If the open file cannot be finished, the new path is never opened.
    if (m_mode == MODE_WRITE) {
        const int closed = Close();
        if (closed != RIFF_OK)
            return closed;
    }
    if (path == nullptr)
        return RIFF_ERR_FILE;
    RiffStream* stream = m_files->open(m_files->context, path);
    if (stream == nullptr)
        return RIFF_ERR_FILE;
    // The stream is kept before the header write, so that Discard can close it if the write fails.
    m_stream = stream;
    m_furthest = 0;
    m_riffHeader.id.Set(MakeFourCC("RIFF"));
    m_riffHeader.size.Set(0);
    if (!stream->ops->write(*stream, &m_riffHeader, sizeof m_riffHeader)) {
        Discard(path);
        return RIFF_ERR_FILE;
    }
    m_mode = MODE_WRITE;
    LimitPut();
    return RIFF_OK;
}

int CRiffFile::Write(const void* data, uint32_t length)
{
    if (m_mode != MODE_WRITE)
        return RIFF_ERR_CALL;
    RiffStream& stream = *m_stream;
    // Position is clamped, so the subtraction cannot wrap; at kMaxLength - 4 a write of 5 bytes is
    // refused.
    if (length > kMaxLength - std::min(stream.Position(), kMaxLength))
        return RIFF_ERR_FILE;
    const bool written = stream.ops->write(stream, data, length);
    LimitPut();
    return written ? RIFF_OK : RIFF_ERR_FILE;
}

int64_t CRiffFile::Tell() const
{
    if (m_mode != MODE_WRITE)
        return -1;
    return static_cast<int64_t>(m_stream->Position());
}

uint64_t CRiffFile::Length() const
{
    return std::max(m_furthest, m_stream->Position());
}

int CRiffFile::WriteAt(uint32_t position, const void* data, uint32_t length)
{
    if (m_mode != MODE_WRITE)
        return RIFF_ERR_CALL;
    RiffStream& stream = *m_stream;
    // Once the stream seeks back its position drops: at 1000, WriteAt(4, data, 4) leaves it at 8,
    // but m_furthest keeps Length at 1000.
    m_furthest = Length();
    const bool written =
        stream.ops->seek(stream, position) && stream.ops->write(stream, data, length);
    LimitPut();
    return written ? RIFF_OK : RIFF_ERR_FILE;
}

int CRiffFile::Close()
{
    if (m_mode != MODE_WRITE) {
        DropStream();
        return RIFF_OK;
    }
    RiffStream& stream = *m_stream;
    // Every byte behind the header counts, as far as the file reaches. Once a
    // step has failed the ones behind it are skipped: after a failed seek the
    // buffered bytes may be lost, and a size that counted them would describe
    // data the file does not hold.
    m_riffHeader.size.Set(static_cast<uint32_t>(Length() - sizeof m_riffHeader));
    bool written = stream.ops->seek(stream, 0) &&
                   stream.ops->write(stream, &m_riffHeader, sizeof m_riffHeader);
    // The stream is closed even when the header could not be rewritten.
    written = stream.ops->close(stream) && written;
    DropStream();
    return written ? RIFF_OK : RIFF_ERR_FILE;
}

void CRiffFile::Discard(const char* path)
{
    if (m_stream != &m_none)
        m_stream->ops->close(*m_stream);
    m_files->remove(m_files->context, path);
    DropStream();
}

void CRiffFile::LimitPut()
{
    RiffStream& stream = *m_stream;
    const uint64_t position = std::min(stream.Position(), kMaxLength);
    // With puts turned off the put area has no room, so every Put returns false.
    const uint64_t allowed = m_putAllowed ? kMaxLength - position : 0;
    if (stream.Room() > allowed)
        stream.end = stream.next + allowed;
}

void CRiffFile::DropStream()
{
    // Resetting m_furthest keeps the next file's length from starting at this one's.
    m_stream = &m_none;
    m_mode = MODE_CLOSED;
    m_furthest = 0;
}
