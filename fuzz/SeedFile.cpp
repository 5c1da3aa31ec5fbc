/*
 * Reads the seed writers' single folder argument and writes each seed as a binary file.
 */
#include "fuzz/SeedFile.h"

#include <cstdio>
#include <fstream>

namespace fuzz_seeds {

bool FolderFromArguments(int argc, char** argv, std::string& folder)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argc > 0 ? argv[0] : "seeds");
        return false;
    }
    folder = argv[1];
    return true;
}

bool WriteSeed(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    // Checking the stream after close reports a failed open, a short write or a failed flush,
    // since each one sets the stream's fail state.
    return static_cast<bool>(file);
}

}  // namespace fuzz_seeds
