// The two file-system calls that the shared part of file placement needs, one
// implementation per system beside the rest of that system's placement code.
#pragma once

#include <cstdio>
#include <string>

namespace batch {

// Makes the folder at path unless it exists, then checks that what stands
// there is a folder of its own: a link (or junction) could lead the export
// out of the output folder. False with the reason.
bool MakeFolderOfItsOwn(const std::string& path, std::string& failure);

// Opens a file for reading in binary mode; null when it cannot be opened.
std::FILE* OpenForReading(const std::string& path);

}  // namespace batch
