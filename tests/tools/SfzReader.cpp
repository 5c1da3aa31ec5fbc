/*
 * Parses SFZ text one line at a time into a list of regions, each an opcode map. A <group> header
 * starts a fresh set of group opcodes; each <region> begins as a copy of the group opcodes in
 * force at that point, and opcodes after it go to that region alone. Text after "//" is kept as a
 * comment, and any other line outside a header is kept as a stray.
 */
#include "tests/tools/SfzReader.h"

#include <sstream>

namespace cli_test {

namespace {

std::string Trim(const std::string& text)
{
    // Spaces, tabs and carriage returns are trimmed, so CRLF files read the same; an all-blank
    // line becomes empty.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

}  // namespace

SfzFile ReadSfz(const std::string& text)
{
    SfzFile file;
    Opcodes group;
    Opcodes* current = nullptr;  // the header the opcodes go to
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const auto comment = line.find("//");
        if (comment != std::string::npos) {
            file.comments.push_back(Trim(line.substr(comment + 2)));
            line.erase(comment);
        }
        line = Trim(line);
        if (line.empty())
            continue;
        if (line == "<group>") {
            group.clear();
            current = &group;
        } else if (line == "<region>") {
            file.regions.push_back(group);
            current = &file.regions.back();
        } else if (line.find('=') != std::string::npos && current != nullptr) {
            const auto equals = line.find('=');
            (*current)[Trim(line.substr(0, equals))] = Trim(line.substr(equals + 1));
        } else {
            file.strays.push_back(line);
        }
    }
    return file;
}

}  // namespace cli_test
