// The diagnostics log: one text file in the working directory, named after the
// application, truncated at start-up. Each entry is the caller's printf-style
// text and one line end; the file is opened, written and closed per entry.
#pragma once

#include <string>

// The full path of the log file, fixed by LogInit; empty before it.
extern std::string g_logPath;

// Names the log after the working directory and the application, truncates it
// and writes the first entry.
void LogInit(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Appends one entry.
void Log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Shows the text to the user (see SetAlertPresenter), then appends it verbatim.
void LogAlert(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Appends the module path, the file version and the total physical memory.
void GetSystemInfoText(std::string& text);

// Shows an alert and returns when the user has dismissed it. Without one, the
// text goes to standard error and LogAlert does not block.
using AlertPresenter = void (*)(const std::string& caption, const std::string& text);
void SetAlertPresenter(AlertPresenter presenter);
