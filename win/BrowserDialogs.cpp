/*
 * Runs the export's four modal dialogs: choosing what to export, following the export while it
 * runs, its summary, and About. Each dialog comes from an in-memory template built from a list of
 * items. Each dialog's context reaches its procedure through DialogBoxIndirectParamW's parameter,
 * is kept in DWLP_USER from WM_INITDIALOG on, and every procedure first offers the posted
 * kCallHook message to the shared hook. The progress dialog starts the export on its own thread,
 * which reports through ProgressRelay: it updates ProgressFigures under their mutex and posts
 * kProgressChanged, so the dialog's thread redraws from a locked copy; kWorkEnded joins the thread
 * and ends the dialog.
 */
#include "win/BrowserDialogs.h"

#include "win/NativeWindows.h"

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "res/DialogTemplates.h"
#include "win/DialogMemory.h"
#include "win/ShownText.h"

namespace {

// Posted to a dialog from its WM_INITDIALOG, so the hook sees it fully up.
constexpr UINT kCallHook = WM_APP + 1;
// Posted by the export's thread: the figures changed, and the work ended.
constexpr UINT kProgressChanged = WM_APP + 2;
constexpr UINT kWorkEnded = WM_APP + 3;

constexpr DWORD kModalStyle = DS_MODALFRAME | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// What every dialog here shares: the hook.
struct DialogContext {
    // Points at the caller's hook, which must outlive the dialog; a null pointer or an empty
    // function means no hook is called.
    const DialogHook* hook = nullptr;
};

// Stores the context and asks for the hook; true when the message was
// WM_INITDIALOG. Every other message finds the context again.
template <typename Context>
Context* ContextOf(HWND dialog, UINT message, LPARAM lParam)
{
    // Messages that arrive before WM_INITDIALOG read back 0 from DWLP_USER and so get a null
    // context, which CallHook tolerates and the switches' default case never touches.
    if (message == WM_INITDIALOG) {
        ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        ::PostMessageW(dialog, kCallHook, 0, 0);
    }
    // At WM_INITDIALOG lParam is the pointer RunDialog passed, so this gives back the Run
    // function's own context object, which stays on its stack while the dialog runs.
    return reinterpret_cast<Context*>(::GetWindowLongPtrW(dialog, DWLP_USER));
}

// True for kCallHook whether or not a hook ran, so the procedure answers that message itself and
// never reaches its switch with it.
bool CallHook(HWND dialog, UINT message, const DialogContext* context)
{
    if (message != kCallHook)
        return false;
    if (context != nullptr && context->hook != nullptr && *context->hook)
        (*context->hook)(dialog);
    return true;
}

// Builds the template as 16-bit words, which live until the blocking modal call returns; the
// result is the value given to EndDialog, or -1 when the dialog could not be made.
INT_PTR RunDialog(HWND owner, const DialogFrame& frame, const std::vector<DialogItem>& items,
                  DLGPROC procedure, DialogContext& context)
{
    const std::vector<uint16_t> words = BuildDialogTemplate(frame, items);
    return ::DialogBoxIndirectParamW(::GetModuleHandleW(nullptr),
                                     reinterpret_cast<LPCDLGTEMPLATEW>(words.data()), owner,
                                     procedure, reinterpret_cast<LPARAM>(&context));
}

// Starts from the browser template's frame with the modal style and replaces its caption and size,
// in dialog units; the items come separately.
DialogFrame SmallFrame(const wchar_t* caption, int width, int height)
{
    DialogFrame frame = FrameOfDialog(BrowserDialogTemplate(), kModalStyle);
    frame.caption = caption;
    frame.width = width;
    frame.height = height;
    return frame;
}

// Controls here take wide text, so the shown string is converted first.
void SetText(HWND dialog, int id, const std::string& text)
{
    ::SetDlgItemTextW(dialog, id, WideFromShown(text).c_str());
}

// --- What to export -------------------------------------------------------

struct ChoiceContext : DialogContext {
    const ExportChoices* choices = nullptr;
    // Filled in only when OK ends the dialog, and RunExportChoice hands it back only then.
    ExportAnswer answer;
};

// Parallel to kScopes: index i pairs a radio button with its scope, and both procedures rely on
// the two orders matching. The first and last IDs also bound CheckRadioButton's range.
constexpr int kScopeIds[] = {IDC_SCOPE_SELECTION, IDC_SCOPE_VOLUME, IDC_SCOPE_PARTITION,
                             IDC_SCOPE_DISK};
constexpr ExportScope kScopes[] = {ExportScope::Selection, ExportScope::Volume,
                                   ExportScope::Partition, ExportScope::Disk};

INT_PTR CALLBACK ChoiceProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* context = ContextOf<ChoiceContext>(dialog, message, lParam);
    if (CallHook(dialog, message, context))
        return TRUE;
    switch (message) {
    case WM_INITDIALOG: {
        const ExportChoices& choices = *context->choices;
        const std::string* texts[] = {&choices.selection, &choices.volume, &choices.partition,
                                      &choices.disk};
        // The whole disk can always be chosen; the other three scopes depend on the choices.
        const bool possible[] = {choices.selectionPossible, choices.volumePossible,
                                 choices.partitionPossible, true};
        for (int i = 0; i < 4; ++i) {
            SetText(dialog, kScopeIds[i], *texts[i]);
            ::EnableWindow(::GetDlgItem(dialog, kScopeIds[i]), possible[i]);
            // When proposed matches no scope no button starts checked, and OK then leaves
            // answer.scope as ExportAnswer starts it.
            if (kScopes[i] == choices.proposed)
                ::CheckRadioButton(dialog, IDC_SCOPE_SELECTION, IDC_SCOPE_DISK, kScopeIds[i]);
        }
        ::CheckDlgButton(dialog, IDC_PROGRAMS, BST_CHECKED);
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            for (int i = 0; i < 4; ++i) {
                if (::IsDlgButtonChecked(dialog, kScopeIds[i]) == BST_CHECKED)
                    context->answer.scope = kScopes[i];
            }
            context->answer.replace = ::IsDlgButtonChecked(dialog, IDC_REPLACE) == BST_CHECKED;
            context->answer.programs = ::IsDlgButtonChecked(dialog, IDC_PROGRAMS) == BST_CHECKED;
            ::EndDialog(dialog, IDOK);
        } else if (LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(dialog, IDCANCEL);
        }
        // Every WM_COMMAND is answered as handled, including ones this switch ignores.
        return TRUE;
    default:
        return FALSE;
    }
}

