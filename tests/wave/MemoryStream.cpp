/*
 * Serves the WAV writer's file interface from memory. Open creates a Stream that derives from
 * RiffStream and points at kOps; the stream writes into the map entry for its path at its own
 * position. Before counting its call, every operation first moves whatever was put into the file
 * and offers a fresh put area of m_putRoom bytes. Fails counts the calls for each operation and
 * matches a single (operation, call number) pair set by FailCall.
 */
#include "tests/wave/MemoryStream.h"

#include <cerrno>
#include <cstring>

const char* StreamOpName(StreamOp op)
{
    // The names follow the order of StreamOp, with Count mapped to "none".
    static const char* const names[] = {"open", "write", "seek", "close", "remove", "none"};
    return names[static_cast<int>(op)];
}

const RiffStreamOps MemoryFiles::kOps = {Write, Seek, Close};

MemoryFiles::MemoryFiles(size_t putRoom) : m_riffFiles{this, Open, Remove}, m_putRoom(putRoom) {}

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
    // Calls are counted whether or not they fail; the default m_failOp of Count never matches,
    // because every caller passes an actual operation.
    const int call = ++m_calls[static_cast<int>(op)];
    if (op != m_failOp || call != m_failCall)
        return false;
    errno = m_failError;
    return true;
}

void MemoryFiles::Store(Stream& stream, const uint8_t* data, size_t length)
{
    // operator[] creates the file if the path has none.
    std::vector<uint8_t>& bytes = stream.owner->m_files[stream.path];
    const size_t position = static_cast<size_t>(stream.beginPosition);
    // A write after a seek beyond the end grows the file, and resize fills the gap with zeros.
    if (bytes.size() < position + length)
        bytes.resize(position + length);
    if (length != 0)
        std::memcpy(bytes.data() + position, data, length);
    stream.beginPosition += length;
}

void MemoryFiles::TakePut(Stream& stream)
{
    // Every stream operation starts here, so bytes put before a write, seek or close reach the
    // file even when that call then fails.
    Store(stream, stream.begin, static_cast<size_t>(stream.next - stream.begin));
    stream.begin = stream.next = stream.putBuffer.data();
    stream.end = stream.begin + stream.putBuffer.size();
}

RiffStream* MemoryFiles::Open(void* context, const char* path)
{
    auto* self = static_cast<MemoryFiles*>(context);
    if (self->Fails(StreamOp::Open))
        return nullptr;
    // Opening an existing path empties it.
    self->m_files[path].clear();
    ++self->m_openStreams;
    auto* stream = new Stream;
    stream->ops = &kOps;
    stream->owner = self;
    stream->path = path;
    stream->putBuffer.resize(self->m_putRoom);
    TakePut(*stream);
    return stream;
}

bool MemoryFiles::Write(RiffStream& handle, const void* data, size_t length)
{
    auto& stream = static_cast<Stream&>(handle);
    TakePut(stream);
    if (stream.owner->Fails(StreamOp::Write))
        return false;
    Store(stream, static_cast<const uint8_t*>(data), length);
    return true;
}

bool MemoryFiles::Seek(RiffStream& handle, uint32_t position)
{
    auto& stream = static_cast<Stream&>(handle);
    TakePut(stream);
    if (stream.owner->Fails(StreamOp::Seek))
        return false;
    stream.beginPosition = position;
    return true;
}

bool MemoryFiles::Close(RiffStream& handle)
{
    auto* stream = static_cast<Stream*>(&handle);
    TakePut(*stream);
    MemoryFiles* self = stream->owner;
    const bool failed = self->Fails(StreamOp::Close);
    --self->m_openStreams;
    // The stream is freed, and the open count drops, even when the close was made to fail.
    delete stream;
    return !failed;
}

bool MemoryFiles::Remove(void* context, const char* path)
{
    auto* self = static_cast<MemoryFiles*>(context);
    if (self->Fails(StreamOp::Remove))
        return false;
    // Returns false when there was no such file.
    return self->m_files.erase(path) != 0;
}
