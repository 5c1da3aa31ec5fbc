/*
 * Converts text between UTF-8 and UTF-16 for the wide Windows calls, reads environment variables
 * as UTF-8, turns a UTF-8 path into an absolute prefixed path, and maps a Windows error code to C
 * library error text. SystemPath and EnvironmentValue build on the two converters, and each
 * function gives an empty result rather than reporting a failure.
 */
#include "platform/TextWindows.h"

#include <windows.h>

#include <cerrno>
#include <cstring>

std::wstring WideFromUtf8(const std::string& text)
{
    if (text.empty())
        return {};
    // The first call, with no buffer, only counts the UTF-16 units; a conversion that fails counts
    // 0 and so yields an empty string.
    const int length =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                          length);
    return wide;
}

std::string Utf8FromWide(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                             nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return {};
    std::string narrow(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(),
                          length, nullptr, nullptr);
    return narrow;
}

std::string EnvironmentValue(const wchar_t* name)
{
    // With no buffer the call returns the size including the terminating null, so a good second
    // call returns one less; a length not below needed means the value grew between the calls.
    const DWORD needed = ::GetEnvironmentVariableW(name, nullptr, 0);
    if (needed == 0)
        return {};
    std::wstring value(needed, L'\0');
    const DWORD length = ::GetEnvironmentVariableW(name, value.data(), needed);
    if (length == 0 || length >= needed)
        return {};
    value.resize(length);
    return Utf8FromWide(value);
}

std::wstring SystemPath(const std::string& path)
{
    std::wstring wide = WideFromUtf8(path);
    // Paths that already carry a long-path or device prefix pass unchanged.
    if (wide.empty() || wide.compare(0, 4, L"\\\\?\\") == 0 || wide.compare(0, 4, L"\\\\.\\") == 0)
        return wide;
    for (wchar_t& c : wide)
        if (c == L'/')
            c = L'\\';
    // The full path with "." and ".." resolved, which the prefix requires.
    const DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    // On failure the path comes back with its slashes turned but without a prefix.
    if (needed == 0)
        return wide;
    std::wstring full(needed, L'\0');
    const DWORD length = ::GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed)
        return wide;
    full.resize(length);
    // For example, "C:/a.img" becomes "\\?\C:\a.img", and "\\server\share\a.img" becomes
    // "\\?\UNC\server\share\a.img".
    if (full.compare(0, 2, L"\\\\") == 0)
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::string ReasonOfSystemError(unsigned long systemError)
{
    // Any code not listed reads as the text of EIO; a drive without a medium gets a fixed text
    // instead of one from strerror.
    int error = EIO;
    switch (systemError) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
        error = ENOENT;
        break;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        error = EACCES;
        break;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        error = EEXIST;
        break;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        error = ENOSPC;
        break;
    case ERROR_DIRECTORY:
        error = ENOTDIR;
        break;
    case ERROR_DIR_NOT_EMPTY:
        error = ENOTEMPTY;
        break;
    case ERROR_NOT_READY:
    case ERROR_NO_MEDIA_IN_DRIVE:
        return "No medium found";
    case ERROR_TOO_MANY_OPEN_FILES:
        error = EMFILE;
        break;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        error = ENOMEM;
        break;
    default:
        break;
    }
    return std::strerror(error);
}
