#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/WriteFiles.h"

int OpenForWriting(const std::string& path)
{
    // Emptied only when it holds something. A truncation marks the file on
    // some file systems (ext4) to have all it is given written back at its
    // close, which makes that close wait for the whole file; an export opens
    // an empty temporary file of its own and has no need of that.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return -1;
    struct stat status;
    if (fstat(descriptor, &status) != 0 || (status.st_size != 0 && ftruncate(descriptor, 0) != 0)) {
        const int error = errno;
        ::close(descriptor);
        errno = error;
        return -1;
    }
    return descriptor;
}

int ReopenForWriting(int descriptor)
{
    const int copy = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return -1;
    if (::ftruncate(copy, 0) != 0 || ::lseek(copy, 0, SEEK_SET) != 0) {
        const int error = errno;
        ::close(copy);
        errno = error;
        return -1;
    }
    return copy;
}

bool RemoveRegularFile(const std::string& path)
{
    struct stat status;
    if (lstat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    return std::remove(path.c_str()) == 0;
}

long long WriteToDescriptor(int descriptor, const void* data, size_t length)
{
    return ::write(descriptor, data, length);
}

bool SeekDescriptor(int descriptor, uint64_t position)
{
    return ::lseek(descriptor, static_cast<off_t>(position), SEEK_SET) >= 0;
}

bool CloseDescriptor(int descriptor)
{
    return ::close(descriptor) == 0;
}
