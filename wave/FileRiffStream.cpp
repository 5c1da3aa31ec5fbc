// RiffStreamOps over a file descriptor and a buffer of the stream's own,
// which the writer fills directly through the put area and which goes to the
// file whenever it is full, flushed, or the stream seeks or closes.
#include "wave/RiffStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

struct FileStream {
    int fd = -1;
    // A write to the file failed: the bytes it held are lost for good.
    bool failed = false;
    // The free part of buffer; buffer up to put.next waits for the file.
    RiffPutArea put{};
    uint8_t buffer[RIFF_STREAM_BUFFER_SIZE];

    size_t Pending() const { return static_cast<size_t>(put.next - buffer); }
    size_t Room() const { return static_cast<size_t>(put.end - put.next); }
};

FileStream* Of(void* stream)
{
    return static_cast<FileStream*>(stream);
}

// Hands every byte to the file, across partial writes and interruptions.
bool WriteAll(int fd, const uint8_t* data, size_t length)
{
    while (length > 0) {
        const ssize_t n = ::write(fd, data, length);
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
bool Fail(FileStream* stream)
{
    stream->failed = true;
    stream->put = {stream->buffer, stream->buffer};
    return false;
}

// Empties the buffer into the file.
bool Drain(FileStream* stream)
{
    if (stream->failed)
        return false;
    if (!WriteAll(stream->fd, stream->buffer, stream->Pending()))
        return Fail(stream);
    stream->put.next = stream->buffer;
    return true;
}

void* OpenFile(void*, const char* path)
{
    auto* stream = new (std::nothrow) FileStream;
    if (stream == nullptr)
        return nullptr;
    stream->fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (stream->fd < 0) {
        delete stream;
        return nullptr;
    }
    stream->put = {stream->buffer, stream->buffer + sizeof stream->buffer};
    return stream;
}

bool WriteFile(void* handle, const void* data, size_t length)
{
    FileStream* stream = Of(handle);
    if (stream->failed)
        return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (length > stream->Room()) {
        if (!Drain(stream))
            return false;
        // Too large for the buffer even when it is empty: straight through.
        if (length > stream->Room())
            return WriteAll(stream->fd, bytes, length) || Fail(stream);
    }
    std::memcpy(stream->put.next, bytes, length);
    stream->put.next += length;
    return true;
}

bool FlushFile(void* stream)
{
    return Drain(Of(stream));
}

bool SeekFile(void* handle, uint32_t position)
{
    FileStream* stream = Of(handle);
    return Drain(stream) && ::lseek(stream->fd, static_cast<off_t>(position), SEEK_SET) >= 0;
}

int64_t TellFile(void* handle)
{
    const FileStream* stream = Of(handle);
    const off_t position = ::lseek(stream->fd, 0, SEEK_CUR);
    return position < 0 ? -1
                        : static_cast<int64_t>(position) + static_cast<int64_t>(stream->Pending());
}

bool CloseFile(void* handle)
{
    FileStream* stream = Of(handle);
    const bool drained = Drain(stream);
    const bool closed = ::close(stream->fd) == 0;
    delete stream;
    return drained && closed;
}

// Only a regular file is deleted. The path may name a device, a pipe or a link
// that opening for writing did not create, and removing that would destroy
// something that was never ours.
bool RemoveFile(void*, const char* path)
{
    struct stat status;
    if (lstat(path, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    return std::remove(path) == 0;
}

RiffPutArea* PutAreaOf(void* stream)
{
    return &Of(stream)->put;
}

const RiffStreamOps g_fileStream = {
    nullptr, OpenFile, WriteFile, FlushFile, SeekFile, TellFile, CloseFile, RemoveFile, PutAreaOf,
};

}  // namespace

const RiffStreamOps& FileRiffStream()
{
    return g_fileStream;
}
