#pragma once

#include <cstdint>

// Total physical memory of the machine in bytes; 0 when unknown.
uint64_t GetTotalPhysicalMemory();
