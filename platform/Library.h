// Loading a shared library by name and looking up its entry points.
#pragma once

#include <string>

using LibraryHandle = void*;

// Loads the library a name stands for: "WNASPI32" means libwnaspi32.so on
// Linux ("lib" + lower-case name + ".so") and WNASPI32.DLL on Windows. Looks
// beside the running executable first, then on the system's normal search
// path. Null when it cannot be loaded.
LibraryHandle LoadLibraryByName(const char* name);

// The file name LoadLibraryByName looks for: "libwnaspi32.so", "WNASPI32.DLL".
std::string LibraryFileName(const char* name);

// The address of an exported symbol, or null.
void* GetLibrarySymbol(LibraryHandle library, const char* symbol);

// Releases a library; harmless on null.
void FreeLibraryHandle(LibraryHandle library);
