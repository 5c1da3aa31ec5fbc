// A small reader of the SFZ files the export writes: headers, opcodes of the
// form name=value (the value runs to the end of its line, as sample paths
// may hold blanks) and "//" comments. Each region comes with the opcodes of
// the group it stands in.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace cli_test {

using Opcodes = std::map<std::string, std::string>;

struct SfzFile {
    std::vector<Opcodes> regions;  // each with its group's opcodes merged in
    std::vector<std::string> comments;
    // Lines that are neither a header, an opcode nor a comment.
    std::vector<std::string> strays;
};

SfzFile ReadSfz(const std::string& text);

}  // namespace cli_test
