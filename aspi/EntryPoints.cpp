// The four entry points of libwnaspi32.so. The devices are found once, when
// the library is loaded: the image files named in WNASPI32_IMAGES first, then
// the SCSI devices of the running kernel.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "aspi/AspiProvider.h"
#include "scsi/AspiRecords.h"

#define ASPI_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

std::unique_ptr<aspi::CAspiProvider> FindDevices()
{
    auto table = std::make_unique<aspi::CDeviceTable>();
    table->AddImages(aspi::SplitImageList(std::getenv("WNASPI32_IMAGES")));
    table->AddKernelDevices("/");
    return std::make_unique<aspi::CAspiProvider>(std::move(table));
}

// Built by the loader when the library is loaded, torn down when unloaded.
const std::unique_ptr<aspi::CAspiProvider> g_provider = FindDevices();

}  // namespace

ASPI_EXPORT uint32_t GetASPI32SupportInfo()
{
    return g_provider->SupportInfo();
}

ASPI_EXPORT uint32_t SendASPI32Command(void* request)
{
    return g_provider->Send(request);
}

ASPI_EXPORT int GetASPI32Buffer(ASPI32BUFF* buffer)
{
    return g_provider->LendBuffer(buffer);
}

ASPI_EXPORT int FreeASPI32Buffer(ASPI32BUFF* buffer)
{
    return g_provider->TakeBackBuffer(buffer);
}
