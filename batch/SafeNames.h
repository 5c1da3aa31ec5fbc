// File and folder names that are safe on any file system, and distinct
// within their folder however the file system treats case.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace batch {

// A name from the disk made safe: trailing spaces and dots trimmed (a folder
// name ending in either is refused on some systems), each run of spaces
// between its characters made one space, every character that
// some file system refuses or treats specially ("/", "\", ":", "*", "?",
// "\"", "<", ">", "|", control characters, bytes above 127) replaced by "_",
// and a name whose stem (the part before the first dot, less the blanks that
// end it) a system reserves for a device ("CON", "AUX", "LPT1", ...) given a
// "_" behind that stem ("AUX_", "NUL_.KICK"). Empty when nothing usable is
// left: the name was empty, or only spaces and dots, or "." or "..".
std::string SafeName(std::string_view name);

// The names handed out in one folder.
class FolderNames {
public:
    // A name for this folder: SafeName(name), or "unnamed" when that is
    // empty, with " (2)", " (3)", ... put before the extension while the
    // result, extension included, matches one already handed out here,
    // compared without regard to case. The extension (".wav", or empty for a
    // folder) is appended to the result.
    std::string Claim(std::string_view name, std::string_view extension);

private:
    std::set<std::string> m_taken;  // lower-cased
};

}  // namespace batch
