// The command line of quillaxon-cli: one command and its arguments.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cli {

enum class Command { Help, Devices, List, Export };

struct CliOptions {
    Command command = Command::Help;
    // devices: image files to offer before the SCSI devices.
    std::vector<std::string> images;
    // list: an image file, a block device or a device number.
    std::string source;
    // export: one or more of those.
    std::vector<std::string> sources;
    // export: the folder that receives the WAV files.
    std::string outDir;
    bool mono = false;
    bool force = false;
    // export: WAV files without the sampler chunk (root note and loops).
    bool plain = false;
    // export: no SFZ file for the programs.
    bool noPrograms = false;
    // export: only this partition letter (lower case) / this volume name.
    std::optional<char> partition;
    std::optional<std::string> volume;
};

struct ParsedArguments {
    bool ok = false;
    CliOptions options;
    // Why the command line was refused, for a usage error.
    std::string error;
};

// Parses the arguments after the program name: the command first, then its
// options and arguments in any order. "--help" or "-h" anywhere before "--"
// asks for help; "--" ends the options.
ParsedArguments ParseArguments(const std::vector<std::string>& arguments);

// The text --help prints.
const char* UsageText();

}  // namespace cli
