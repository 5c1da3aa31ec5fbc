/*
 * Builds the words shown after an export from one ExportSummary: a line for the command line, and
 * a list of lines and a short message for the window. The window's texts take their planned and
 * finished counts from WindowExport. Counted supplies a number with its singular or plural noun.
 */
#include "batch/SummaryText.h"

#include <cstdio>

#include "disk/SizeText.h"
#include "platform/StopSignals.h"

namespace batch {

namespace {

std::string Counted(int count, const char* one, const char* several)
{
    // Only exactly 1 takes the singular: Counted(1, "file", "files") gives "1 file", and a count
    // of 0 gives "0 files".
    return std::to_string(count) + " " + (count == 1 ? one : several);
}

// "Exported 3 of 4 samples": how far the command line's summary begins.
std::string ExportedSamples(const ExportSummary& summary)
{
    return "Exported " + std::to_string(summary.samplesWritten) + " of " +
           std::to_string(summary.samples) + " samples";
}

}  // namespace

std::string SummaryLine(const ExportSummary& summary, double seconds)
{
    char time[32];
    // Two decimals, so 0.349 seconds shows as "0.35 s".
    std::snprintf(time, sizeof time, "%.2f s", seconds);
    std::string line = ExportedSamples(summary) + " as " + Counted(summary.files, "file", "files");
    // Unchanged files are among the files counted; the note appears only when there were some.
    if (summary.unchanged != 0)
        line += " (" + std::to_string(summary.unchanged) + " unchanged)";
    // The program part appears only when programs were planned.
    if (summary.programs != 0)
        line += " and " + std::to_string(summary.programsWritten) + " of " +
                Counted(summary.programs, "program", "programs");
    line += ", " + akai::SizeText(summary.bytes) + ", in " + time + "; " +
            Counted(summary.failures, "failure", "failures");
    if (summary.stoppedBy != 0)
        line += "; stopped by " + StopSignalName(summary.stoppedBy) + ", " +
                Counted(summary.notReached, "sample", "samples") + " not reached";
    return line;
}

std::vector<std::string> SummaryLines(const ExportSummary& summary, const WindowExport& files)
{
    // Samples are files set against the window's planned count; files written leaves out the
    // unchanged ones, so 6 files with 1 unchanged show 5 written.
    std::vector<std::string> lines = {
        "Samples exported: " + std::to_string(summary.files) + " of " +
            std::to_string(files.planned) + ", " + akai::SizeText(summary.bytes),
        "Files written: " + std::to_string(summary.files - summary.unchanged),
        "Files unchanged: " + std::to_string(summary.unchanged),
        "Failed: " + std::to_string(summary.failures),
    };
    // Programs come after the WAV files they play; a zone an SFZ file leaves
    // out is named, since the instrument plays without it.
    if (summary.programs != 0)
        lines.insert(lines.begin() + 1,
                     "Programs written: " + std::to_string(summary.programsWritten) + " of " +
                         std::to_string(summary.programs));
    for (const std::string& zone : summary.leftOut)
        lines.push_back("Left out: " + zone);
    // Samples not reached are the planned ones the export never came to: 10 planned and 7 finished
    // give 3.
    if (summary.stoppedBy != 0)
        lines.push_back("Cancelled: " + std::to_string(files.planned - files.finished) +
                        " samples not reached");
    if (!files.skipped.empty()) {
        lines.push_back("Volumes skipped: " + std::to_string(files.skipped.size()));
        for (const std::string& volume : files.skipped)
            lines.push_back("  " + volume);
    }
    return lines;
}

std::string SummaryMessage(const ExportSummary& summary, const WindowExport& files,
                           const std::string& folder)
{
    // Uses the same files-of-planned counts as SummaryLines, not samplesWritten, so both window
    // texts agree.
    return "Exported " + std::to_string(summary.files) + " of " + std::to_string(files.planned) +
           " samples into \"" + folder + "\"; " + std::to_string(summary.failures) + " failed" +
           (summary.stoppedBy != 0 ? "; cancelled" : "");
}

}  // namespace batch