// --- The export under way --------------------------------------------------

// The figures the export's thread reports, read by the dialog's thread.
struct ProgressFigures {
    // Guards every field below; both threads take it, and neither holds it while calling into a
    // window.
    std::mutex lock;
    // Set by Start; ShowFigures starts its clock the first time it sees this, so the elapsed time
    // is measured from the first redraw after Start.
    bool started = false;
    int files = 0;
    // Files begun so far, shown with files as the current file's number out of the whole.
    int begun = 0;
    uint64_t total = 0;
    // Sum of the bytes reported by FileDone, set against total from Start for the bar, byte count
    // and time left.
    uint64_t done = 0;
    std::string current;
};

struct ProgressContext : DialogContext {
    const ExportWork* work = nullptr;
    const std::function<void(const std::string&, HWND)>* fileHook = nullptr;
    // Handed to the work; Cancel stores 1 in it, and the dialog then waits for the work to return.
    std::atomic<int> stop{0};
    ProgressFigures figures;
    // Started at WM_INITDIALOG and joined on kWorkEnded or, when the dialog ended otherwise, by
    // RunExportProgress.
    std::thread thread;
    std::chrono::steady_clock::time_point clock;
    // clock and timing are touched only by the dialog's thread, inside ShowFigures.
    bool timing = false;
    // Set once the thread is joined, so a Cancel that arrives afterwards no longer changes the
    // button.
    bool ended = false;
};

// Lives on the export's thread. Each call updates the figures under the lock, lets it go, then
// posts kProgressChanged; posting does not wait for the dialog, so the export is never held up by
// redraws.
class ProgressRelay : public ExportProgress {
public:
    ProgressRelay(HWND dialog, ProgressContext& context) : m_dialog(dialog), m_context(context) {}

