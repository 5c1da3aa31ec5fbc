// Putting exported files in place without losing anything: folders below the
// output folder are real folders (never links that lead elsewhere), every file
// is written under a temporary name first and only a complete file takes its
// final name, and an existing file is replaced only when asked to.
#pragma once

#include <cstdint>
#include <string>

namespace batch {

// Creates the folders of relative (separated by "/") below root, which must
// exist. Each must be a folder of its own: a link or a file in the way is
// refused. False with the reason.
bool MakeFoldersBelow(const std::string& root, const std::string& relative, std::string& failure);

// Creates root and any missing parents, as "mkdir -p" does.
bool MakeOutputFolder(const std::string& root, std::string& failure);

enum class Placement {
    Written,    // a new file
    Replaced,   // an existing file replaced (--force)
    Unchanged,  // an existing file held exactly these bytes already
    Kept,       // an existing file differs and was kept
    Failed,
};

// A file written under a temporary name in its folder (".quillaxon-" and six
// characters), locked while it exists; removed unless it was put in place.
class PendingFile {
public:
    // Reserves a temporary name in folder. Check Path() for success.
    PendingFile(const std::string& folder, std::string& failure);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // Empty when no temporary file could be made.
    const std::string& Path() const { return m_path; }

    // Gives the written file its final name in the same folder. Without
    // force an existing file is never replaced: identical bytes count as
    // Unchanged, anything else as Kept. bytes receives the file's size.
    Placement Publish(const std::string& finalPath, bool force, uint64_t& bytes,
                      std::string& failure);

private:
    std::string m_path;
    // Holds the lock that tells a running export's file from a leftover.
    int m_descriptor = -1;
};

// Removes the temporary files that an export which was killed left in folder:
// those of PendingFile's naming that no running export holds. The number
// removed.
int RemoveStaleTemporaries(const std::string& folder);

// True when both files exist and hold the same bytes.
bool SameContents(const std::string& a, const std::string& b);

}  // namespace batch
