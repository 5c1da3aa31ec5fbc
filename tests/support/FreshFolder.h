// A new, empty folder of the test's own below the system's temporary folder.
#pragma once

#include <string>

// "<temp>/<prefix>XXXXXX" with six random characters, created here and so
// not shared with anyone; empty when none could be made.
std::string MakeFreshFolder(const std::string& prefix);
