#include <windows.h>

#include <cstdlib>

#include "platform/ProviderImages.h"
#include "platform/TextWindows.h"

namespace {

const wchar_t kWideImageListVariable[] = L"WNASPI32_IMAGES";

}  // namespace

void HandImageListToProvider(const std::string& list)
{
    // The provider reads the system's copy of the environment; the C
    // library's copy (getenv) is kept equal to it.
    const std::wstring wide = WideFromUtf8(list);
    _wputenv_s(kWideImageListVariable, wide.c_str());
    ::SetEnvironmentVariableW(kWideImageListVariable, wide.c_str());
}

std::string ImageListForProvider()
{
    return EnvironmentValue(kWideImageListVariable);
}
