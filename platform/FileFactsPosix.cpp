/*
 * POSIX answers to what a path names: stat follows symbolic links and its mode is sorted into the
 * file kinds, and a trial open tells whether the path can be read.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/FileFacts.h"

FileFacts LookAtFile(const std::string& path)
{
    FileFacts facts;
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        // The text for errno becomes the reason; the kind stays Missing.
        facts.reason = std::strerror(errno);
        return facts;
    }
    if (S_ISDIR(status.st_mode))
        facts.kind = FileKind::Folder;
    else if (S_ISREG(status.st_mode))
        facts.kind = FileKind::Regular;
    else if (S_ISBLK(status.st_mode))
        facts.kind = FileKind::BlockDevice;
    else
        facts.kind = FileKind::Other;
    // Filled for every kind; st_size is signed, and a negative value becomes 0.
    facts.size = status.st_size > 0 ? static_cast<uint64_t>(status.st_size) : 0;
    return facts;
}

bool CanOpenForReading(const std::string& path, std::string& reason)
{
    // O_NONBLOCK: a drive without a disc must not hang the check.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        reason = std::strerror(errno);
        return false;
    }
    close(descriptor);
    return true;
}
