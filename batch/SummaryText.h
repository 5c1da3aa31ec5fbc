// What an export came to, in words: the command line's summary line, and the
// window's summary and message line. Both count from the same summary.
#pragma once

#include <string>
#include <vector>

#include "batch/Exporter.h"

namespace batch {

// "Exported 7 of 7 samples as 6 files, 1.2 MB, in 0.35 s; 0 failures", with
// "and 3 of 3 programs" after the files when there were programs, and
// when a signal stopped the export "; stopped by SIGINT, 3 samples not
// reached".
std::string SummaryLine(const ExportSummary& summary, double seconds);

// What the window knows of an export beyond the engine's summary. The
// window counts samples as its rows show them: a stereo pair, written as one
// file, is one sample.
struct WindowExport {
    int planned = 0;   // WAV files the export set out to write
    int finished = 0;  // those it came to: written, found unchanged, kept or failed
    std::vector<std::string> skipped = {};  // volumes of other types left out
};

// The window's summary, a line each: the samples exported of those planned
// and their size, the programs written as SFZ files (when any were asked
// for), the WAV files written, unchanged and failed, each zone a program's
// SFZ file leaves out, when cancelled the samples not reached, and the
// volumes of other types left out.
std::vector<std::string> SummaryLines(const ExportSummary& summary, const WindowExport& files);

// The window's message line after an export into folder: "Exported 3 of 4
// samples into "/x"; 1 failed", with "; cancelled" when it was.
std::string SummaryMessage(const ExportSummary& summary, const WindowExport& files,
                           const std::string& folder);

}  // namespace batch
