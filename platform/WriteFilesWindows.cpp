/*
 * Implements the write-file calls on Windows with the C runtime's descriptor functions, passing
 * each UTF-8 path through SystemPath so long paths work, and opening in binary mode so bytes reach
 * the file unchanged.
 */
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/TextWindows.h"
#include "platform/WriteFiles.h"

int OpenForWriting(const std::string& path)
{
    // _O_NOINHERIT keeps the descriptor out of child processes, and every open empties the file.
    return ::_wopen(SystemPath(path).c_str(),
                    _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                    _S_IREAD | _S_IWRITE);
}

int ReopenForWriting(int descriptor)
{
    const int copy = ::_dup(descriptor);
    if (copy < 0)
        return -1;
    if (::_chsize_s(copy, 0) != 0 || ::_lseeki64(copy, 0, SEEK_SET) != 0) {
        // errno is saved so that closing the copy cannot replace the cause the caller sees.
        const int error = errno;
        ::_close(copy);
        errno = error;
        return -1;
    }
    return copy;
}

bool RemoveRegularFile(const std::string& path)
{
    const std::wstring name = SystemPath(path);
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    // Directories, reparse points such as links, and devices are left in place.
    if (attributes == INVALID_FILE_ATTRIBUTES ||
        (attributes &
         (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) != 0)
        return false;
    return ::DeleteFileW(name.c_str()) != 0;
}

long long WriteToDescriptor(int descriptor, const void* data, size_t length)
{
    // One call writes at most what an int counts.
    const unsigned int chunk = static_cast<unsigned int>(std::min<size_t>(length, 1u << 30));
    // 1 << 30 is 1,073,741,824 bytes, so a longer buffer gets a short count and the caller writes
    // the rest with further calls.
    return ::_write(descriptor, data, chunk);
}

bool SeekDescriptor(int descriptor, uint64_t position)
{
    return ::_lseeki64(descriptor, static_cast<long long>(position), SEEK_SET) >= 0;
}

bool CloseDescriptor(int descriptor)
{
    return ::_close(descriptor) == 0;
}
