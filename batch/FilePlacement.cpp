/*
 * Makes folders below a held-open folder one name at a time, builds and recognises the temporary
 * names exports write under, compares two files byte for byte, and gives the WAV writer callbacks
 * that write through an open descriptor instead of a path. Each folder is opened inside the one
 * above it, so a relative path never leads out of the held folder.
 */
#include "batch/FilePlacement.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include "batch/FilePlacementParts.h"
#include "batch/FileSystemCalls.h"
#include "platform/WriteFiles.h"

namespace batch {

FolderHandle MakeFoldersBelow(const FolderHandle& parent, const std::string& relative,
                              std::string& failure)
{
    FolderHandle folder = parent;
    size_t start = 0;
    // Example: "A/VOL 1" opens "A" in parent, then "VOL 1" in "A". A trailing slash ends the loop
    // without an empty part, a leading or doubled slash is refused, and an empty relative returns
    // parent itself.
    while (folder != nullptr && start < relative.size()) {
        const size_t slash = relative.find('/', start);
        const size_t end = slash == std::string::npos ? relative.size() : slash;
        const std::string part = relative.substr(start, end - start);
        start = end + 1;
        // ".." would climb out of the held folder, and "." or "" would name the same folder again,
        // so each is refused before anything is opened.
        if (part.empty() || part == "." || part == "..") {
            failure = "refused folder name \"" + part + "\"";
            return nullptr;
        }
        folder = OpenFolderOfItsOwn(folder, part, failure);
    }
    return folder;
}

bool MakeFoldersBelow(const std::string& root, const std::string& relative, std::string& failure)
{
    const FolderHandle folder = OpenFolder(root, failure);
    return folder != nullptr && MakeFoldersBelow(folder, relative, failure) != nullptr;
}

std::string TemporaryName()
{
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Seeded once a thread: the names need only differ, and a clash is
    // tried again.
    thread_local std::mt19937 random{std::random_device{}()};
    // sizeof counts the closing NUL, so the top index is the last letter: 63 bytes give indices 0
    // to 61.
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    std::string name = kTemporaryPrefix;
    for (size_t i = 0; i < kTemporaryUnique; ++i)
        name += kLetters[pick(random)];
    return name;
}

bool IsTemporaryName(const std::string& name)
{
    const size_t prefixLength = std::strlen(kTemporaryPrefix);
    // Only the length and the prefix are checked, not which characters follow.
    return name.size() == prefixLength + kTemporaryUnique &&
           name.compare(0, prefixLength, kTemporaryPrefix) == 0;
}

Sameness CompareStreams(std::FILE* ours, std::FILE* theirs, std::string& why)
{
    for (;;) {
        char bufferA[16384];
        char bufferB[16384];
        const size_t readA = std::fread(bufferA, 1, sizeof bufferA, ours);
        // errno is cleared only before the second read, so the reason names that file's own error;
        // EIO is reported when the read set none.
        errno = 0;
        const size_t readB = std::fread(bufferB, 1, sizeof bufferB, theirs);
        if (std::ferror(theirs)) {
            why = std::strerror(errno != 0 ? errno : EIO);
            return Sameness::Unreadable;
        }
        // A read error on ours counts as Different, not Unreadable; Same needs both streams to end
        // in the same pass.
        if (std::ferror(ours) || readA != readB || std::memcmp(bufferA, bufferB, readA) != 0)
            return Sameness::Different;
        if (readA == 0)
            return Sameness::Same;
    }
}

std::string UnreadableReason(const std::string& why)
{
    return "a file of that name exists and cannot be read: " + why + "; kept";
}

bool SameContents(const std::string& a, const std::string& b)
{
    std::FILE* first = OpenForReading(a);
    std::FILE* second = OpenForReading(b);
    std::string why;
    // A file that cannot be opened or read gives false, just as differing bytes do.
    const bool same = first != nullptr && second != nullptr &&
                      CompareStreams(first, second, why) == Sameness::Same;
    if (first != nullptr)
        std::fclose(first);
    if (second != nullptr)
        std::fclose(second);
    return same;
}

namespace {

RiffStream* OpenPending(void* context, const char* /*path*/)
{
    // The path is ignored: context points at the pending file's descriptor, reopened for the
    // stream; a negative result gives null.
    const int descriptor = ReopenForWriting(*static_cast<const int*>(context));
    return descriptor >= 0 ? OpenDescriptorStream(descriptor) : nullptr;
}

// The pending file is removed by its owner, which can say when it cannot be.
bool LeavePending(void* /*context*/, const char* /*path*/)
{
    // Reports success without removing anything.
    return true;
}

}  // namespace

RiffFiles FilesWritingTo(const int* descriptor)
{
    // The cast only fits RiffFiles' untyped context; OpenPending reads the descriptor and never
    // writes it.
    return {const_cast<int*>(descriptor), OpenPending, LeavePending};
}

}  // namespace batch
