// Writes the program target's starting inputs: programs of both block sizes
// from the image writer.
#include <string>

#include "fuzz/SeedFile.h"
#include "tools/imagewriter/ImageBuilder.h"

namespace {

using namespace imagewriter;

// The keyboard is split at 60. The upper keygroup splits its zones at 63/64 and names STR -R and
// GHOST, which are missing from the two samples the program target offers, so zones whose sample
// is not found are covered. One zone has constant pitch and one has loop mode 4.
ProgramDescription SeedProgram(size_t blockBytes)
{
    ProgramDescription program;
    program.name = "SEED";
    program.blockBytes = blockBytes;
    KeygroupDescription low;
    low.highKey = 59;
    low.zones = {ZoneDescription{"SINE"}};
    KeygroupDescription high;
    high.lowKey = 60;
    high.zones = {ZoneDescription{"STR       -L", 0, 63}, ZoneDescription{"STR       -R", 0, 63},
                  ZoneDescription{"SINE", 64, 127}, ZoneDescription{"GHOST", 64, 127}};
    high.zones[2].constantPitch = true;
    high.zones[3].loopMode = 4;
    program.keygroups = {low, high};
    return program;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string folder;
    if (!fuzz_seeds::FolderFromArguments(argc, argv, folder))
        return 2;
    // Writes program-150 and program-192; the first that cannot be written ends the run with 1.
    for (const size_t blockBytes : {size_t{150}, size_t{192}}) {
        const FileDescription file = MakeProgram(SeedProgram(blockBytes));
        if (!fuzz_seeds::WriteSeed(folder + "/program-" + std::to_string(blockBytes), file.content))
            return 1;
    }
    return 0;
}
