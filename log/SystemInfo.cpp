/*
 * Builds the system information text: GetSystemInfoText gathers the executable path, the
 * compiled-in file version and the machine's memory, and AppendSystemInfo appends them to whatever
 * the string already holds.
 */
#include "log/SystemInfo.h"

#include <cstdio>

#include "log/Log.h"
#include "platform/Memory.h"
#include "platform/Paths.h"
#include "res/Version.h"

const char* GetFileVersion()
{
    return kFileVersion;
}

void AppendSystemInfo(std::string& text, const std::string& modulePath, const char* fileVersion,
                      uint64_t totalMemoryBytes)
{
    text += "Module filename: ";
    text += modulePath;
    if (fileVersion != nullptr && *fileVersion != '\0') {
        text += "\nFileVersion: ";
        text += fileVersion;
    }
    // 64 bytes hold the label and any 64-bit count, which has at most 20 digits.
    char memoryLine[64];
    // Shifting right by 10 divides by 1024, rounding down: 8589934592 bytes give 8388608 KB.
    std::snprintf(memoryLine, sizeof memoryLine, "\nTotal physical memory: %llu KB",
                  static_cast<unsigned long long>(totalMemoryBytes >> 10));
    text += memoryLine;
}

void GetSystemInfoText(std::string& text)
{
    AppendSystemInfo(text, GetExecutablePath(), GetFileVersion(), GetTotalPhysicalMemory());
}
