/*
 * Windows terminal and environment calls: the width comes from the console's visible window,
 * environment values are converted to wide text before they are set, and the arguments are re-read
 * from the wide command line so that characters outside the code page survive.
 */
#include <io.h>
#include <windows.h>

#include <shellapi.h>

#include "platform/Console.h"
#include "platform/TextWindows.h"

bool IsTerminal(std::FILE* stream)
{
    return _isatty(_fileno(stream)) != 0;
}

int TerminalColumns(std::FILE* stream)
{
    const HANDLE console = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (console == INVALID_HANDLE_VALUE || !::GetConsoleScreenBufferInfo(console, &info))
        return 0;
    // The visible window is measured, not the buffer: Left 0 and Right 79 give 80 columns.
    const int columns = info.srWindow.Right - info.srWindow.Left + 1;
    return columns > 0 ? columns : 0;
}

void SetEnvironmentValue(const char* name, const std::string& value)
{
    // Both the C library's copy (getenv) and the system's (what a loaded
    // library sees through GetEnvironmentVariable) are set.
    const std::wstring wideName = WideFromUtf8(name);
    const std::wstring wideValue = WideFromUtf8(value);
    _wputenv_s(wideName.c_str(), wideValue.c_str());
    ::SetEnvironmentVariableW(wideName.c_str(), wideValue.c_str());
}

std::vector<std::string> ProgramArguments(int argc, char* argv[])
{
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    // When the wide command line cannot be split, the narrow argv is used as given.
    if (wide == nullptr) {
        if (argc < 1)
            return {};
        return std::vector<std::string>(argv + 1, argv + argc);
    }
    std::vector<std::string> arguments;
    // Index 0 is the program's own name and is skipped, like argv[0] on POSIX.
    for (int i = 1; i < count; ++i)
        arguments.push_back(Utf8FromWide(wide[i]));
    ::LocalFree(wide);
    return arguments;
}
