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

// The window's summary, a line each: the samples exported and their size,
// the programs written as SFZ files (when any were asked for), the WAV files
// written, unchanged and failed, when cancelled the samples not reached, and
// each zone a program's SFZ file leaves out.
std::vector<std::string> SummaryLines(const ExportSummary& summary);

// The window's message line after an export into folder: "Exported 3 of 4
// samples into "/x"; 1 failed", with "; cancelled" when it was.
std::string SummaryMessage(const ExportSummary& summary, const std::string& folder);

}  // namespace batch
