// The file placement on Linux and other POSIX systems: a pending file is
// locked with flock while an export writes it, and a complete file takes its
// final name through a hard link, which never replaces an existing file.
#include "batch/FilePlacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "batch/FileSystemCalls.h"

namespace batch {

namespace {

constexpr char kTemporaryPrefix[] = ".quillaxon-";
// mkstemp's part of the name.
constexpr size_t kTemporaryUnique = 6;

std::string Reason(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

// The permissions a new file gets from the process's umask, read once.
mode_t NewFileMode()
{
    static const mode_t mode = [] {
        const mode_t mask = umask(0);
        umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    return mode;
}

}  // namespace

bool MakeFolderOfItsOwn(const std::string& path, std::string& failure)
{
    if (mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
        failure = Reason("cannot create \"" + path + "\"");
        return false;
    }
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        failure = "\"" + path + "\" is in the way: not a folder of its own";
        return false;
    }
    return true;
}

std::FILE* OpenForReading(const std::string& path)
{
    return std::fopen(path.c_str(), "rb");
}

bool MakeOutputFolder(const std::string& root, std::string& failure)
{
    std::error_code error;
    std::filesystem::create_directories(root, error);
    if (error) {
        failure = "cannot create \"" + root + "\": " + error.message();
        return false;
    }
    struct stat status {};
    if (stat(root.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        failure = "\"" + root + "\" is not a folder";
        return false;
    }
    return true;
}

PendingFile::PendingFile(const std::string& folder, std::string& failure)
{
    std::string pattern = folder + "/" + kTemporaryPrefix + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int descriptor = mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0) {
        failure = Reason("cannot create a file in \"" + folder + "\"");
        return;
    }
    fchmod(descriptor, NewFileMode());
    // The lock lasts as long as this process has the file open, so a run
    // that was killed leaves a file nobody holds.
    flock(descriptor, LOCK_EX | LOCK_NB);
    m_descriptor = descriptor;
    m_path = name.data();
}

PendingFile::~PendingFile()
{
    if (!m_path.empty())
        unlink(m_path.c_str());
    if (m_descriptor >= 0)
        close(m_descriptor);
}

Placement PendingFile::Publish(const std::string& finalPath, bool force, uint64_t& bytes,
                               std::string& failure)
{
    struct stat written {};
    if (m_path.empty() || stat(m_path.c_str(), &written) != 0) {
        failure = "the written file is gone";
        return Placement::Failed;
    }
    bytes = static_cast<uint64_t>(written.st_size);

    // A hard link gives the file its name only where no file has it yet.
    if (link(m_path.c_str(), finalPath.c_str()) == 0) {
        unlink(m_path.c_str());
        m_path.clear();
        return Placement::Written;
    }
    const int linkError = errno;
    struct stat existing {};
    const bool exists = lstat(finalPath.c_str(), &existing) == 0;
    if (linkError != EEXIST && exists) {
        errno = linkError;
        failure = Reason("cannot name the file");
        return Placement::Failed;
    }
    if (exists && S_ISREG(existing.st_mode) && SameContents(m_path, finalPath))
        return Placement::Unchanged;
    if (exists && !force)
        return Placement::Kept;
    if (exists && S_ISDIR(existing.st_mode)) {
        failure = "a folder of that name is in the way";
        return Placement::Failed;
    }
    // Replacing on purpose, or a file system without hard links: the rename
    // puts the complete file in place in one step.
    if (rename(m_path.c_str(), finalPath.c_str()) != 0) {
        failure = Reason("cannot name the file");
        return Placement::Failed;
    }
    m_path.clear();
    return exists ? Placement::Replaced : Placement::Written;
}

int RemoveStaleTemporaries(const std::string& folder)
{
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr)
        return 0;
    int removed = 0;
    const size_t prefixLength = std::strlen(kTemporaryPrefix);
    while (const dirent* entry = readdir(directory)) {
        const std::string name = entry->d_name;
        if (name.size() != prefixLength + kTemporaryUnique ||
            name.compare(0, prefixLength, kTemporaryPrefix) != 0)
            continue;
        // Only a plain file, opened without following a link, and only when
        // no running export holds its lock.
        const std::string path = folder + "/" + name;
        const int descriptor = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        struct stat status {};
        if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
            flock(descriptor, LOCK_EX | LOCK_NB) == 0 && unlink(path.c_str()) == 0)
            ++removed;
        close(descriptor);
    }
    closedir(directory);
    return removed;
}

}  // namespace batch
