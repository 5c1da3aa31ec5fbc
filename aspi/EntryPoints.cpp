// The four entry points of the provider (libwnaspi32.so, WNASPI32.DLL). The
// devices are found once: the image files named in WNASPI32_IMAGES first,
// then the SCSI devices of the running kernel. On Linux that happens when the
// library is loaded; on Windows at the first call, since the loader lock
// held while a DLL is loaded makes device enumeration unsafe there.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "aspi/AspiProvider.h"
#include "platform/PathList.h"
#ifdef _WIN32
#include "platform/TextWindows.h"
#endif
#include "scsi/AspiRecords.h"

#ifdef _WIN32
#define ASPI_EXPORT extern "C" __declspec(dllexport)
#else
#define ASPI_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

std::unique_ptr<aspi::CAspiProvider> FindDevices()
{
    auto table = std::make_unique<aspi::CDeviceTable>();
#ifdef _WIN32
    // The system's copy of the environment, in UTF-8 like every path here.
    table->AddImages(SplitPathList(EnvironmentValue(L"WNASPI32_IMAGES").c_str()));
    table->AddPassThroughDevices();
#else
    table->AddImages(SplitPathList(std::getenv("WNASPI32_IMAGES")));
    table->AddKernelDevices("/");
#endif
    return std::make_unique<aspi::CAspiProvider>(std::move(table));
}

#ifdef _WIN32
// Built at the first call (a thread-safe static), torn down when unloaded.
aspi::CAspiProvider& Provider()
{
    static const std::unique_ptr<aspi::CAspiProvider> provider = FindDevices();
    return *provider;
}
#else
// Built by the loader when the library is loaded, torn down when unloaded.
const std::unique_ptr<aspi::CAspiProvider> g_provider = FindDevices();

aspi::CAspiProvider& Provider()
{
    return *g_provider;
}
#endif

}  // namespace

ASPI_EXPORT uint32_t GetASPI32SupportInfo()
{
    return Provider().SupportInfo();
}

ASPI_EXPORT uint32_t SendASPI32Command(void* request)
{
    return Provider().Send(request);
}

ASPI_EXPORT int GetASPI32Buffer(ASPI32BUFF* buffer)
{
    return Provider().LendBuffer(buffer);
}

ASPI_EXPORT int FreeASPI32Buffer(ASPI32BUFF* buffer)
{
    return Provider().TakeBackBuffer(buffer);
}
