/*
 * Formats byte counts for display: SizeText steps through bytes, KB, MB and GB by factors of 1024
 * with one decimal, and WholeSizeText shows whole kilobytes.
 */
#include "disk/SizeText.h"

#include <cinttypes>
#include <cstdio>
#include <string>

namespace akai {

std::string SizeText(uint64_t bytes)
{
    char text[32];
    if (bytes < 1024) {
        std::snprintf(text, sizeof text, "%" PRIu64 " bytes", bytes);
    } else if (bytes < 1024 * 1024) {
        std::snprintf(text, sizeof text, "%.1f KB", bytes / 1024.0);
    } else if (bytes < uint64_t{1024} * 1024 * 1024) {
        std::snprintf(text, sizeof text, "%.1f MB", bytes / (1024.0 * 1024.0));
    } else {
        std::snprintf(text, sizeof text, "%.1f GB", bytes / (1024.0 * 1024.0 * 1024.0));
    }
    return text;
}

std::string WholeSizeText(uint64_t bytes)
{
    constexpr uint64_t kKilobyte = 1024;
    // Integer division rounds down: 176128 bytes is 172 KB, and 2047 bytes is 1 KB.
    return bytes < kKilobyte ? std::to_string(bytes) + " bytes"
                             : std::to_string(bytes / kKilobyte) + " KB";
}

}  // namespace akai
