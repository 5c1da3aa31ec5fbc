// The dialogs the main window opens over itself: what to export, the export
// under way with Cancel, what the export came to, and the About box. Each is
// made from a template in memory and runs modally; the hook, when set, is
// called with the dialog once it is up, so that it can be driven by
// messages.
#pragma once

#include "win/NativeWindows.h"

#include <functional>
#include <optional>
#include <string>

#include "presenter/BrowserView.h"

using DialogHook = std::function<void(HWND dialog)>;

// The controls of the dialogs, for whoever drives them.
constexpr int IDC_SCOPE_SELECTION = 1201;
constexpr int IDC_SCOPE_VOLUME = 1202;
constexpr int IDC_SCOPE_PARTITION = 1203;
constexpr int IDC_SCOPE_DISK = 1204;
constexpr int IDC_REPLACE = 1205;
constexpr int IDC_PROGRAMS = 1206;
constexpr int IDC_PROGRESS_FILE = 1301;
constexpr int IDC_PROGRESS_BAR = 1302;
constexpr int IDC_PROGRESS_BYTES = 1303;
constexpr int IDC_PROGRESS_TIME = 1304;
constexpr int IDC_SUMMARY_TEXT = 1401;
constexpr int IDC_SUMMARY_FAILURES = 1402;
constexpr int IDC_OPEN_FOLDER = 1403;

// What to export and whether to replace files: a choice that has nothing
// behind it is disabled and the proposed one is checked. Nothing when
// cancelled.
std::optional<ExportAnswer> RunExportChoice(HWND owner, const ExportChoices& choices,
                                            const DialogHook& hook);

// Runs the work on a thread of its own behind a progress dialog and returns
// when it has ended; Cancel sets the stop flag and the dialog stays until
// the work has stopped. fileHook is called on the work's thread as each file
// is begun.
void RunExportProgress(
    HWND owner, const ExportWork& work, const DialogHook& hook,
    const std::function<void(const std::string& shown, HWND progress)>& fileHook);

// The summary's lines, the failures in a list, and Open folder.
void RunExportSummary(HWND owner, const ExportReport& report, const DialogHook& hook,
                      const std::function<void()>& openFolder);

void RunAboutBox(HWND owner, HICON icon, const DialogHook& hook);
