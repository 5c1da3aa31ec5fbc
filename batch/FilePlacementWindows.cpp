// The file placement on Windows. A pending file is held open without
// sharing the right to delete it: that is the mark of a running export, and
// a leftover of a killed one is the file nobody holds. A complete file takes
// its final name by a move that refuses to replace, so an existing file is
// replaced only on purpose. Folders that are links or junctions (reparse
// points) are refused like links on other systems. All paths go through the
// wide-character calls in their long form, so neither non-ASCII names nor
// paths past 260 characters fail.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <random>

#include "batch/FilePlacement.h"
#include "batch/FileSystemCalls.h"
#include "platform/TextWindows.h"

namespace batch {

namespace {

constexpr char kTemporaryPrefix[] = ".quillaxon-";
constexpr size_t kTemporaryUnique = 6;

std::string Reason(const std::string& what, DWORD error)
{
    return what + ": " + ReasonOfSystemError(error);
}

bool IsRealFolder(const std::wstring& path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

// PendingFile keeps the file's HANDLE in its int: the system's handles are
// 32-bit values even in a 64-bit process.
HANDLE Native(int descriptor)
{
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(descriptor));
}

}  // namespace

bool MakeFolderOfItsOwn(const std::string& path, std::string& failure)
{
    const std::wstring wide = SystemPath(path);
    if (!::CreateDirectoryW(wide.c_str(), nullptr)) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_ALREADY_EXISTS) {
            failure = Reason("cannot create \"" + path + "\"", error);
            return false;
        }
    }
    if (!IsRealFolder(wide)) {
        failure = "\"" + path + "\" is in the way: not a folder of its own";
        return false;
    }
    return true;
}

std::FILE* OpenForReading(const std::string& path)
{
    return ::_wfopen(SystemPath(path).c_str(), L"rb");
}

bool MakeOutputFolder(const std::string& root, std::string& failure)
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
            if (error != ERROR_ALREADY_EXISTS && error != ERROR_ACCESS_DENIED) {
                failure = Reason("cannot create \"" + root + "\"", error);
                return false;
            }
        }
        start = next;
    }
    const DWORD attributes = ::GetFileAttributesW(full.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
        failure = "\"" + root + "\" is not a folder";
        return false;
    }
    return true;
}

PendingFile::PendingFile(const std::string& folder, std::string& failure)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::mt19937 random(seed());
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < 100 && error == ERROR_FILE_EXISTS; ++attempt) {
        std::string name = folder + "/" + kTemporaryPrefix;
        for (size_t i = 0; i < kTemporaryUnique; ++i)
            name += kLetters[pick(random)];
        // No FILE_SHARE_DELETE: while this handle is open nobody removes it.
        const HANDLE file = ::CreateFileW(SystemPath(name).c_str(), GENERIC_READ | GENERIC_WRITE,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            m_descriptor = static_cast<int>(reinterpret_cast<intptr_t>(file));
            m_path = name;
            return;
        }
        error = ::GetLastError();
    }
    failure = Reason("cannot create a file in \"" + folder + "\"", error);
}

PendingFile::~PendingFile()
{
    if (m_descriptor != -1)
        ::CloseHandle(Native(m_descriptor));
    if (!m_path.empty())
        ::DeleteFileW(SystemPath(m_path).c_str());
}

Placement PendingFile::Publish(const std::string& finalPath, bool force, uint64_t& bytes,
                               std::string& failure)
{
    const std::wstring pending = SystemPath(m_path);
    WIN32_FILE_ATTRIBUTE_DATA written{};
    if (m_path.empty() ||
        !::GetFileAttributesExW(pending.c_str(), GetFileExInfoStandard, &written)) {
        failure = "the written file is gone";
        return Placement::Failed;
    }
    bytes = (static_cast<uint64_t>(written.nFileSizeHigh) << 32) | written.nFileSizeLow;
    // The file is complete: the hold on it ends so it can be moved.
    if (m_descriptor != -1) {
        ::CloseHandle(Native(m_descriptor));
        m_descriptor = -1;
    }

    const std::wstring target = SystemPath(finalPath);
    // A move without MOVEFILE_REPLACE_EXISTING names the file only where no
    // file has that name yet.
    if (::MoveFileExW(pending.c_str(), target.c_str(), 0)) {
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
    if (regular && SameContents(m_path, finalPath))
        return Placement::Unchanged;
    if (exists && !force)
        return Placement::Kept;
    if (folder) {
        failure = "a folder of that name is in the way";
        return Placement::Failed;
    }
    if (!::MoveFileExW(pending.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        failure = Reason("cannot name the file", ::GetLastError());
        return Placement::Failed;
    }
    m_path.clear();
    return exists ? Placement::Replaced : Placement::Written;
}

int RemoveStaleTemporaries(const std::string& folder)
{
    WIN32_FIND_DATAW entry{};
    const HANDLE search = ::FindFirstFileW(
        (SystemPath(folder) + L"\\" + WideFromUtf8(kTemporaryPrefix) + L"*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    int removed = 0;
    const size_t prefixLength = std::strlen(kTemporaryPrefix);
    do {
        const std::string name = Utf8FromWide(entry.cFileName);
        if (name.size() != prefixLength + kTemporaryUnique ||
            name.compare(0, prefixLength, kTemporaryPrefix) != 0)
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

}  // namespace batch
