#include <windows.h>

#include "platform/Memory.h"

// Asks the system for total physical memory; 0 when the call fails.
uint64_t GetTotalPhysicalMemory()
{
    MEMORYSTATUSEX status{};
    // GlobalMemoryStatusEx requires dwLength set to the structure's size.
    status.dwLength = sizeof status;
    if (!::GlobalMemoryStatusEx(&status))
        return 0;
    return status.ullTotalPhys;
}
