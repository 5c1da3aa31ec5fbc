#include "log/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/Paths.h"

std::string g_logPath;

namespace {

AlertPresenter g_alertPresenter = nullptr;

// An alert is formatted into a fixed text of this size, so it is cut to one
// byte less.
constexpr size_t kAlertTextSize = 512;

// Opens the log for one entry. Null when there is no log (LogInit has not run
// or could not read the working directory) or the file cannot be opened: the
// entry is then lost and nothing else happens. Binary, so that the log holds
// the same bytes (lines ending in "\n") on every system.
FILE* OpenLog(const char* mode)
{
    if (g_logPath.empty())
        return nullptr;
    return std::fopen(g_logPath.c_str(), (std::string(mode) + "b").c_str());
}

void WriteFormattedEntry(const char* mode, const char* format, va_list args)
{
    FILE* file = OpenLog(mode);
    if (file == nullptr)
        return;
    std::vfprintf(file, format != nullptr ? format : "", args);
    std::fputc('\n', file);
    std::fclose(file);
}

void WriteTextEntry(const char* text)
{
    FILE* file = OpenLog("a");
    if (file == nullptr)
        return;
    std::fputs(text, file);
    std::fputc('\n', file);
    std::fclose(file);
}

void PresentAlert(const std::string& caption, const std::string& text)
{
    if (g_alertPresenter != nullptr) {
        g_alertPresenter(caption, text);
        return;
    }
    // No window to show it in: report it and go on without waiting for anyone.
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

}  // namespace

void LogInit(const char* format, ...)
{
    // The path is fixed here, whole, so later changes of the working directory
    // do not move the log. The separator is appended whatever the directory
    // ends with: at "/" this gives "//name.log", which names the same file.
    const std::string directory = GetWorkingDirectory();
    if (directory.empty()) {
        g_logPath.clear();
        return;
    }
    g_logPath = directory + "/" + GetApplicationName() + ".log";

    va_list args;
    va_start(args, format);
    WriteFormattedEntry("w", format, args);
    va_end(args);
}

void Log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    WriteFormattedEntry("a", format, args);
    va_end(args);
}

void LogAlert(const char* format, ...)
{
    char text[kAlertTextSize] = "";
    va_list args;
    va_start(args, format);
    if (std::vsnprintf(text, sizeof text, format != nullptr ? format : "", args) < 0)
        text[0] = '\0';
    va_end(args);

    PresentAlert(GetApplicationName(), text);
    // Written as it stands: the text is not a format any more, so a "%" in it
    // stays a "%".
    WriteTextEntry(text);
}

void SetAlertPresenter(AlertPresenter presenter)
{
    g_alertPresenter = presenter;
}
