#include "tests/wave/MemoryStream.h"

#include <cerrno>
#include <cstring>

const char* StreamOpName(StreamOp op)
{
    static const char* const names[] = {"open", "write", "flush",  "seek",
                                        "tell", "close", "remove", "none"};
    return names[static_cast<int>(op)];
}

MemoryFiles::MemoryFiles() : m_ops{this, Open, Write, Flush, Seek, Tell, Close, Remove, nullptr} {}

void MemoryFiles::FailCall(StreamOp op, int nth, int error)
{
    m_failOp = op;
    m_failCall = nth;
    m_failError = error;
}

std::vector<uint8_t> MemoryFiles::Contents(const std::string& path) const
{
    const auto file = m_files.find(path);
    return file == m_files.end() ? std::vector<uint8_t>() : file->second;
}

bool MemoryFiles::Fails(StreamOp op)
{
    const int call = ++m_calls[static_cast<int>(op)];
    if (op != m_failOp || call != m_failCall)
        return false;
    errno = m_failError;
    return true;
}

void* MemoryFiles::Open(void* context, const char* path)
{
    auto* self = static_cast<MemoryFiles*>(context);
    if (self->Fails(StreamOp::Open))
        return nullptr;
    self->m_files[path].clear();
    ++self->m_openStreams;
    return new Stream{self, path, 0};
}

bool MemoryFiles::Write(void* stream, const void* data, size_t length)
{
    auto* own = static_cast<Stream*>(stream);
    if (own->owner->Fails(StreamOp::Write))
        return false;
    std::vector<uint8_t>& bytes = own->owner->m_files[own->path];
    if (bytes.size() < own->position + length)
        bytes.resize(own->position + length);
    if (length != 0)
        std::memcpy(bytes.data() + own->position, data, length);
    own->position += length;
    return true;
}

bool MemoryFiles::Flush(void* stream)
{
    return !static_cast<Stream*>(stream)->owner->Fails(StreamOp::Flush);
}

bool MemoryFiles::Seek(void* stream, uint32_t position)
{
    auto* own = static_cast<Stream*>(stream);
    if (own->owner->Fails(StreamOp::Seek))
        return false;
    own->position = position;
    return true;
}

int64_t MemoryFiles::Tell(void* stream)
{
    auto* own = static_cast<Stream*>(stream);
    if (own->owner->Fails(StreamOp::Tell))
        return -1;
    return static_cast<int64_t>(own->position);
}

bool MemoryFiles::Close(void* stream)
{
    auto* own = static_cast<Stream*>(stream);
    MemoryFiles* self = own->owner;
    const bool failed = self->Fails(StreamOp::Close);
    --self->m_openStreams;
    delete own;
    return !failed;
}

bool MemoryFiles::Remove(void* context, const char* path)
{
    auto* self = static_cast<MemoryFiles*>(context);
    if (self->Fails(StreamOp::Remove))
        return false;
    return self->m_files.erase(path) != 0;
}
