// Where the process runs from.
#pragma once

#include <string>

// The working directory; empty when it cannot be read.
std::string GetWorkingDirectory();
// The full path of the running executable; empty when it cannot be read.
std::string GetExecutablePath();
// The executable's base name without its last extension ("quillaxon").
std::string GetApplicationName();
// The same for any path: the file name after the last "/", with everything
// from its last "." on dropped ("/opt/x.y/Tool.exe" -> "Tool").
std::string ApplicationNameFromPath(const std::string& path);
