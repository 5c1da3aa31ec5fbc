// The export command: every planned file written through the disk model's
// WAV export, failures reported with the export going on, and a summary.
#pragma once

#include <csignal>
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
    // Samples that were tried and are in no file, and directories that
    // could not be read.
    int failures = 0;
    uint64_t bytes = 0;  // bytes of those files
    // The signal that stopped the export (0: it ran to the end), and the
    // samples it did not come to.
    int stoppedBy = 0;
    int notReached = 0;

    // Adds another source's figures.
    ExportSummary& operator+=(const ExportSummary& other);
};

// Where output goes: lines about each file (when wanted), failures, the bar.
struct ExportOutput {
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    bool fileLines = true;
    // Started by the caller with the whole run's totals; none draws nothing.
    Progress* progress = nullptr;
    // Set to a signal's number to stop: the file being written is dropped
    // and no other is begun.
    const volatile std::sig_atomic_t* stop = nullptr;
    // WAV files without the sampler chunk (root note and loops).
    bool plain = false;
};

// Writes the plan's files below outDir (which exists). The disk is the one
// the plan was made from, with its partition table read. Temporary files
// that an earlier run left in a folder written to are removed first.
ExportSummary RunExport(CAkaiDisk& disk, const ExportPlan& plan, const std::string& outDir,
                        bool force, ExportOutput& output);

// "Exported 7 of 7 samples as 6 files, 1.2 MB, in 0.35 s; 0 failures", and
// when a signal stopped the export "; stopped by SIGINT, 3 samples not
// reached".
std::string SummaryLine(const ExportSummary& summary, double seconds);

}  // namespace cli
