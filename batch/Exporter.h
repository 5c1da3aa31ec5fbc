// Writing an export plan's files from the sample files read a piece at a time, with
// failures counted and the export going on. What happens is told to an
// observer, and a flag the caller sets stops it, so a terminal program and a
// window drive the same code.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "batch/ExportPlan.h"
#include "batch/FilePlacement.h"

class CAkaiDisk;

namespace batch {

struct ExportSummary {
    int samples = 0;         // samples asked for
    int samplesWritten = 0;  // samples now in a file of this run
    int files = 0;           // WAV files written, replaced or found unchanged
    int unchanged = 0;
    // Samples that were tried and are in no file, and directories that
    // could not be read.
    int failures = 0;
    uint64_t bytes = 0;  // bytes of those files and of the SFZ files
    // The stop flag's value when it stopped the export (0: it ran to the
    // end), and the samples it did not come to.
    int stoppedBy = 0;
    int notReached = 0;
    // Each file that was not written, each unreadable directory, and each
    // temporary file that could not be removed, with its reason, in the
    // order met.
    std::vector<FailedFile> failed = {};
    // Programs asked for (each an SFZ file), and those now in a file; one
    // not written counts among the failures.
    int programs = 0;
    int programsWritten = 0;
    // Zones of the programs written that their SFZ files leave out, each
    // "program <name>: <zone and why>".
    std::vector<std::string> leftOut = {};

    // Adds another source's figures.
    ExportSummary& operator+=(const ExportSummary& other);
};

// Told what the export does, on the thread that runs it. Every call has an
// empty default, so an observer takes only what it shows.
class ExportObserver {
public:
    virtual ~ExportObserver() = default;
    // Something the plan could not include (a skipped volume type, an
    // unreadable directory), or a temporary file that could not be removed.
    virtual void Notice(const std::string& /*text*/) {}
    // A file is begun: shown is its path below the output folder.
    virtual void BeginFile(const ExportJob& /*job*/, const std::string& /*shown*/) {}
    // A file is done with: samples and diskBytes are what it adds to the
    // samples and the disk bytes done (a sample two files hold counts once).
    // failure is set for Kept and Failed. Not called for a file given up
    // because the export was stopped.
    virtual void FileFinished(const ExportJob& /*job*/, const std::string& /*shown*/,
                              Placement /*placement*/, const std::string& /*failure*/,
                              int /*samples*/, uint64_t /*diskBytes*/)
    {
    }
    // A program's SFZ file is done with, as a file above; its left-out zones
    // came as notices before it.
    virtual void ProgramFinished(const std::string& /*shown*/, Placement /*placement*/,
                                 const std::string& /*failure*/)
    {
    }
};

struct ExportOptions {
    bool force = false;  // replace a different file of the same name
    bool plain = false;  // WAV files without the sampler chunk
    // The disk's name in each SFZ file's opening comment.
    std::string diskName = {};
    // Set to a non-zero value to stop: the file being written is dropped
    // (its temporary file removed) and no other is begun. A lock-free
    // atomic, so a signal handler may set it.
    const std::atomic<int>* stop = nullptr;
    ExportObserver* observer = nullptr;
    // The output folder already held open by the caller, which made it below
    // a folder of its own (a source's folder below OUTDIR, say): the export
    // writes there even when its path is taken by a link meanwhile. When
    // null, outDir is opened by its path, once, as the user named it.
    FolderHandle outFolder = nullptr;
};

// Writes the plan's files below outDir (which exists), then its programs.
// The disk is the opened device the plan was made from: each sample file is
// read from where the plan says it lies, its header once, and the disk
// model's lists and cursors are left as they are. Each folder below outDir is
// made and held open from outDir down until the export ends, and its files
// are made in the folder so held. Temporary files that an earlier run left in
// a folder written to are removed first.
ExportSummary RunExport(CAkaiDisk& disk, const ExportPlan& plan, const std::string& outDir,
                        const ExportOptions& options);

}  // namespace batch
