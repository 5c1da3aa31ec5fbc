// What the presenter tells the window to show and what it asks of the
// person. The Qt dialog implements it; the presenter's tests record it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "presenter/BrowserModel.h"
#include "presenter/ExportTexts.h"
#include "presenter/KeyMap.h"
#include "presenter/PreviewPort.h"

// How an export running off the window's thread comes along; called on the
// export's thread.
class ExportProgress {
public:
    virtual ~ExportProgress() = default;
    // The plan is made: this many files of this many disk bytes.
    virtual void Start(int files, uint64_t bytes) = 0;
    // A file is begun: its path below the export folder.
    virtual void BeginFile(const std::string& shown) = 0;
    virtual void FileDone(uint64_t diskBytes) = 0;
};

// The export's work, for the view to run on a thread of its own while it
// shows the progress; stop is set when the person cancels.
using ExportWork = std::function<void(ExportProgress& progress, const std::atomic<int>& stop)>;

// What an export came to: the summary's lines, each failure with its reason,
// and the folder it went into (in the file system's encoding).
struct ExportReport {
    std::vector<std::string> lines;
    std::vector<std::string> failures;
    std::string folder;
};

// Save sample's answer: the path (in the file system's encoding), and
// whether the file keeps the sample's root note and loops in a sampler
// chunk, as Export writes them, or is a plain WAV file.
struct SaveAnswer {
    std::string path;
    bool withLoops = true;
};

class BrowserView {
public:
    virtual ~BrowserView() = default;

    // The Device drop-down's entries; the first (the prompt) becomes current.
    virtual void ShowDevices(const std::vector<DeviceListEntry>& entries) = 0;
    virtual void SelectDevice(int entry) = 0;
    // A list's rows as shown (ASCII but for names from the disk), and its
    // current row (-1 for none).
    virtual void ShowRows(BrowserList list, const std::vector<std::string>& rows) = 0;
    // The files list's rows, each naming the file it shows, which is what
    // selections of that list carry; SelectRow of the files list names a
    // file too (one not shown selects none).
    virtual void ShowFileRows(const std::vector<std::string>& rows,
                              const std::vector<int>& files) = 0;
    virtual void SelectRow(BrowserList list, int row) = 0;
    // The filter field above the files list, set without it telling.
    virtual void ShowFileFilter(const std::string& text) = 0;
    // The message line, its detail (for its tooltip; empty for none) and the
    // Akai type.
    virtual void ShowTexts(const std::string& message, const std::string& detail,
                           const std::string& akaiType) = 0;
    // The waveform strip: the sample's frames (none clears it), then the
    // loop marks, as frame positions.
    virtual void ShowWaveform(const WaveformSource& source) = 0;
    virtual void ShowLoopMarks(std::vector<uint32_t> marks) = 0;
    // Where the waveform strip is, the key map of the program shown; one
    // without boxes gives the place back to the strip.
    virtual void ShowKeyMap(const KeyMap& /*map*/) {}

    // Save sample's file name, proposed as given; nothing when cancelled.
    virtual std::optional<SaveAnswer> AskSavePath(const std::string& proposal) = 0;
    // Whether the file at path, which exists, may be replaced.
    virtual bool AskReplace(const std::string& path) = 0;
    // What to export and whether to replace files; nothing when cancelled.
    virtual std::optional<ExportAnswer> AskExport(const ExportChoices& choices) = 0;
    // The folder to export into; nothing when cancelled.
    virtual std::optional<std::string> AskExportFolder() = 0;
    // Runs the work behind a progress dialog and returns when it has ended.
    virtual void RunExport(const ExportWork& work) = 0;
    virtual void ShowExportSummary(const ExportReport& report) = 0;
    // A folder of this run for dragged files; empty, with the reason in
    // failure, when there is none.
    virtual std::string DragFolder(std::string& failure) = 0;
    // Images were opened: the view keeps them among the recent ones.
    virtual void RememberImages(const std::vector<std::string>& paths) = 0;

    // The system menu's commands.
    virtual void ShowAbout() = 0;
    virtual void Minimize() = 0;
    virtual void Close() = 0;
};
