// The character that separates the paths of a list held in one environment
// variable, as the system's own search path does: ':' on POSIX systems, ';'
// on Windows, where ':' belongs to a drive letter; and the splitting of such
// a list. Header only, so that the provider library can use it too.
#pragma once

#include <string>
#include <vector>

#ifdef _WIN32
inline constexpr char kPathListSeparator = ';';
#else
inline constexpr char kPathListSeparator = ':';
#endif

// The paths of a list, empty entries left out; nothing for a null list.
inline std::vector<std::string> SplitPathList(const char* list)
{
    std::vector<std::string> paths;
    if (list == nullptr)
        return paths;
    std::string item;
    for (const char* c = list;; ++c) {
        if (*c == kPathListSeparator || *c == '\0') {
            if (!item.empty())
                paths.push_back(item);
            item.clear();
            if (*c == '\0')
                break;
        } else {
            item += *c;
        }
    }
    return paths;
}
