/*
 * Gives the provider its byte source and file-opening helpers on POSIX systems, built on a plain
 * file descriptor. OpenImageFile opens a path without blocking and keeps it only if it is a
 * regular file or a block device, handing the descriptor to a CFileByteSource that closes it when
 * destroyed. ReadAt reads with pread at an explicit offset, so no file position is shared and
 * concurrent reads need no lock. OpenFileBeside opens a regular file relative to a folder. When
 * the exact name is missing, it falls back to the one entry of that folder that matches it
 * regardless of ASCII case, and refuses when several match.
 */
#include "aspi/FileByteSource.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace aspi {

namespace {

bool SameIgnoringAsciiCase(const char* a, const char* b)
{
    // The loop stops at the end of either string. The strings are equal only when both end
    // together, so "disc.bi" does not match "disc.bin".
    for (; *a != '\0' && *b != '\0'; ++a, ++b) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(*a) != lower(*b))
            return false;
    }
    return *a == *b;
}

// Cue sheets written where case does not count often name "DISC.BIN" for a
// file disc.bin. When a name is not found as written, the entries of its
// folder that match it regardless of ASCII case, sorted: only one of them can
// be taken for it.
std::vector<std::string> FindIgnoringCase(const std::string& folder, const std::string& name)
{
    std::vector<std::string> found;
    // A folder that cannot be opened gives an empty list, which the caller treats as nothing
    // found.
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr)
        return found;
    while (const dirent* entry = readdir(directory)) {
        if (SameIgnoringAsciiCase(entry->d_name, name.c_str()))
            found.emplace_back(entry->d_name);
    }
    closedir(directory);
    std::sort(found.begin(), found.end());
    return found;
}

// "\"a\", \"b\" and \"c\"".
std::string QuotedList(const std::vector<std::string>& names)
{
    std::string list;
    for (size_t i = 0; i < names.size(); ++i) {
        // For three names, i=1 adds ", " and i=2, the last, adds " and ". A single name gets no
        // separator.
        if (i > 0)
            list += i + 1 == names.size() ? " and " : ", ";
        list += "\"" + names[i] + "\"";
    }
    return list;
}

}  // namespace

CFileByteSource::CFileByteSource(intptr_t descriptor, bool blockDevice)
    : m_descriptor(descriptor), m_blockDevice(blockDevice)
{
}

CFileByteSource::~CFileByteSource()
{
    // A negative descriptor is never closed.
    if (m_descriptor >= 0)
        close(static_cast<int>(m_descriptor));
}

uint32_t CFileByteSource::LogicalBlockLength() const
{
    int logicalBlock = 0;
    // A regular file, a failed ioctl and a non-positive answer all yield 0, so the caller keeps
    // its own block length.
    if (!m_blockDevice || ioctl(static_cast<int>(m_descriptor), BLKSSZGET, &logicalBlock) != 0 ||
        logicalBlock <= 0)
        return 0;
    return static_cast<uint32_t>(logicalBlock);
}

bool CFileByteSource::Size(uint64_t& size) const
{
    // BLKGETSIZE64 writes the device's length in bytes straight into size. Regular files take
    // st_size from fstat, and a negative size counts as failure.
    if (m_blockDevice)
        return ioctl(static_cast<int>(m_descriptor), BLKGETSIZE64, &size) == 0;
    struct stat status {};
    if (fstat(static_cast<int>(m_descriptor), &status) != 0 || status.st_size < 0)
        return false;
    size = static_cast<uint64_t>(status.st_size);
    return true;
}

ReadStatus CFileByteSource::ReadAt(uint64_t offset, uint8_t* data, size_t length, size_t& got) const
{
    got = 0;
    // pread may return fewer bytes than asked. Each pass resumes at offset + got in the file and
    // at data + got in the buffer.
    while (got < length) {
        const ssize_t read = pread(static_cast<int>(m_descriptor), data + got, length - got,
                                   static_cast<off_t>(offset + got));
        if (read < 0) {
            // A signal that interrupts the call before it reads anything just repeats it.
            if (errno == EINTR)
                continue;
            // ENOMEDIUM, from a drive without a disc, is kept apart so the caller can report "not
            // ready" rather than a medium error.
            return errno == ENOMEDIUM ? ReadStatus::kNoMedium : ReadStatus::kFailed;
        }
        // At end of file the result is still kOk with got below length. The caller decides whether
        // the short read is an error.
        if (read == 0)
            break;
        got += static_cast<size_t>(read);
    }
    return ReadStatus::kOk;
}

std::unique_ptr<CFileByteSource> OpenImageFile(const std::string& path, std::string& reason)
{
    // O_NONBLOCK: a FIFO or a drive without a disc must not hang the scan.
    const int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        reason = std::strerror(errno);
        return nullptr;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        reason = std::strerror(errno);
    } else if (!S_ISREG(status.st_mode) && !S_ISBLK(status.st_mode)) {
        reason = "not a regular file or block device";
    } else {
        // From here the descriptor belongs to the source. Only the failure paths below close it.
        return std::make_unique<CFileByteSource>(descriptor, S_ISBLK(status.st_mode));
    }
    close(descriptor);
    return nullptr;
}

std::unique_ptr<CByteSource> OpenFileBeside(const std::string& folder, const std::string& relative,
                                            std::string& reason)
{
    const std::string path = folder + "/" + relative;
    int descriptor = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Only a name that is missing as written (ENOENT) gets the case-blind lookup. Other errors,
    // such as a denied permission, are reported as they are.
    if (descriptor < 0 && errno == ENOENT) {
        // The path always holds at least the '/' added above. When relative has folders of its
        // own, inside includes them and only the last component is matched regardless of case.
        const std::string::size_type slash = path.rfind('/');
        const std::string inside = path.substr(0, slash);
        const std::vector<std::string> others = FindIgnoringCase(inside, path.substr(slash + 1));
        if (others.size() > 1) {
            // Which one the sheet meant cannot be known; the user can tell.
            reason = "not found as written, and " + QuotedList(others) +
                     (others.size() == 2 ? " both" : " all") + " fit it regardless of case";
            return nullptr;
        }
        // Exactly one match is opened in place of the name. With none, errno is set back to
        // ENOENT, which the directory calls may have changed, so the reason reads as "not found".
        if (others.size() == 1)
            descriptor =
                open((inside + "/" + others[0]).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        else
            errno = ENOENT;
    }
    if (descriptor < 0) {
        reason = std::strerror(errno);
        return nullptr;
    }
    struct stat status {};
    // Unlike OpenImageFile, block devices are refused here as well.
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        reason = "not a regular file";
        close(descriptor);
        return nullptr;
    }
    return std::make_unique<CFileByteSource>(descriptor, false);
}

std::string FolderOf(const std::string& path)
{
    // "/img/a.cue" gives "/img", "/a.cue" gives "/", and "a.cue" gives ".".
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace aspi
