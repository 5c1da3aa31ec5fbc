// The character that separates the paths of a list held in one environment
// variable, as the system's own search path does: ':' on POSIX systems, ';'
// on Windows, where ':' belongs to a drive letter. Header only, so that the
// provider library can use it too.
#pragma once

#ifdef _WIN32
inline constexpr char kPathListSeparator = ';';
#else
inline constexpr char kPathListSeparator = ':';
#endif
