// Text for the Windows calls: UTF-8 to and from UTF-16, paths in the form
// that is not held to 260 characters, and a system error in the same words
// the C library gives on Linux, so that one cause reads alike on both.
#pragma once

#include <string>

std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);
// An environment variable of the process as UTF-8; empty when it is not set.
std::string EnvironmentValue(const wchar_t* name);

// The path as the wide-character calls take it: made absolute, with
// backslashes, and with the "\\?\" prefix, so that it may be longer than 260
// characters.
std::wstring SystemPath(const std::string& path);

// ERROR_FILE_NOT_FOUND -> "No such file or directory", and so on.
std::string ReasonOfSystemError(unsigned long systemError);
