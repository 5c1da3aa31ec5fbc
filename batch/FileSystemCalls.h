// The file-system calls that the shared part of file placement needs, one
// implementation per system beside the rest of that system's placement code.
#pragma once

#include <cstdio>
#include <string>

#include "batch/FilePlacement.h"

namespace batch {

// Makes the folder name in parent unless it exists, then opens what stands
// there as a folder of its own: a link (or junction) could lead the export
// out of the output folder. Null with the reason.
FolderHandle OpenFolderOfItsOwn(const FolderHandle& parent, const std::string& name,
                                std::string& failure);

// Opens a file for reading in binary mode; null when it cannot be opened.
std::FILE* OpenForReading(const std::string& path);

}  // namespace batch
