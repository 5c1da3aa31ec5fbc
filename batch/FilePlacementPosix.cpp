// The file placement on Linux and other POSIX systems. Every folder below the
// output folder is opened relative to the one above it without following a
// link, and every file is made, named, compared and removed relative to its
// folder's descriptor, so a folder swapped for a link while an export runs
// cannot redirect a write. A pending file is locked with flock while an
// export writes it, and a complete file takes its final name through a hard
// link, which never replaces an existing file.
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

#include "batch/FilePlacement.h"
#include "batch/FilePlacementParts.h"
#include "batch/FileSystemCalls.h"

namespace batch {

namespace {

// Tries before giving up on finding an unused temporary name.
constexpr int kNameAttempts = 100;

std::string Reason(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

int DescriptorOf(const Folder& folder)
{
    return static_cast<int>(folder.Handle());
}

// Compares the file ours with theirs, both named in folder.
Sameness CompareFiles(int folder, const std::string& ours, const std::string& theirs,
                      std::string& why)
{
    // Theirs opened without following a link and without waiting on a pipe;
    // ours through a descriptor of its own, read from the start.
    const int theirDescriptor =
        openat(folder, theirs.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (theirDescriptor < 0) {
        why = std::strerror(errno);
        return Sameness::Unreadable;
    }
    std::FILE* theirStream = fdopen(theirDescriptor, "rb");
    if (theirStream == nullptr) {
        why = std::strerror(errno);
        close(theirDescriptor);
        return Sameness::Unreadable;
    }
    const int ourDescriptor = openat(folder, ours.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    std::FILE* ourStream = ourDescriptor >= 0 ? fdopen(ourDescriptor, "rb") : nullptr;
    if (ourDescriptor >= 0 && ourStream == nullptr)
        close(ourDescriptor);
    const Sameness sameness =
        ourStream != nullptr ? CompareStreams(ourStream, theirStream, why) : Sameness::Different;
    if (ourStream != nullptr)
        std::fclose(ourStream);
    std::fclose(theirStream);
    return sameness;
}

}  // namespace

Folder::Folder(std::string path, intptr_t handle, std::shared_ptr<const Folder> parent)
    : m_path(std::move(path)), m_handle(handle), m_parent(std::move(parent))
{
}

Folder::~Folder()
{
    close(DescriptorOf(*this));
}

FolderHandle OpenFolder(const std::string& path, std::string& failure)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        failure = Reason("cannot open the folder \"" + path + "\"");
        return nullptr;
    }
    return std::make_shared<const Folder>(path, descriptor, nullptr);
}

FolderHandle OpenFolderOfItsOwn(const FolderHandle& parent, const std::string& name,
                                std::string& failure)
{
    const std::string path = parent->Path() + "/" + name;
    const int at = DescriptorOf(*parent);
    if (mkdirat(at, name.c_str(), 0777) != 0 && errno != EEXIST) {
        failure = Reason("cannot create \"" + path + "\"");
        return nullptr;
    }
    // O_NOFOLLOW: a link that stands there now is refused, not followed.
    const int descriptor =
        openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        if (errno == ELOOP || errno == ENOTDIR)
            failure = "\"" + path + "\" is in the way: not a folder of its own";
        else
            failure = Reason("cannot open \"" + path + "\"");
        return nullptr;
    }
    return std::make_shared<const Folder>(path, descriptor, parent);
}

std::FILE* OpenForReading(const std::string& path)
{
    return std::fopen(path.c_str(), "rb");
}

akai::Outcome MakeOutputFolder(const std::string& root)
{
    std::error_code error;
    std::filesystem::create_directories(root, error);
    if (error)
        return akai::Outcome::Failed("cannot create \"" + root + "\": " + error.message());
    struct stat status {};
    if (stat(root.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return akai::Outcome::Failed("\"" + root + "\" is not a folder");
    return akai::Outcome::Done();
}

PendingFile::PendingFile(FolderHandle folder, std::string& failure)
    : m_folder(std::move(folder)), m_files(FilesWritingTo(&m_descriptor))
{
    int error = EEXIST;
    for (int attempt = 0; attempt < kNameAttempts && error == EEXIST; ++attempt) {
        const std::string name = TemporaryName();
        // The mode 0666 less the umask, as any new file of this process.
        const int descriptor = openat(DescriptorOf(*m_folder), name.c_str(),
                                      O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            // The lock lasts as long as this process has the file open, so a
            // run that was killed leaves a file nobody holds.
            flock(descriptor, LOCK_EX | LOCK_NB);
            m_descriptor = descriptor;
            m_name = name;
            m_path = m_folder->Path() + "/" + name;
            return;
        }
        error = errno;
    }
    errno = error;
    failure = Reason("cannot create a file in \"" + m_folder->Path() + "\"");
}

PendingFile::~PendingFile()
{
    std::string ignored;
    Discard(ignored);
    if (m_descriptor >= 0)
        close(m_descriptor);
}

bool PendingFile::Discard(std::string& failure)
{
    if (m_name.empty())
        return true;
    if (unlinkat(DescriptorOf(*m_folder), m_name.c_str(), 0) != 0) {
        failure = Reason("cannot be removed");
        // Its bytes need not stay: the file is ours, open for writing. A
        // file that also has its final name keeps them.
        if (!m_named && ftruncate(m_descriptor, 0) == 0)
            failure += "; emptied";
        return false;
    }
    m_name.clear();
    m_path.clear();
    return true;
}

Placement PendingFile::Publish(const std::string& finalName, bool force, uint64_t& bytes,
                               std::string& failure)
{
    struct stat written {};
    if (m_name.empty() || fstat(m_descriptor, &written) != 0) {
        failure = "the written file is gone";
        return Placement::Failed;
    }
    bytes = static_cast<uint64_t>(written.st_size);
    const int at = DescriptorOf(*m_folder);

    // A hard link gives the file its name only where no file has it yet.
    if (linkat(at, m_name.c_str(), at, finalName.c_str(), 0) == 0) {
        m_named = true;
        std::string ignored;
        Discard(ignored);
        return Placement::Written;
    }
    const int linkError = errno;
    struct stat existing {};
    const bool exists = fstatat(at, finalName.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (linkError != EEXIST && exists) {
        errno = linkError;
        failure = Reason("cannot name the file");
        return Placement::Failed;
    }
    if (exists && S_ISREG(existing.st_mode)) {
        std::string why;
        const Sameness sameness = CompareFiles(at, m_name, finalName, why);
        if (sameness == Sameness::Same)
            return Placement::Unchanged;
        if (sameness == Sameness::Unreadable && !force) {
            failure = UnreadableReason(why);
            return Placement::Kept;
        }
    }
    if (exists && !force) {
        failure = kKeptReason;
        return Placement::Kept;
    }
    if (exists && S_ISDIR(existing.st_mode)) {
        failure = "a folder of that name is in the way";
        return Placement::Failed;
    }
    // Replacing on purpose, or a file system without hard links: the rename
    // puts the complete file in place in one step.
    if (renameat(at, m_name.c_str(), at, finalName.c_str()) != 0) {
        failure = Reason("cannot name the file");
        return Placement::Failed;
    }
    m_name.clear();
    m_path.clear();
    return exists ? Placement::Replaced : Placement::Written;
}

int RemoveStaleTemporaries(const Folder& folder)
{
    // The listing through a descriptor of its own, which closedir closes.
    const int listing = openat(DescriptorOf(folder), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* directory = listing >= 0 ? fdopendir(listing) : nullptr;
    if (directory == nullptr) {
        if (listing >= 0)
            close(listing);
        return 0;
    }
    int removed = 0;
    while (const dirent* entry = readdir(directory)) {
        const std::string name = entry->d_name;
        if (!IsTemporaryName(name))
            continue;
        // Only a plain file, opened without following a link, and only when
        // no running export holds its lock.
        const int descriptor = openat(DescriptorOf(folder), name.c_str(),
                                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        struct stat status {};
        if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
            flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
            unlinkat(DescriptorOf(folder), name.c_str(), 0) == 0)
            ++removed;
        close(descriptor);
    }
    closedir(directory);
    return removed;
}

int RemoveStaleTemporaries(const std::string& folder)
{
    std::string failure;
    const FolderHandle opened = OpenFolder(folder, failure);
    return opened != nullptr ? RemoveStaleTemporaries(*opened) : 0;
}

}  // namespace batch
