/*
 * POSIX terminal and environment calls: the terminal is asked through the stream's descriptor, and
 * the arguments are taken from argv as given.
 */
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/Console.h"

bool IsTerminal(std::FILE* stream)
{
    return isatty(fileno(stream)) != 0;
}

int TerminalColumns(std::FILE* stream)
{
    winsize size{};
    // A width of 0 from ioctl counts as unknown, like a failure.
    if (ioctl(fileno(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 0;
}

void SetEnvironmentValue(const char* name, const std::string& value)
{
    setenv(name, value.c_str(), 1);
}

std::vector<std::string> ProgramArguments(int argc, char* argv[])
{
    if (argc < 1)
        return {};
    return std::vector<std::string>(argv + 1, argv + argc);
}
