// Runs the real quillaxon-cli as a child process and collects what it said.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace cli_test {

struct CliRun {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
};

struct RunOptions {
    // Variables set (or, with an empty value, removed) for the child.
    std::map<std::string, std::string> environment;
    // Standard error is a terminal (a pseudo-terminal the test reads).
    bool errOnTerminal = false;
};

CliRun RunCli(const std::vector<std::string>& arguments, const RunOptions& options = {});

// Where the build put the program and the demo disk.
std::string CliPath();
std::string DemoImagePath();

}  // namespace cli_test
