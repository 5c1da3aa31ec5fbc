// What the export command shows on the terminal: a line for each file, the
// failures, the bar, and the summary line.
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
    Progress& m_progress;
    std::FILE* m_out;
    std::FILE* m_err;
    bool m_fileLines;
};

// "Exported 7 of 7 samples as 6 files, 1.2 MB, in 0.35 s; 0 failures", with
// "and 3 of 3 programs" after the files when there were programs, and
// when a signal stopped the export "; stopped by SIGINT, 3 samples not
// reached".
std::string SummaryLine(const batch::ExportSummary& summary, double seconds);

}  // namespace cli
