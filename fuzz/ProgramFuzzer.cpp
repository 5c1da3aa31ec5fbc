// libFuzzer target: arbitrary bytes as a program file, taken apart with the
// block length of either file type, and each zone's sample looked for.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "disk/DiskTree.h"
#include "disk/FileList.h"
#include "disk/ProgramFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The file is copied to a buffer of exactly its size, so a read past
    // its end shows.
    const std::vector<uint8_t> file(data, data + size);
    // A volume of two samples for the zones to be found in.
    std::vector<akai::FileNode> files(2);
    files[0].name = "SINE        ";
    files[0].isSample = true;
    files[1].index = 1;
    files[1].name = "STR       -L";
    files[1].isSample = true;
    for (const uint8_t type : {CFileList::kProgram, CFileList::kProgramAlt}) {
        akai::ProgramFacts program;
        std::string reason;
        if (akai::ParseProgram(file.data(), file.size(), type, program, reason))
            akai::FindZoneSamples(program, files);
    }
    return 0;
}
