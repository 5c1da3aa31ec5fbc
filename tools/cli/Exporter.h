// The export command: every planned file written through the disk model's
// WAV export, failures reported with the export going on, and a summary.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/cli/ExportPlan.h"
#include "tools/cli/Progress.h"

class CAkaiDisk;

namespace cli {

struct ExportSummary {
    int samples = 0;         // samples asked for
    int samplesWritten = 0;  // samples now in a file of this run
    int files = 0;           // files written, replaced or found unchanged
    int unchanged = 0;
    int failures = 0;    // files not written, and unreadable directories
    uint64_t bytes = 0;  // bytes of those files
};

// Where output goes: lines about each file (when wanted), failures, the bar.
struct ExportOutput {
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    bool fileLines = true;
    Progress* progress = nullptr;
    // WAV files without the sampler chunk (root note and loops).
    bool plain = false;
};

// Writes the plan's files below outDir (which exists). The disk is the one
// the plan was made from.
ExportSummary RunExport(CAkaiDisk& disk, const ExportPlan& plan, const std::string& outDir,
                        bool force, ExportOutput& output);

// "Exported 7 of 7 samples as 6 files (1.2 MB) in 0.35 s; 0 failures".
std::string SummaryLine(const ExportSummary& summary, double seconds);

}  // namespace cli