    void Start(int files, uint64_t bytes) override
    {
        {
            std::lock_guard<std::mutex> hold(m_context.figures.lock);
            m_context.figures.started = true;
            m_context.figures.files = files;
            m_context.figures.total = bytes;
        }
        ::PostMessageW(m_dialog, kProgressChanged, 0, 0);
    }

    void BeginFile(const std::string& shown) override
    {
        {
            std::lock_guard<std::mutex> hold(m_context.figures.lock);
            m_context.figures.current = shown;
            ++m_context.figures.begun;
        }
        ::PostMessageW(m_dialog, kProgressChanged, 0, 0);
        // The file hook runs on the export's thread, not the dialog's, and is given the dialog's
        // handle.
        if (m_context.fileHook != nullptr && *m_context.fileHook)
            (*m_context.fileHook)(shown, m_dialog);
    }

    void FileDone(uint64_t diskBytes) override
    {
        {
            std::lock_guard<std::mutex> hold(m_context.figures.lock);
            m_context.figures.done += diskBytes;
        }
        ::PostMessageW(m_dialog, kProgressChanged, 0, 0);
    }

private:
    HWND m_dialog;
    ProgressContext& m_context;
};

// Copies the figures under the lock and sets the controls only after letting it go. The bar takes
// ProgressShare scaled by 1000, matching the range of 0 to 1000 set at WM_INITDIALOG.
void ShowFigures(HWND dialog, ProgressContext& context)
{
    ProgressFigures& figures = context.figures;
    std::string file;
    uint64_t done = 0;
    uint64_t total = 0;
    {
        std::lock_guard<std::mutex> hold(figures.lock);
        if (figures.started && !context.timing) {
            context.timing = true;
            context.clock = std::chrono::steady_clock::now();
        }
        if (figures.begun > 0)
            file = ProgressFileText(figures.current, figures.begun, figures.files);
        done = figures.done;
        total = figures.total;
    }
    // Until a file has begun, the label keeps the template's text, "Reading the disk...".
    if (!file.empty())
        SetText(dialog, IDC_PROGRESS_FILE, file);
    ::SendDlgItemMessageW(dialog, IDC_PROGRESS_BAR, PBM_SETPOS,
                          static_cast<WPARAM>(ProgressShare(done, total) * 1000), 0);
    SetText(dialog, IDC_PROGRESS_BYTES, ProgressBytesText(done, total));
    const double seconds =
        context.timing
            ? std::chrono::duration<double>(std::chrono::steady_clock::now() - context.clock)
                  .count()
            : 0;
    // Until the clock runs, both done and the elapsed seconds go to TimeLeftText as 0.
    SetText(dialog, IDC_PROGRESS_TIME, TimeLeftText(context.timing ? done : 0, total, seconds));
}

INT_PTR CALLBACK ProgressProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* context = ContextOf<ProgressContext>(dialog, message, lParam);
    if (CallHook(dialog, message, context))
        return TRUE;
    switch (message) {
    case WM_INITDIALOG:
        ::SendDlgItemMessageW(dialog, IDC_PROGRESS_BAR, PBM_SETRANGE32, 0, 1000);
        ShowFigures(dialog, *context);
        // The export's thread has the disk object to itself while this dialog
        // waits for it.
        context->thread = std::thread([dialog, context] {
            // The relay, and the work with it, run entirely on this thread; the dialog learns of
            // the end only from the kWorkEnded posted last.
            ProgressRelay relay(dialog, *context);
            (*context->work)(relay, context->stop);
            ::PostMessageW(dialog, kWorkEnded, 0, 0);
        });
        return TRUE;
    case kProgressChanged:
        ShowFigures(dialog, *context);
        return TRUE;
    case kWorkEnded:
        // The thread's last act was posting this message, so the join waits only for it to return.
        context->thread.join();
        context->ended = true;
        ::EndDialog(dialog, IDOK);
        return TRUE;
    case WM_COMMAND:
        // Cancel and Escape ask the export to stop; the dialog stays until it
        // has, the file being written removed first.
        if (LOWORD(wParam) == IDCANCEL && !context->ended) {
            // Only a request: the button is disabled and relabelled, and the dialog ends only when
            // kWorkEnded arrives.
            context->stop.store(1);
            ::SetDlgItemTextW(dialog, IDCANCEL, L"Stopping...");
            ::EnableWindow(::GetDlgItem(dialog, IDCANCEL), FALSE);
        }
        return TRUE;
    // The close box acts as Cancel, so closing the window cannot end the dialog while the thread
    // runs.
    case WM_CLOSE:
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return TRUE;
    default:
        return FALSE;
    }
}

