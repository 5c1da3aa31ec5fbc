// What a program needs of the terminal it writes to, and of its environment.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// True when the stream writes to a terminal (a console window on Windows).
bool IsTerminal(std::FILE* stream);
// The terminal's width in columns; 0 when the stream is no terminal or the
// width cannot be told.
int TerminalColumns(std::FILE* stream);

// Sets an environment variable of this process (and so of the libraries it
// loads) to a UTF-8 value.
void SetEnvironmentValue(const char* name, const std::string& value);

// The program's arguments after its own name, as UTF-8 whatever the system's
// code page (on Windows they are read from the wide command line).
std::vector<std::string> ProgramArguments(int argc, char* argv[]);
