// quillaxon-cli: lists sampler disks and exports their samples as WAV files.
#include <string>
#include <vector>

#include "platform/Console.h"
#include "tools/cli/CliMain.h"

int main(int argc, char* argv[])
{
    return cli::RunCli(ProgramArguments(argc, argv));
}