// --- What the export came to -----------------------------------------------

struct SummaryContext : DialogContext {
    const ExportReport* report = nullptr;
    const std::function<void()>* openFolder = nullptr;
};

INT_PTR CALLBACK SummaryProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* context = ContextOf<SummaryContext>(dialog, message, lParam);
    if (CallHook(dialog, message, context))
        return TRUE;
    switch (message) {
    case WM_INITDIALOG: {
        std::string text;
        // Lines joined with CR LF between them, none behind the last.
        for (const std::string& line : context->report->lines)
            text += (text.empty() ? "" : "\r\n") + line;
        SetText(dialog, IDC_SUMMARY_TEXT, text);
        // Hidden when nothing failed, so an empty list is not shown.
        HWND failures = ::GetDlgItem(dialog, IDC_SUMMARY_FAILURES);
        for (const std::string& failure : context->report->failures)
            ::SendMessageW(failures, LB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(WideFromShown(failure).c_str()));
        ::ShowWindow(failures, context->report->failures.empty() ? SW_HIDE : SW_SHOW);
        return TRUE;
    }
    case WM_COMMAND:
        // RunExportSummary always points openFolder at its argument; an empty function makes the
        // button do nothing.
        if (LOWORD(wParam) == IDC_OPEN_FOLDER && *context->openFolder)
            (*context->openFolder)();
        else if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            ::EndDialog(dialog, IDOK);
        return TRUE;
    default:
        return FALSE;
    }
}

// --- About ------------------------------------------------------------------

struct AboutContext : DialogContext {
    HICON icon = nullptr;
};

INT_PTR CALLBACK AboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* context = ContextOf<AboutContext>(dialog, message, lParam);
    if (CallHook(dialog, message, context))
        return TRUE;
    switch (message) {
    case WM_INITDIALOG:
        // The icon is the template's first control.
        ::SendDlgItemMessageW(dialog, kUnnamedItemBase, STM_SETICON,
                              reinterpret_cast<WPARAM>(context->icon), 0);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            ::EndDialog(dialog, IDOK);
        return TRUE;
    default:
        return FALSE;
    }
}

// Every button is a tab stop; the height defaults to 14 dialog units, while radio and check boxes
// pass 10.
DialogItem Button(int id, const wchar_t* caption, DWORD style, int x, int y, int width,
                  int height = 14)
{
    return {id, ItemClass::Button, {}, style | WS_TABSTOP, 0, caption, x, y, width, height};
}

// SS_NOPREFIX so an ampersand in shown text, such as a file name, is drawn rather than taken as a
// mnemonic.
DialogItem Static(int id, DWORD style, int x, int y, int width, int height)
{
    return {id, ItemClass::Static, {}, style | SS_NOPREFIX, 0, L"", x, y, width, height};
}

}  // namespace

