// quillaxon-windows-picture IMAGE [SAMPLE]: opens IMAGE in the window as a
// person does with "Open image...", selects the sample named SAMPLE (by
// default the first sample of the first volume) and shows the window at its
// first-run size for a minute, or until it is closed. No sound is played:
// previews go to a recording output. The person's own settings are neither
// read nor changed.
#include "win/NativeWindows.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/ProviderImages.h"
#include "platform/TextWindows.h"
#include "presenter/SoundPreview.h"
#include "sound/RecordingOutput.h"
#include "sound/SoundLibrary.h"
#include "win/BrowserWindow.h"

namespace {

constexpr UINT kShowMilliseconds = 60000;
constexpr UINT_PTR kCloseTimer = 0x7158;
constexpr wchar_t kPictureSettings[] = L"Software\\Quillaxon\\windows-picture";

// The row whose text starts with the name, or the first sample row.
int SampleRow(HWND list, const std::wstring& name)
{
    const int rows = static_cast<int>(::SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row) {
        const LRESULT length = ::SendMessageW(list, LB_GETTEXTLEN, row, 0);
        std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
        ::SendMessageW(list, LB_GETTEXT, row, reinterpret_cast<LPARAM>(text.data()));
        text.resize(wcslen(text.c_str()));
        if (name.empty() ? text.rfind(L"[P]", 0) != 0 : text.rfind(name, 0) == 0)
            return row;
    }
    return -1;
}

// A click on a row of the files list: it becomes the one selection, and the
// window hears of the change as from a person.
void ClickFileRow(HWND window, int row)
{
    HWND list = ::GetDlgItem(window, IDC_FILES);
    ::SendMessageW(list, LB_SETSEL, FALSE, -1);
    ::SendMessageW(list, LB_SETSEL, TRUE, row);
    ::SendMessageW(list, LB_SETCARETINDEX, row, FALSE);
    ::SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDC_FILES, LBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(list));
}

}  // namespace

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*show*/)
{
    int count = 0;
    LPWSTR* words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (words == nullptr || count < 2 || count > 3) {
        ::MessageBoxW(nullptr, L"Usage: quillaxon-windows-picture IMAGE [SAMPLE]",
                      L"quillaxon-windows-picture", MB_OK);
        return 2;
    }
    const std::string image = Utf8FromWide(words[1]);
    const std::wstring sample = count == 3 ? words[2] : L"";
    ::LocalFree(words);

    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS};
    ::InitCommonControlsEx(&controls);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kPictureSettings);
    HandImageListToProvider("");
    UseSoundOutput(std::make_unique<RecordingOutput>());
    if (!FSOUND_Init(44100, 32, FSOUND_INIT_GLOBALFOCUS))
        return 1;

    int status = 1;
    {
        CSoundPreview preview;
        CBrowserWindow window(preview, {}, kPictureSettings);
        HWND dialog = window.Create();
        if (dialog != nullptr && window.OpenImages({image})) {
            const int row = SampleRow(window.Item(IDC_FILES), sample);
            if (row >= 0) {
                ClickFileRow(dialog, row);
                status = 0;
            }
        }
        if (dialog != nullptr) {
            window.QuitWhenClosed();
            ::ShowWindow(dialog, SW_SHOWNORMAL);
            // An id of its own: the window's playhead has a timer too.
            ::SetTimer(dialog, kCloseTimer, kShowMilliseconds, nullptr);
            MSG message;
            while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
                if (message.message == WM_TIMER && message.hwnd == dialog &&
                    message.wParam == kCloseTimer) {
                    ::DestroyWindow(dialog);
                    continue;
                }
                // The window's own keys first, as quillaxon.exe offers them.
                if (!window.TranslateShortcut(message) && !::IsDialogMessageW(dialog, &message)) {
                    ::TranslateMessage(&message);
                    ::DispatchMessageW(&message);
                }
            }
        }
    }
    ::RegDeleteTreeW(HKEY_CURRENT_USER, kPictureSettings);
    return status;
}
