// Where the process runs from.
#pragma once

#include <string>

// The working directory; empty when it cannot be read.
std::string GetWorkingDirectory();
// The full path of the running executable; empty when it cannot be read.
std::string GetExecutablePath();
// The executable's base name without its last extension ("quillaxon").
std::string GetApplicationName();
