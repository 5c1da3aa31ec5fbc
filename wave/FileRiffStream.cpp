// Streams over a file descriptor and a buffer of the stream's own, which the
// writer fills directly through the put area and which goes to the file
// whenever it is full, or the stream seeks or closes.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/WriteFiles.h"
#include "wave/RiffStream.h"

namespace {

struct FileStream : RiffStream {
    int fd = -1;
    // A write to the file failed: the bytes it held are lost for good.
    bool failed = false;
    uint8_t buffer[RIFF_STREAM_BUFFER_SIZE];

    size_t Pending() const { return static_cast<size_t>(next - buffer); }
};

FileStream& Of(RiffStream& stream)
{
    return static_cast<FileStream&>(stream);
}

// Hands every byte to the file, across partial writes and interruptions.
bool WriteAll(int fd, const uint8_t* data, size_t length)
{
    while (length > 0) {
        const long long n = WriteToDescriptor(fd, data, length);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        length -= static_cast<size_t>(n);
    }
    return true;
}

// Once bytes are lost the stream takes no more: its put area is left empty,
// so every write comes to WriteFile, which refuses it.
bool Fail(FileStream& stream)
{
    stream.failed = true;
    stream.begin = stream.next = stream.end = stream.buffer;
    return false;
}

// Empties the buffer into the file; the put area is the whole buffer again.
bool Drain(FileStream& stream)
{
    if (stream.failed)
        return false;
    const size_t pending = stream.Pending();
    if (!WriteAll(stream.fd, stream.buffer, pending))
        return Fail(stream);
    stream.beginPosition += pending;
    stream.begin = stream.next = stream.buffer;
    stream.end = stream.buffer + sizeof stream.buffer;
    return true;
}

bool WriteFile(RiffStream& handle, const void* data, size_t length)
{
    FileStream& stream = Of(handle);
    if (stream.failed)
        return false;
    // The writer may have moved end back: the whole buffer is the stream's.
    stream.end = stream.buffer + sizeof stream.buffer;
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (length > stream.Room()) {
        if (!Drain(stream))
            return false;
        // Too large for the buffer even when it is empty: straight through.
        if (length > stream.Room()) {
            if (!WriteAll(stream.fd, bytes, length))
                return Fail(stream);
            stream.beginPosition += length;
            return true;
        }
    }
    std::memcpy(stream.next, bytes, length);
    stream.next += length;
    return true;
}

bool SeekFile(RiffStream& handle, uint32_t position)
{
    FileStream& stream = Of(handle);
    if (!Drain(stream))
        return false;
    if (!SeekDescriptor(stream.fd, position))
        return false;
    stream.beginPosition = position;
    return true;
}

bool CloseFile(RiffStream& handle)
{
    FileStream* stream = &Of(handle);
    const bool drained = Drain(*stream);
    const bool closed = CloseDescriptor(stream->fd);
    delete stream;
    return drained && closed;
}

const RiffStreamOps g_fileStreamOps = {WriteFile, SeekFile, CloseFile};

RiffStream* OpenFile(void*, const char* path)
{
    const int descriptor = OpenForWriting(path);
    return descriptor >= 0 ? OpenDescriptorStream(descriptor) : nullptr;
}

// Only a regular file is deleted: see RemoveRegularFile.
bool RemoveFile(void*, const char* path)
{
    return RemoveRegularFile(path);
}

const RiffFiles g_files = {nullptr, OpenFile, RemoveFile};

}  // namespace

RiffStream* OpenDescriptorStream(int descriptor)
{
    auto* stream = new (std::nothrow) FileStream;
    if (stream == nullptr) {
        CloseDescriptor(descriptor);
        return nullptr;
    }
    stream->fd = descriptor;
    stream->ops = &g_fileStreamOps;
    stream->begin = stream->next = stream->buffer;
    stream->end = stream->buffer + sizeof stream->buffer;
    return stream;
}

const RiffFiles& FileRiffFiles()
{
    return g_files;
}
