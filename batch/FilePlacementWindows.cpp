// The file placement on Windows. Each folder of an export is held open from
// the output folder down without sharing the right to delete it, which also
// keeps it from being moved or renamed: while an export writes, no folder on
// the way can be swapped for a link or junction, so its path keeps leading
// to it. A folder that is a reparse point (a link or junction) is refused. A
// pending file is held open without sharing the right to delete it: that is
// the mark of a running export, and a leftover of a killed one is the file
// nobody holds. A complete file takes its final name by a move that refuses
// to replace, so an existing file is replaced only on purpose. All paths go
// through the wide-character calls in their long form, so neither non-ASCII
// names nor paths past 260 characters fail.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "batch/FilePlacement.h"
#include "batch/FilePlacementParts.h"
#include "batch/FileSystemCalls.h"
#include "platform/TextWindows.h"

namespace batch {

namespace {

constexpr int kNameAttempts = 100;

std::string Reason(const std::string& what, DWORD error)
{
    return what + ": " + ReasonOfSystemError(error);
}

HANDLE NativeOf(const Folder& folder)
{
    return reinterpret_cast<HANDLE>(folder.Handle());
}

// Opens the folder at path and holds it: others may read and write in it,
// but not delete, move or rename it. With ownOnly a reparse point there is
// opened as itself, not followed.
HANDLE HoldFolder(const std::wstring& path, bool ownOnly)
{
    return ::CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS | (ownOnly ? FILE_FLAG_OPEN_REPARSE_POINT : 0),
                         nullptr);
}

bool IsRealFolder(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION information{};
    return ::GetFileInformationByHandle(handle, &information) &&
           (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

// Something stands at path that is not a folder.
bool IsFileNotFolder(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// Compares the files ours and theirs.
Sameness CompareFiles(const std::string& ours, const std::string& theirs, std::string& why)
{
    std::FILE* theirStream = ::_wfopen(SystemPath(theirs).c_str(), L"rb");
    if (theirStream == nullptr) {
        why = std::strerror(errno);
        return Sameness::Unreadable;
    }
    std::FILE* ourStream = ::_wfopen(SystemPath(ours).c_str(), L"rb");
    const Sameness sameness =
        ourStream != nullptr ? CompareStreams(ourStream, theirStream, why) : Sameness::Different;
    if (ourStream != nullptr)
        std::fclose(ourStream);
    std::fclose(theirStream);
    return sameness;
}

int RemoveStaleTemporariesAt(const std::string& folder)
{
    WIN32_FIND_DATAW entry{};
    const HANDLE search = ::FindFirstFileW(
        (SystemPath(folder) + L"\\" + WideFromUtf8(kTemporaryPrefix) + L"*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    int removed = 0;
    do {
        const std::string name = Utf8FromWide(entry.cFileName);
        if (!IsTemporaryName(name))
            continue;
        // Only a plain file; one a running export holds cannot be deleted.
        if ((entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT |
                                       FILE_ATTRIBUTE_DEVICE)) != 0)
            continue;
        if (::DeleteFileW(SystemPath(folder + "/" + name).c_str()))
            ++removed;
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    return removed;
}

}  // namespace

Folder::Folder(std::string path, intptr_t handle, std::shared_ptr<const Folder> parent)
    : m_path(std::move(path)), m_handle(handle), m_parent(std::move(parent))
{
}

Folder::~Folder()
{
    ::CloseHandle(NativeOf(*this));
}

FolderHandle OpenFolder(const std::string& path, std::string& failure)
{
    const HANDLE handle = HoldFolder(SystemPath(path), false);
    if (handle == INVALID_HANDLE_VALUE) {
        failure = Reason("cannot open the folder \"" + path + "\"", ::GetLastError());
        return nullptr;
    }
    return std::make_shared<const Folder>(path, reinterpret_cast<intptr_t>(handle), nullptr);
}

FolderHandle OpenFolderOfItsOwn(const FolderHandle& parent, const std::string& name,
                                std::string& failure)
{
    const std::string path = parent->Path() + "/" + name;
    const std::wstring wide = SystemPath(path);
    if (!::CreateDirectoryW(wide.c_str(), nullptr)) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_ALREADY_EXISTS) {
            failure = Reason("cannot create \"" + path + "\"", error);
            return nullptr;
        }
    }
    const HANDLE handle = HoldFolder(wide, true);
    if (handle == INVALID_HANDLE_VALUE) {
        failure = Reason("cannot open \"" + path + "\"", ::GetLastError());
        return nullptr;
    }
    if (!IsRealFolder(handle)) {
        ::CloseHandle(handle);
        failure = "\"" + path + "\" is in the way: not a folder of its own";
        return nullptr;
    }
    return std::make_shared<const Folder>(path, reinterpret_cast<intptr_t>(handle), parent);
}

std::FILE* OpenForReading(const std::string& path)
{
    return ::_wfopen(SystemPath(path).c_str(), L"rb");
}

akai::Outcome MakeOutputFolder(const std::string& root)
{
    // Each missing folder from the top down, as "mkdir -p" does.
    const std::wstring full = SystemPath(root);
    // Past "\\?\C:\" or "\\?\UNC\server\share\", every separator ends a folder.
    size_t start = full.compare(0, 8, L"\\\\?\\UNC\\") == 0
                       ? full.find(L'\\', full.find(L'\\', 8) + 1)
                       : full.find(L'\\', 4);
    while (start != std::wstring::npos) {
        const size_t next = full.find(L'\\', start + 1);
        const std::wstring part = full.substr(0, next);
        if (part.size() > start + 1 && !::CreateDirectoryW(part.c_str(), nullptr)) {
            const DWORD error = ::GetLastError();
            if (error != ERROR_ALREADY_EXISTS && error != ERROR_ACCESS_DENIED)
                return akai::Outcome::Failed(Reason("cannot create \"" + root + "\"", error));
            // A file on the way: the folders below it cannot be made. Said as
            // on Linux, not as the "path not found" of the next step.
            if (IsFileNotFolder(part))
                return akai::Outcome::Failed(
                    Reason("cannot create \"" + root + "\"", ERROR_DIRECTORY));
        }
        start = next;
    }
    const DWORD attributes = ::GetFileAttributesW(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return akai::Outcome::Failed("\"" + root + "\" is not a folder");
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return akai::Outcome::Failed(Reason("cannot create \"" + root + "\"", ERROR_DIRECTORY));
    return akai::Outcome::Done();
}

PendingFile::PendingFile(FolderHandle folder, std::string& failure)
    : m_folder(std::move(folder)), m_files(FilesWritingTo(&m_descriptor))
{
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < kNameAttempts && error == ERROR_FILE_EXISTS; ++attempt) {
        const std::string name = TemporaryName();
        const std::string path = m_folder->Path() + "/" + name;
        // No FILE_SHARE_DELETE: while this handle is open nobody removes it.
        const HANDLE file = ::CreateFileW(SystemPath(path).c_str(), GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            error = ::GetLastError();
            continue;
        }
        // A descriptor of the C library over the handle, which the WAV
        // writer's files duplicate; closing it closes the handle.
        const int descriptor = ::_open_osfhandle(reinterpret_cast<intptr_t>(file), _O_BINARY);
        if (descriptor < 0) {
            ::CloseHandle(file);
            ::DeleteFileW(SystemPath(path).c_str());
            error = ERROR_TOO_MANY_OPEN_FILES;
            break;
        }
        m_descriptor = descriptor;
        m_name = name;
        m_path = path;
        return;
    }
    failure = Reason("cannot create a file in \"" + m_folder->Path() + "\"", error);
}

PendingFile::~PendingFile()
{
    std::string ignored;
    Discard(ignored);
    if (m_descriptor != -1)
        ::_close(m_descriptor);
}

bool PendingFile::Discard(std::string& failure)
{
    if (m_name.empty())
        return true;
    // Emptied first, while it is still held: should it not go, it holds no
    // space. The hold ends so that it can be deleted.
    const bool emptied = m_descriptor == -1 || ::_chsize_s(m_descriptor, 0) == 0;
    if (m_descriptor != -1) {
        ::_close(m_descriptor);
        m_descriptor = -1;
    }
    if (!::DeleteFileW(SystemPath(m_path).c_str())) {
        failure = Reason("cannot be removed", ::GetLastError()) + (emptied ? "; emptied" : "");
        return false;
    }
    m_name.clear();
    m_path.clear();
    return true;
}

Placement PendingFile::Publish(const std::string& finalName, bool force, uint64_t& bytes,
                               std::string& failure)
{
    const std::wstring pending = SystemPath(m_path);
    WIN32_FILE_ATTRIBUTE_DATA written{};
    if (m_name.empty() ||
        !::GetFileAttributesExW(pending.c_str(), GetFileExInfoStandard, &written)) {
        failure = "the written file is gone";
        return Placement::Failed;
    }
    bytes = (static_cast<uint64_t>(written.nFileSizeHigh) << 32) | written.nFileSizeLow;
    // The file is complete: the hold on it ends so it can be moved.
    if (m_descriptor != -1) {
        ::_close(m_descriptor);
        m_descriptor = -1;
    }

    const std::string finalPath = m_folder->Path() + "/" + finalName;
    const std::wstring target = SystemPath(finalPath);
    // A move without MOVEFILE_REPLACE_EXISTING names the file only where no
    // file has that name yet.
    if (::MoveFileExW(pending.c_str(), target.c_str(), 0)) {
        m_name.clear();
        m_path.clear();
        return Placement::Written;
    }
    const DWORD moveError = ::GetLastError();
    const DWORD existing = ::GetFileAttributesW(target.c_str());
    const bool exists = existing != INVALID_FILE_ATTRIBUTES;
    if (moveError != ERROR_ALREADY_EXISTS && moveError != ERROR_FILE_EXISTS && !exists) {
        failure = Reason("cannot name the file", moveError);
        return Placement::Failed;
    }
    const bool folder = exists && (existing & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool regular = exists && !folder &&
                         (existing & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DEVICE)) == 0;
    if (regular) {
        std::string why;
        const Sameness sameness = CompareFiles(m_path, finalPath, why);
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
    if (folder) {
        failure = "a folder of that name is in the way";
        return Placement::Failed;
    }
    if (!::MoveFileExW(pending.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        failure = Reason("cannot name the file", ::GetLastError());
        return Placement::Failed;
    }
    m_name.clear();
    m_path.clear();
    return exists ? Placement::Replaced : Placement::Written;
}

int RemoveStaleTemporaries(const Folder& folder)
{
    return RemoveStaleTemporariesAt(folder.Path());
}

int RemoveStaleTemporaries(const std::string& folder)
{
    return RemoveStaleTemporariesAt(folder);
}

}  // namespace batch
