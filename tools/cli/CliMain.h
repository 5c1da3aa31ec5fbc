// quillaxon-cli as a function: the commands, their messages and exit status.
#pragma once

#include <string>
#include <vector>

namespace cli {

// Exit statuses.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

// Runs the command line (the arguments after the program name).
int RunCli(const std::vector<std::string>& arguments);

}  // namespace cli
