// The program's version information.
#pragma once

// The FileVersion entry, as the system information in the log shows it.
constexpr const char* kFileVersion = "1, 0, 0, 1";
