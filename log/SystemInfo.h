// The system information text, assembled from values handed in, so that every
// form of it can be produced whatever machine the program runs on.
#pragma once

#include <cstdint>
#include <string>

// Appends "Module filename: <path>", then "\nFileVersion: <version>" unless
// the version is null or empty, then "\nTotal physical memory: <n> KB" with the
// bytes divided by 1024 (rounded down) as a full 64-bit number.
void AppendSystemInfo(std::string& text, const std::string& modulePath, const char* fileVersion,
                      uint64_t totalMemoryBytes);

// The file version compiled into the program; empty when the build set none.
const char* GetFileVersion();
