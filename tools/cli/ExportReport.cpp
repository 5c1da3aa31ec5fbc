/*
 * Passes the export's callbacks on to the terminal. Every line goes through Progress::Line so that
 * it does not tear the bar. Files written, replaced or unchanged get a line on out only when
 * m_fileLines is set. Kept or failed files always give a line on err, prefixed with the program
 * name. Notice uses the same path as a failure.
 */
#include "tools/cli/ExportReport.h"

namespace cli {

TerminalReport::TerminalReport(Progress& progress, std::FILE* out, std::FILE* err, bool fileLines)
    : m_progress(progress), m_out(out), m_err(err), m_fileLines(fileLines)
{
}

void TerminalReport::Notice(const std::string& text)
{
    Failure(text);
}

void TerminalReport::BeginFile(const batch::ExportJob& /*job*/, const std::string& shown)
{
    m_progress.Begin(shown);
}

void TerminalReport::FileFinished(const batch::ExportJob& job, const std::string& shown,
                                  batch::Placement placement, const std::string& failure,
                                  int samples, uint64_t diskBytes)
{
    // The bar advances for every file that finishes, whether it was written or failed.
    m_progress.Advance(samples, diskBytes);
    Finished(shown + (job.channels == 2 ? "  (stereo)" : ""), shown, placement, failure);
}

void TerminalReport::ProgramFinished(const std::string& shown, batch::Placement placement,
                                     const std::string& failure)
{
    Finished(shown, shown, placement, failure);
}

void TerminalReport::Finished(const std::string& described, const std::string& shown,
                              batch::Placement placement, const std::string& failure)
{
    switch (placement) {
    case batch::Placement::Written:
    case batch::Placement::Replaced:
    case batch::Placement::Unchanged: {
        // With file lines switched off, successes are silent and only failures show.
        if (!m_fileLines)
            return;
        const char* what = placement == batch::Placement::Unchanged  ? "unchanged"
                           : placement == batch::Placement::Replaced ? "replaced"
                                                                     : "wrote";
        m_progress.Line(m_out, std::string(what) + " " + described);
        return;
    }
    case batch::Placement::Kept:
        // Kept means an existing file was left in place, so the line suggests --force.
        Failure(shown + ": not written: " + failure + " (--force replaces it)");
        return;
    case batch::Placement::Failed:
        Failure(shown + ": not written: " + failure);
        return;
    }
}

void TerminalReport::Failure(const std::string& text)
{
    m_progress.Line(m_err, "quillaxon-cli: " + text);
}

}  // namespace cli
