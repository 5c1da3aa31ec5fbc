// What the two seed writers share: the folder they are given, and writing
// one starting input into it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz_seeds {

// The folder named by the program's one argument; false, after a usage
// line on standard error, for any other arguments.
bool FolderFromArguments(int argc, char** argv, std::string& folder);

// Writes bytes to path; false when the file could not be written whole.
bool WriteSeed(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace fuzz_seeds
