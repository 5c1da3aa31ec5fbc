// How many bytes, as the window and the command line show them.
#pragma once

#include <cstdint>
#include <string>

namespace akai {

// "512 bytes", "1.5 KB", "3.0 MB", "2.0 GB": the largest unit that leaves at
// least 1 of it, to one decimal place.
std::string SizeText(uint64_t bytes);

// A file's size as a whole number: "512 bytes" below 1 KB, else "172 KB",
// the kilobytes rounded down.
std::string WholeSizeText(uint64_t bytes);

}  // namespace akai
