#include "tools/cli/ExportReport.h"

#include "platform/StopSignals.h"
#include "tools/cli/DeviceReport.h"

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
    m_progress.Advance(samples, diskBytes);
    switch (placement) {
    case batch::Placement::Written:
    case batch::Placement::Replaced:
    case batch::Placement::Unchanged: {
        if (!m_fileLines)
            return;
        const char* what = placement == batch::Placement::Unchanged  ? "unchanged"
                           : placement == batch::Placement::Replaced ? "replaced"
                                                                     : "wrote";
        m_progress.Line(m_out,
                        std::string(what) + " " + shown + (job.channels == 2 ? "  (stereo)" : ""));
        return;
    }
    case batch::Placement::Kept:
        Failure(shown + ": not written: " + failure + " (--force replaces it)");
        return;
    case batch::Placement::Failed:
        Failure(shown + ": not written: " + failure);
        return;
    }
}

void TerminalReport::ProgramFinished(const std::string& shown, batch::Placement placement,
                                     const std::string& failure)
{
    switch (placement) {
    case batch::Placement::Written:
    case batch::Placement::Replaced:
    case batch::Placement::Unchanged: {
        if (!m_fileLines)
            return;
        const char* what = placement == batch::Placement::Unchanged  ? "unchanged"
                           : placement == batch::Placement::Replaced ? "replaced"
                                                                     : "wrote";
        m_progress.Line(m_out, std::string(what) + " " + shown);
        return;
    }
    case batch::Placement::Kept:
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

std::string SummaryLine(const batch::ExportSummary& summary, double seconds)
{
    char time[32];
    std::snprintf(time, sizeof time, "%.2f s", seconds);
    std::string line = "Exported " + std::to_string(summary.samplesWritten) + " of " +
                       std::to_string(summary.samples) + " samples as " +
                       std::to_string(summary.files) + (summary.files == 1 ? " file" : " files");
    if (summary.unchanged != 0)
        line += " (" + std::to_string(summary.unchanged) + " unchanged)";
    if (summary.programs != 0)
        line += " and " + std::to_string(summary.programsWritten) + " of " +
                std::to_string(summary.programs) +
                (summary.programs == 1 ? " program" : " programs");
    line += ", " + HumanSize(summary.bytes) + ", in " + time + "; " +
            std::to_string(summary.failures) + (summary.failures == 1 ? " failure" : " failures");
    if (summary.stoppedBy != 0)
        line += "; stopped by " + StopSignalName(summary.stoppedBy) + ", " +
                std::to_string(summary.notReached) +
                (summary.notReached == 1 ? " sample" : " samples") + " not reached";
    return line;
}

}  // namespace cli
