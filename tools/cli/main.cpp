// quillaxon-cli: lists sampler disks and exports their samples as WAV files.
#include <string>
#include <vector>

#include "tools/cli/CliMain.h"

int main(int argc, char* argv[])
{
    return cli::RunCli(std::vector<std::string>(argv + 1, argv + argc));
}
