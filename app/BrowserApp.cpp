#include "app/BrowserApp.h"

#include <memory>
#include <string>

#include "app/BrowserDlg.h"
#include "app/BuildStamp.h"
#include "log/Log.h"
#include "platform/Paths.h"
#include "sound/SoundLibrary.h"

namespace {

constexpr int kMixRate = 44100;
constexpr int kSoundChannels = 32;
constexpr int kSoundBufferMilliseconds = 200;

}  // namespace

bool CBrowserApp::InitInstance(bool openFirstImage)
{
    LogInit("%s, last build on %s", GetApplicationName().c_str(), BuildStamp().c_str());
    Log("%s", std::string(70, '=').c_str());

    // Written as it is: a "%" in a path must not be taken for a conversion.
    std::string systemInfo;
    GetSystemInfoText(systemInfo);
    Log("%s", systemInfo.c_str());

    if (!FSOUND_Init(kMixRate, kSoundChannels, FSOUND_INIT_GLOBALFOCUS)) {
        LogAlert("\nCannot initialize sound system:\nMixrate: %d\nChannels :%d\nFlags: %d",
                 kMixRate, kSoundChannels, static_cast<int>(FSOUND_INIT_GLOBALFOCUS));
        // No window: ASPI is never bound and no device is scanned.
        return false;
    }
    FSOUND_SetBufferSize(kSoundBufferMilliseconds);

    // Closing by the Close button, Ctrl+Q, Alt+F4 or the system menu ends here;
    // destroying the window frees the disk object and the ASPI library.
    auto window = std::make_unique<CBrowserDlg>();
    if (openFirstImage)
        window->OpenFirstImageWhenShown();
    window->exec();
    window.reset();

    // The sound library stays open until the process ends.
    return false;
}
