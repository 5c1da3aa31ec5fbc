// Preparation of the test programs that browse the sample image: the image is
// the one device, and alerts show as message boxes the tests can dismiss.
#include <cstdlib>

#include "app/AlertBox.h"
#include "log/Log.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/SampleImages.h"

void PrepareTestProcess(const std::filesystem::path& folder)
{
    setenv("WNASPI32_IMAGES", WriteSampleImage(folder).c_str(), 1);
    LogInit("%s", "sample tests");
    InstallAlertBox();
}
