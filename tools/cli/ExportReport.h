// What the export command shows on the terminal: a line for each file, the
// failures and the bar (the summary line is batch::SummaryLine).
#pragma once

#include <cstdio>
#include <string>

#include "batch/Exporter.h"
#include "tools/cli/Progress.h"

namespace cli {

class TerminalReport : public batch::ExportObserver {
public:
    // fileLines: a line on out for each file written; failures always go
    // to err.
    TerminalReport(Progress& progress, std::FILE* out, std::FILE* err, bool fileLines);

    void Notice(const std::string& text) override;
    void BeginFile(const batch::ExportJob& job, const std::string& shown) override;
    void FileFinished(const batch::ExportJob& job, const std::string& shown,
                      batch::Placement placement, const std::string& failure, int samples,
                      uint64_t diskBytes) override;
    void ProgramFinished(const std::string& shown, batch::Placement placement,
                         const std::string& failure) override;

    // A line on err that does not tear the bar.
    void Failure(const std::string& text);

private:
    // A file's line once it is done with: "wrote <described>" (unchanged,
    // replaced) on standard output, or a failure line naming shown.
    void Finished(const std::string& described, const std::string& shown,
                  batch::Placement placement, const std::string& failure);

    Progress& m_progress;
    std::FILE* m_out;
    std::FILE* m_err;
    bool m_fileLines;
};

}  // namespace cli