// Gives nullopt on Cancel and also when the dialog could not be made, since only IDOK returns the
// answer.
std::optional<ExportAnswer> RunExportChoice(HWND owner, const ExportChoices& choices,
                                            const DialogHook& hook)
{
    // WS_GROUP on the first radio button starts their group and the Programs box's WS_GROUP ends
    // it, so the arrow keys move among the four scopes only.
    std::vector<DialogItem> items = {
        {kUnnamedItemBase, ItemClass::Button, {}, BS_GROUPBOX, 0, L"Export", 7, 7, 226, 66},
        Button(IDC_SCOPE_SELECTION, L"", BS_AUTORADIOBUTTON | WS_GROUP, 14, 19, 212, 10),
        Button(IDC_SCOPE_VOLUME, L"", BS_AUTORADIOBUTTON, 14, 32, 212, 10),
        Button(IDC_SCOPE_PARTITION, L"", BS_AUTORADIOBUTTON, 14, 45, 212, 10),
        Button(IDC_SCOPE_DISK, L"", BS_AUTORADIOBUTTON, 14, 58, 212, 10),
        Button(IDC_PROGRAMS, L"Programs as SFZ instruments", BS_AUTOCHECKBOX | WS_GROUP, 7, 78, 226,
               10),
        Button(IDC_REPLACE, L"Replace existing files", BS_AUTOCHECKBOX | WS_GROUP, 7, 91, 226, 10),
        Button(IDOK, L"Choose folder...", BS_DEFPUSHBUTTON | WS_GROUP, 113, 109, 64),
        Button(IDCANCEL, L"Cancel", BS_PUSHBUTTON, 183, 109, 50),
    };
    ChoiceContext context;
    context.hook = &hook;
    context.choices = &choices;
    if (RunDialog(owner, SmallFrame(L"Export", 240, 130), items, ChoiceProc, context) != IDOK)
        return std::nullopt;
    return context.answer;
}

void RunExportProgress(HWND owner, const ExportWork& work, const DialogHook& hook,
                       const std::function<void(const std::string&, HWND)>& fileHook)
{
    const std::vector<DialogItem> items = {
        {IDC_PROGRESS_FILE,
         ItemClass::Static,
         {},
         SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS,
         0,
         L"Reading the disk...",
         7,
         7,
         246,
         8},
        {IDC_PROGRESS_BAR, ItemClass::Static, PROGRESS_CLASSW, 0, 0, L"", 7, 19, 246, 10},
        Static(IDC_PROGRESS_BYTES, SS_LEFT, 7, 34, 246, 8),
        Static(IDC_PROGRESS_TIME, SS_LEFT, 7, 45, 246, 8),
        Button(IDCANCEL, L"Cancel", BS_DEFPUSHBUTTON, 203, 60, 50),
    };
    ProgressContext context;
    context.hook = &hook;
    context.work = &work;
    context.fileHook = &fileHook;
    // -1 with no thread started means WM_INITDIALOG never ran: the work then runs here, on the
    // caller's thread, reporting to a sink that drops every figure.
    if (RunDialog(owner, SmallFrame(L"Exporting", 260, 81), items, ProgressProc, context) == -1 &&
        !context.thread.joinable()) {
        // No dialog could be made: the export still runs, without figures.
        struct Silent : ExportProgress {
            void Start(int, uint64_t) override {}
            void BeginFile(const std::string&) override {}
            void FileDone(uint64_t) override {}
        } silent;
        work(silent, context.stop);
    }
    // Still joinable only when the dialog returned without handling kWorkEnded; the join then
    // waits for the work to finish.
    if (context.thread.joinable())
        context.thread.join();
}

void RunExportSummary(HWND owner, const ExportReport& report, const DialogHook& hook,
                      const std::function<void()>& openFolder)
{
    const std::vector<DialogItem> items = {
        Static(IDC_SUMMARY_TEXT, SS_LEFT, 7, 7, 286, 44),
        {IDC_SUMMARY_FAILURES,
         ItemClass::ListBox,
         {},
         LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP,
         0,
         L"",
         7,
         55,
         286,
         70},
        Button(IDC_OPEN_FOLDER, L"Open folder", BS_PUSHBUTTON, 7, 131, 60),
        Button(IDOK, L"Close", BS_DEFPUSHBUTTON, 243, 131, 50),
    };
    SummaryContext context;
    context.hook = &hook;
    context.report = &report;
    context.openFolder = &openFolder;
    // The result is not looked at: every way out of the summary ends it with IDOK.
    RunDialog(owner, SmallFrame(L"Export finished", 300, 152), items, SummaryProc, context);
}

void RunAboutBox(HWND owner, HICON icon, const DialogHook& hook)
{
    const DialogTemplate& about = AboutDialogTemplate();
    AboutContext context;
    context.hook = &hook;
    context.icon = icon;
    // Unlike the other dialogs here, About takes both its frame and its items from a template of
    // its own.
    RunDialog(owner, FrameOfDialog(about, kModalStyle), ItemsOfDialog(about), AboutProc, context);
}
