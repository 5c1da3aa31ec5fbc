/*
 * Tests loading libraries by name, looking up symbols and freeing handles, against probe libraries
 * built beside the test. LoadedFile asks the loader which file a handle actually mapped, showing
 * where the library was found, and each probe's QxProbeAnswer returns a number that tells its copy
 * apart: 1 beside the executable, 3 on the search path.
 */
#include "platform/Library.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <filesystem>
#include <string>

#include "platform/Paths.h"

namespace {

using ProbeAnswerFn = int (*)();

// The file the loader actually mapped for a handle.
std::string LoadedFile(LibraryHandle library)
{
    link_map* map = nullptr;
    // dlinfo fills the link map of the handle; empty text when it cannot.
    if (dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr)
        return {};
    return map->l_name;
}

std::string ExecutableFolder()
{
    return std::filesystem::path(GetExecutablePath()).parent_path().string();
}

int CallProbe(LibraryHandle library)
{
    auto answer = reinterpret_cast<ProbeAnswerFn>(GetLibrarySymbol(library, "QxProbeAnswer"));
    // -1 stands for a symbol that could not be found.
    return answer ? answer() : -1;
}

TEST(LibraryTest, MissingLibraryGivesNoHandle)
{
    // A missing name, an empty name and a null name all give a null handle.
    EXPECT_EQ(LoadLibraryByName("QXNOSUCHLIBRARY"), nullptr);
    EXPECT_EQ(LoadLibraryByName(""), nullptr);
    EXPECT_EQ(LoadLibraryByName(nullptr), nullptr);
}

TEST(LibraryTest, LibraryBesideTheExecutableWinsOverTheSearchPath)
{
    // Upper case on purpose: the name maps to lib + lower case + .so.
    LibraryHandle library = LoadLibraryByName("QXPROBE");
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_EQ(LoadedFile(library), ExecutableFolder() + "/libqxprobe.so");
    EXPECT_EQ(CallProbe(library), 1);
    FreeLibraryHandle(library);
}

TEST(LibraryTest, SearchPathIsUsedWhenNothingIsBesideTheExecutable)
{
    LibraryHandle library = LoadLibraryByName("QxSearchOnly");
    ASSERT_NE(library, nullptr) << dlerror();
    // With no copy beside the executable, the one in the probe-search-path folder is mapped.
    EXPECT_EQ(LoadedFile(library), ExecutableFolder() + "/probe-search-path/libqxsearchonly.so");
    EXPECT_EQ(CallProbe(library), 3);
    FreeLibraryHandle(library);
}

TEST(LibraryTest, SymbolLookupFailsSafely)
{
    LibraryHandle library = LoadLibraryByName("QXPROBE");
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(GetLibrarySymbol(library, "NoSuchEntryPoint"), nullptr);
    // A null name or a null handle gives null; freeing a null handle returns without effect.
    EXPECT_EQ(GetLibrarySymbol(library, nullptr), nullptr);
    EXPECT_EQ(GetLibrarySymbol(nullptr, "QxProbeAnswer"), nullptr);
    FreeLibraryHandle(library);
    FreeLibraryHandle(nullptr);
}

}  // namespace
