// Loading a shared library by name and looking up its entry points.
#pragma once

using LibraryHandle = void*;

// Loads the library a name stands for: "WNASPI32" means libwnaspi32.so
// ("lib" + lower-case name + ".so"). Looks beside the running executable
// first, then on the normal library search path. Null when it cannot be loaded.
LibraryHandle LoadLibraryByName(const char* name);

// The address of an exported symbol, or null.
void* GetLibrarySymbol(LibraryHandle library, const char* symbol);

// Releases a library; harmless on null.
void FreeLibraryHandle(LibraryHandle library);
