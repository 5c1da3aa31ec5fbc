#include "platform/Library.h"

#include <dlfcn.h>

#include <cctype>
#include <string>

#include "platform/Paths.h"

// "WNASPI32" -> "libwnaspi32.so".
std::string LibraryFileName(const char* name)
{
    std::string file = "lib";
    for (const char* c = name; *c != '\0'; ++c)
        file += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    file += ".so";
    return file;
}

namespace {

// The folder that holds the running executable, with its trailing "/";
// empty when the executable's path cannot be read.
std::string ExecutableFolder()
{
    const std::string exe = GetExecutablePath();
    const std::string::size_type slash = exe.rfind('/');
    if (slash == std::string::npos)
        return {};
    return exe.substr(0, slash + 1);
}

}  // namespace

LibraryHandle LoadLibraryByName(const char* name)
{
    if (name == nullptr || *name == '\0')
        return nullptr;
    const std::string file = LibraryFileName(name);

    // The copy installed beside the program wins over any other on the system.
    const std::string folder = ExecutableFolder();
    if (!folder.empty()) {
        const std::string beside = folder + file;
        if (void* handle = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL))
            return handle;
    }
    // A bare name (no "/") makes the loader search its normal path.
    return dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* GetLibrarySymbol(LibraryHandle library, const char* symbol)
{
    if (library == nullptr || symbol == nullptr)
        return nullptr;
    return dlsym(library, symbol);
}

void FreeLibraryHandle(LibraryHandle library)
{
    if (library != nullptr)
        dlclose(library);
}
