// RiffStreamOps over the C library's buffered files.
#include "wave/RiffStream.h"

#include <sys/stat.h>

#include <cstdio>
#include <new>

namespace {

// The stream and the buffer it was given: the buffer must outlive the stream,
// so both live and die together.
struct StdioStream {
    FILE* file = nullptr;
    char buffer[RIFF_STREAM_BUFFER_SIZE];
};

FILE* FileOf(void* stream)
{
    return static_cast<StdioStream*>(stream)->file;
}

void* OpenStdio(void*, const char* path)
{
    auto* stream = new (std::nothrow) StdioStream;
    if (stream == nullptr)
        return nullptr;
    stream->file = std::fopen(path, "wb");
    if (stream->file == nullptr) {
        delete stream;
        return nullptr;
    }
    // Must come before the first write. If it is refused the stream keeps
    // its default buffer, which is slower but still correct.
    std::setvbuf(stream->file, stream->buffer, _IOFBF, sizeof stream->buffer);
    return stream;
}

// The writer hands over samples two or four bytes at a time. The unlocked
// single-character calls store straight into the stream's buffer and only call
// into the library when the buffer is full, which makes these small writes
// several times cheaper than a general fwrite.
bool WriteStdio(void* stream, const void* data, size_t length)
{
    FILE* file = FileOf(stream);
    const auto* bytes = static_cast<const unsigned char*>(data);
    switch (length) {
    case 0:
        return true;
    case 1:
        return putc_unlocked(bytes[0], file) != EOF;
    case 2:
        return putc_unlocked(bytes[0], file) != EOF && putc_unlocked(bytes[1], file) != EOF;
    case 4:
        return putc_unlocked(bytes[0], file) != EOF && putc_unlocked(bytes[1], file) != EOF
            && putc_unlocked(bytes[2], file) != EOF && putc_unlocked(bytes[3], file) != EOF;
    default:
        return fwrite_unlocked(data, length, 1, file) == 1;
    }
}

bool FlushStdio(void* stream)
{
    return std::fflush(FileOf(stream)) == 0;
}

bool SeekStdio(void* stream, uint32_t position)
{
    return fseeko(FileOf(stream), static_cast<off_t>(position), SEEK_SET) == 0;
}

int64_t TellStdio(void* stream)
{
    return static_cast<int64_t>(ftello(FileOf(stream)));
}

bool CloseStdio(void* stream)
{
    auto* own = static_cast<StdioStream*>(stream);
    const bool closed = std::fclose(own->file) == 0;
    delete own;
    return closed;
}

// Only a regular file is deleted. The path may name a device, a pipe or a link
// that "wb" opened without creating anything, and removing that would destroy
// something that was never ours.
bool RemoveStdio(void*, const char* path)
{
    struct stat status;
    if (lstat(path, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    return std::remove(path) == 0;
}

const RiffStreamOps g_stdioStream = {
    nullptr, OpenStdio, WriteStdio, FlushStdio, SeekStdio, TellStdio, CloseStdio, RemoveStdio,
};

} // namespace

const RiffStreamOps& StdioRiffStream()
{
    return g_stdioStream;
}
