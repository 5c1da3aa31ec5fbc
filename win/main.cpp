// The program on Windows: the window over the presenter, its previews
// through the sound layer's waveOut output.
#include "win/NativeWindows.h"

#include <string>
#include <vector>

#include "log/Log.h"
#include "platform/Paths.h"
#include "platform/ProviderImages.h"
#include "platform/TextWindows.h"
#include "presenter/ProviderImageList.h"
#include "presenter/SoundPreview.h"
#include "sound/SoundLibrary.h"
#include "win/BrowserWindow.h"

namespace {

constexpr int kMixRate = 44100;
constexpr int kSoundChannels = 32;
constexpr int kSoundBufferMilliseconds = 200;

void ShowAlert(const std::string& caption, const std::string& text)
{
    ::MessageBoxW(nullptr, WideFromUtf8(text).c_str(), WideFromUtf8(caption).c_str(),
                  MB_OK | MB_ICONWARNING | MB_TASKMODAL);
}

// The arguments after the program's name, in UTF-8.
std::vector<std::string> Arguments()
{
    std::vector<std::string> arguments;
    int count = 0;
    LPWSTR* words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (words == nullptr)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(Utf8FromWide(words[i]));
    ::LocalFree(words);
    return arguments;
}

}  // namespace

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/, int show)
{
    // Every argument names a disk image; together they replace any image
    // list already in the environment.
    const std::vector<std::string> images = Arguments();
    if (!images.empty())
        HandImageListToProvider(ImageListOf(images));

    SetAlertPresenter(ShowAlert);
    LogInit("%s", GetApplicationName().c_str());
    Log("%s", std::string(70, '=').c_str());
    std::string systemInfo;
    GetSystemInfoText(systemInfo);
    Log("%s", systemInfo.c_str());

    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&controls);
    // Dragging files out of the window goes through OLE.
    const HRESULT ole = ::OleInitialize(nullptr);

    if (!FSOUND_Init(kMixRate, kSoundChannels, FSOUND_INIT_GLOBALFOCUS)) {
        LogAlert("\nCannot initialize sound system:\nMixrate: %d\nChannels :%d\nFlags: %d",
                 kMixRate, kSoundChannels, static_cast<int>(FSOUND_INIT_GLOBALFOCUS));
        // No window: the provider is never bound and no device is scanned.
        return 1;
    }
    FSOUND_SetBufferSize(kSoundBufferMilliseconds);

    int status = 0;
    {
        CSoundPreview preview;
        CBrowserWindow window(preview, SplitPathList(ImageListForProvider().c_str()));
        HWND dialog = window.Create();
        if (dialog == nullptr) {
            LogAlert("The window cannot be made: %s",
                     ReasonOfSystemError(::GetLastError()).c_str());
            status = 1;
        } else {
            window.QuitWhenClosed();
            ::ShowWindow(dialog, show);
            if (!images.empty())
                window.OpenFirstImage();
            MSG message;
            while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
                if (!window.TranslateShortcut(message) && !::IsDialogMessageW(dialog, &message)) {
                    ::TranslateMessage(&message);
                    ::DispatchMessageW(&message);
                }
            }
        }
    }
    if (SUCCEEDED(ole))
        ::OleUninitialize();
    return status;
}
