/*
 * Total memory is the page count times the page size, with sysinfo as a fallback.
 */
#include "platform/Memory.h"

#include <sys/sysinfo.h>
#include <unistd.h>

uint64_t GetTotalPhysicalMemory()
{
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0)
        return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);

    struct sysinfo info {};
    if (sysinfo(&info) == 0 && info.totalram > 0)
        return static_cast<uint64_t>(info.totalram) * (info.mem_unit ? info.mem_unit : 1);
    return 0;
}
