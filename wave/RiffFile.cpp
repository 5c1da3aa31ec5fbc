#include "wave/RiffFile.h"

#include <algorithm>
#include <cstdint>

uint32_t MakeFourCC(const char* text)
{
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

CRiffFile::CRiffFile() : CRiffFile(FileRiffStream()) {}

CRiffFile::CRiffFile(const RiffStreamOps& stream)
    : m_riffHeader{LeUInt32(MakeFourCC("RIFF")), LeUInt32(0)},
      m_mode(MODE_CLOSED),
      m_file(nullptr),
      m_stream(&stream),
      m_put(nullptr),
      m_putNext(nullptr),
      m_putMark(nullptr),
      m_putLimit(nullptr),
      m_putCounted(0)
{
}

CRiffFile::~CRiffFile()
{
    Close();
}

int CRiffFile::Open(const char* path)
{
    if (m_mode == MODE_WRITE) {
        const int closed = Close();
        if (closed != RIFF_OK)
            return closed;
    }
    if (path == nullptr)
        return RIFF_ERR_FILE;
    m_file = m_stream->open(m_stream->context, path);
    if (m_file == nullptr) {
        m_mode = MODE_CLOSED;
        return RIFF_ERR_FILE;
    }
    // The header is not counted: the RIFF size counts what follows it.
    m_riffHeader.id.Set(MakeFourCC("RIFF"));
    m_riffHeader.size.Set(0);
    m_putCounted = 0;
    if (!m_stream->write(m_file, &m_riffHeader, sizeof m_riffHeader)) {
        Discard(path);
        return RIFF_ERR_FILE;
    }
    m_mode = MODE_WRITE;
    m_put = m_stream->putArea != nullptr ? m_stream->putArea(m_file) : nullptr;
    MarkPut();
    return RIFF_OK;
}

int CRiffFile::Write(const void* data, uint32_t length)
{
    if (m_mode != MODE_WRITE)
        return RIFF_ERR_CALL;
    SettlePut();
    const uint32_t size = m_riffHeader.size.Get();
    if (length > UINT32_MAX - size)
        return RIFF_ERR_FILE;
    if (m_put != nullptr && length <= static_cast<size_t>(m_put->end - m_put->next)) {
        std::memcpy(m_put->next, data, length);
        m_put->next += length;
    } else if (!m_stream->write(m_file, data, length)) {
        MarkPut();
        return RIFF_ERR_FILE;
    }
    m_riffHeader.size.Set(size + length);
    MarkPut();
    return RIFF_OK;
}

int64_t CRiffFile::Tell() const
{
    if (m_file == nullptr)
        return -1;
    return m_stream->tell(m_file);
}

int CRiffFile::WriteAt(uint32_t position, const void* data, uint32_t length)
{
    if (m_file == nullptr || m_mode != MODE_WRITE)
        return RIFF_ERR_CALL;
    SettlePut();
    const bool written = m_stream->flush(m_file) && m_stream->seek(m_file, position) &&
                         m_stream->write(m_file, data, length);
    MarkPut();
    return written ? RIFF_OK : RIFF_ERR_FILE;
}

int CRiffFile::Close()
{
    if (m_mode != MODE_WRITE || m_file == nullptr) {
        DropPut();
        m_mode = MODE_CLOSED;
        m_file = nullptr;
        return RIFF_OK;
    }
    SettlePut();
    // Once a step has failed the ones behind it are skipped: after a failed
    // flush the buffered bytes are lost, and a size that counted them would
    // describe data the file does not hold.
    bool written = m_stream->flush(m_file) && m_stream->seek(m_file, 0) &&
                   m_stream->write(m_file, &m_riffHeader, sizeof m_riffHeader);
    DropPut();
    written = m_stream->close(m_file) && written;
    m_file = nullptr;
    m_mode = MODE_CLOSED;
    return written ? RIFF_OK : RIFF_ERR_FILE;
}

void CRiffFile::Discard(const char* path)
{
    DropPut();
    if (m_file != nullptr)
        m_stream->close(m_file);
    m_stream->remove(m_stream->context, path);
    m_file = nullptr;
    m_mode = MODE_CLOSED;
}

void CRiffFile::SettlePut()
{
    if (m_put == nullptr)
        return;
    const auto put = static_cast<uint32_t>(m_putNext - m_putMark);
    m_riffHeader.size.Set(m_riffHeader.size.Get() + put);
    m_putCounted += put;
    m_put->next = m_putNext;
    m_putMark = m_putNext;
}

void CRiffFile::MarkPut()
{
    if (m_put == nullptr) {
        DropPut();
        return;
    }
    m_putNext = m_putMark = m_put->next;
    const size_t room = m_putAllowed ? static_cast<size_t>(m_put->end - m_putMark) : 0;
    const size_t countable = UINT32_MAX - m_riffHeader.size.Get();
    m_putLimit = m_putMark + std::min(room, countable);
}

void CRiffFile::DropPut()
{
    m_put = nullptr;
    m_putNext = nullptr;
    m_putMark = nullptr;
    m_putLimit = nullptr;
}
