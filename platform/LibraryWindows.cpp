#include <windows.h>

#include <string>

#include "platform/Library.h"
#include "platform/Paths.h"
#include "platform/TextWindows.h"

// "WNASPI32" -> "WNASPI32.DLL".
std::string LibraryFileName(const char* name)
{
    return std::string(name) + ".DLL";
}

namespace {

// The folder that holds the running executable, with its trailing separator;
// empty when the executable's path cannot be read.
std::wstring ExecutableFolder()
{
    const std::wstring exe = WideFromUtf8(GetExecutablePath());
    const std::wstring::size_type slash = exe.find_last_of(L"/\\");
    if (slash == std::wstring::npos)
        return {};
    return exe.substr(0, slash + 1);
}

}  // namespace

LibraryHandle LoadLibraryByName(const char* name)
{
    if (name == nullptr || *name == '\0')
        return nullptr;
    const std::wstring file = WideFromUtf8(LibraryFileName(name));
    // No dialog box for a library that cannot be loaded: the caller reports it.
    const UINT oldMode = ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);

    // The copy installed beside the program wins over any other on the system.
    HMODULE module = nullptr;
    const std::wstring folder = ExecutableFolder();
    if (!folder.empty())
        module = ::LoadLibraryExW((folder + file).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module == nullptr)
        module = ::LoadLibraryW(file.c_str());
    ::SetErrorMode(oldMode);
    return reinterpret_cast<LibraryHandle>(module);
}

void* GetLibrarySymbol(LibraryHandle library, const char* symbol)
{
    if (library == nullptr || symbol == nullptr)
        return nullptr;
    return reinterpret_cast<void*>(::GetProcAddress(reinterpret_cast<HMODULE>(library), symbol));
}

void FreeLibraryHandle(LibraryHandle library)
{
    if (library != nullptr)
        ::FreeLibrary(reinterpret_cast<HMODULE>(library));
}
