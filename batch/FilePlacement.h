// Putting exported files in place without losing anything: folders below the
// output folder are real folders (never links that lead elsewhere), and they
// are held open while files are made in them, so a folder swapped for a link
// meanwhile cannot send a file elsewhere. Every file is written under a
// temporary name first and only a complete file takes its final name, and an
// existing file is replaced only when asked to.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "disk/Outcome.h"
#include "wave/RiffStream.h"

namespace batch {

// A folder held open. On Linux files and folders are made relative to its
// descriptor, so they land in this folder wherever it is moved and whatever
// now stands at its path; on Windows it is held without the right to move or
// delete it (and so are the folders above it, up to the output folder), so
// its path keeps leading to it.
class Folder {
public:
    // Takes over the handle (a descriptor, or a Windows HANDLE); parent is
    // the folder it was opened in, kept open as long as this one.
    Folder(std::string path, intptr_t handle, std::shared_ptr<const Folder> parent);
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    // The path it was opened by, for messages.
    const std::string& Path() const { return m_path; }
    intptr_t Handle() const { return m_handle; }

private:
    std::string m_path;
    intptr_t m_handle;
    std::shared_ptr<const Folder> m_parent;
};

using FolderHandle = std::shared_ptr<const Folder>;

// Opens the folder at path as its name leads there, links included: the
// output folder, as it was named. Null with the reason.
FolderHandle OpenFolder(const std::string& path, std::string& failure);

// Creates the folders of relative (separated by "/") below parent and opens
// them, each in the one above it. Each must be a folder of its own: a link or
// a file in the way is refused. The last one, or null with the reason.
FolderHandle MakeFoldersBelow(const FolderHandle& parent, const std::string& relative,
                              std::string& failure);
// The same below root, which must exist.
bool MakeFoldersBelow(const std::string& root, const std::string& relative, std::string& failure);

// Creates root and any missing parents, as "mkdir -p" does; failed with the
// reason when root is not a folder afterwards.
akai::Outcome MakeOutputFolder(const std::string& root);

// Why Publish kept an existing file of the final name that differs.
inline constexpr char kKeptReason[] = "a different file of that name exists; kept";

enum class Placement {
    Written,    // a new file
    Replaced,   // an existing file replaced (--force)
    Unchanged,  // an existing file held exactly these bytes already
    Kept,       // an existing file differs, or cannot be read, and was kept
    Failed,
};

// A file written under a temporary name in its folder (".quillaxon-" and six
// characters), locked while it exists; removed unless it was put in place.
class PendingFile {
public:
    // Creates a temporary file in folder. Check Path() for success.
    PendingFile(FolderHandle folder, std::string& failure);
    // Discards the file, if that was not done yet.
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // The folder's path and the temporary name; empty when no temporary file
    // could be made.
    const std::string& Path() const { return m_path; }
    // The temporary name alone.
    const std::string& Name() const { return m_name; }

    // Files for the WAV writer: whatever path it opens, it writes this file,
    // from its start, through the descriptor made with it. Valid as long as
    // this object.
    const RiffFiles& Files() const { return m_files; }

    // Gives the written file its final name in the same folder. Without
    // force an existing file is never replaced: identical bytes count as
    // Unchanged, anything else as Kept, with the reason in failure
    // (kKeptReason, or why the existing file cannot be read). bytes receives the file's size.
    Placement Publish(const std::string& finalName, bool force, uint64_t& bytes,
                      std::string& failure);

    // Removes the temporary file unless it was put in place. False with the
    // reason when it cannot be removed (its folder became read-only, say): it
    // is then emptied, so that it holds no space.
    bool Discard(std::string& failure);

private:
    FolderHandle m_folder;
    std::string m_name;
    std::string m_path;
    // The open file; it also holds the lock that tells a running export's
    // file from a leftover.
    int m_descriptor = -1;
    // The file also has its final name: removing the temporary name must not
    // empty it.
    bool m_named = false;
    RiffFiles m_files;
};

// Removes the temporary files that an export which was killed left in folder:
// those of PendingFile's naming that no running export holds. The number
// removed.
int RemoveStaleTemporaries(const Folder& folder);
int RemoveStaleTemporaries(const std::string& folder);

// True when both files exist and hold the same bytes.
bool SameContents(const std::string& a, const std::string& b);

}  // namespace batch
