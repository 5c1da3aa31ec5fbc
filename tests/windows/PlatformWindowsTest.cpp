/*
 * Checks the platform layer on Windows against the system's own calls: events, loading the
 * provider library from beside the program, the program's own paths, physical memory, UTF-8 to
 * UTF-16 text and long-path forms, and the environment the image list reaches the provider
 * through. Each test compares a wrapper's answer with the matching Win32 query or with a fixed
 * expected string.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "platform/Console.h"
#include "platform/Event.h"
#include "platform/Library.h"
#include "platform/Memory.h"
#include "platform/PathList.h"
#include "platform/Paths.h"
#include "platform/ProviderImages.h"
#include "platform/TextWindows.h"
#include "scsi/AspiRecords.h"

namespace fs = std::filesystem;

namespace {

TEST(PlatformWindowsTest, EventStaysSetUntilResetAndWakesAnotherThread)
{
    const EventHandle event = CreateManualResetEvent();
    ASSERT_NE(event, kNoEvent);
    // The handle goes through a request block's completion field unchanged.
    EXPECT_EQ(AspiEventFromPostProc(AspiPostProcFromEvent(event)), static_cast<void*>(event));

    std::thread setter([event] { SetEvent(event); });
    EXPECT_TRUE(WaitForEvent(event));
    setter.join();
    // The event is manual-reset, so it stays signalled after the wait returns until ResetEvent
    // clears it.
    EXPECT_EQ(::WaitForSingleObject(reinterpret_cast<HANDLE>(event), 0), WAIT_OBJECT_0);
    ResetEvent(event);
    EXPECT_EQ(::WaitForSingleObject(reinterpret_cast<HANDLE>(event), 0),
              static_cast<DWORD>(WAIT_TIMEOUT));
    CloseEvent(event);
    // Waiting on the no-event value returns false.
    EXPECT_FALSE(WaitForEvent(kNoEvent));
}

TEST(PlatformWindowsTest, ProviderIsLoadedFromBesideTheProgram)
{
    // The wrapper adds the DLL extension to the bare name.
    EXPECT_EQ(LibraryFileName("WNASPI32"), "WNASPI32.DLL");
    const LibraryHandle library = LoadLibraryByName("WNASPI32");
    ASSERT_NE(library, nullptr);
    for (const char* entry :
         {"GetASPI32SupportInfo", "SendASPI32Command", "GetASPI32Buffer", "FreeASPI32Buffer"})
        EXPECT_NE(GetLibrarySymbol(library, entry), nullptr) << entry;
    EXPECT_EQ(GetLibrarySymbol(library, "NoSuchEntry"), nullptr);

    wchar_t loaded[MAX_PATH] = {};
    // The module's own file name shows where the library was loaded from, which must be the
    // executable's folder.
    ASSERT_NE(::GetModuleFileNameW(reinterpret_cast<HMODULE>(library), loaded, MAX_PATH), 0u);
    EXPECT_EQ(fs::path(loaded).parent_path(),
              fs::path(WideFromUtf8(GetExecutablePath())).parent_path());
    FreeLibraryHandle(library);
    EXPECT_EQ(LoadLibraryByName("QXNOSUCHLIBRARY"), nullptr);
}

TEST(PlatformWindowsTest, PathsOfTheRunningProgram)
{
    const std::string exe = GetExecutablePath();
    ASSERT_FALSE(exe.empty());
    EXPECT_TRUE(fs::is_regular_file(fs::path(WideFromUtf8(exe))));
    // The application name is the executable's file name without its folder or extension, as the
    // quillaxon-cli example shows.
    EXPECT_EQ(GetApplicationName(), "qx_windows_tests");
    EXPECT_EQ(ApplicationNameFromPath("C:\\Program Files\\Quillaxon\\quillaxon-cli.exe"),
              "quillaxon-cli");
    EXPECT_EQ(fs::path(WideFromUtf8(GetWorkingDirectory())), fs::current_path());
    EXPECT_EQ(kPathListSeparator, ';');
}

TEST(PlatformWindowsTest, TotalMemoryIsTheSystemFigure)
{
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    ASSERT_TRUE(::GlobalMemoryStatusEx(&status));
    EXPECT_EQ(GetTotalPhysicalMemory(), status.ullTotalPhys);
    EXPECT_GT(GetTotalPhysicalMemory(), 0u);
}

TEST(PlatformWindowsTest, TextAndLongPaths)
{
    const std::string text = "Ölmühle \xE2\x99\xAA";  // UTF-8
    EXPECT_EQ(Utf8FromWide(WideFromUtf8(text)), text);
    const std::wstring path = SystemPath("C:/out/../a/b.wav");
    // SystemPath resolves "..", turns slashes into backslashes and adds "\\?\"; UNC paths take the
    // "\\?\UNC\" form, while device paths already starting "\\.\" are kept as they are.
    EXPECT_EQ(path, L"\\\\?\\C:\\a\\b.wav");
    EXPECT_EQ(SystemPath("\\\\server\\share\\x"), L"\\\\?\\UNC\\server\\share\\x");
    EXPECT_EQ(SystemPath("\\\\.\\PhysicalDrive1"), L"\\\\.\\PhysicalDrive1");
}

TEST(PlatformWindowsTest, EnvironmentValueReachesTheSystemCopy)
{
    SetEnvironmentValue("QX_WINDOWS_TEST", "C:\\a b;D:\\\xC3\xA9");
    wchar_t value[64] = {};
    ASSERT_GT(::GetEnvironmentVariableW(L"QX_WINDOWS_TEST", value, 64), 0u);
    EXPECT_EQ(Utf8FromWide(value), "C:\\a b;D:\\\xC3\xA9");
}

// The provider reads the system's copy of the environment; the program reads
// the list back in UTF-8 whatever the code page.
TEST(PlatformWindowsTest, TheProviderFindsTheImageListHandedLast)
{
    // The second call must replace the first list, not add to it.
    HandImageListToProvider("C:\\old.img");
    const std::string list = "C:\\disks\\one.img;D:\\\xC3\xA9t\xC3\xA9.iso";
    HandImageListToProvider(list);
    wchar_t value[64] = {};
    ASSERT_GT(::GetEnvironmentVariableW(L"WNASPI32_IMAGES", value, 64), 0u);
    EXPECT_EQ(std::wstring(value), L"C:\\disks\\one.img;D:\\\u00e9t\u00e9.iso");
    // The C runtime's copy and the system's copy must agree, and the list read back is the UTF-8
    // one handed in.
    EXPECT_EQ(std::wstring(_wgetenv(L"WNASPI32_IMAGES")), std::wstring(value));
    EXPECT_EQ(ImageListForProvider(), list);
}

}  // namespace
