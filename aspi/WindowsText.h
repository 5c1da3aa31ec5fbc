// Text for the provider's Win32 calls: UTF-8 paths as UTF-16, and a system
// error as the same words the C library gives on Linux, so that the user
// reads one message for one cause on both systems.
#pragma once

#include <string>

namespace aspi {

std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);
// An environment variable of the process as UTF-8; empty when it is not set.
std::string EnvironmentValue(const wchar_t* name);
std::string ReasonOf(unsigned long systemError);
// A file's path as the wide-character calls take it past 260 characters:
// absolute, with backslashes and the "\\?\" prefix. A device path
// ("\\.\CdRom0") stays as it is.
std::wstring LongPathOf(const std::string& path);

}  // namespace aspi
