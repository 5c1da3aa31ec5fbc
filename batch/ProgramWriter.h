// Writing the programs of an export plan as SFZ files, once its WAV files
// are written: a region for each zone whose WAV file is now in place.
#pragma once

#include <string>
#include <vector>

#include "batch/Exporter.h"
#include "sfz/SfzInstrument.h"

namespace batch {

// The instrument of a program job: its keygroups as groups, and a region
// for each of its regions whose job was written (written[job]). The zones it
// leaves out, the plan's and those whose file is missing, are in leftOut.
sfz::Instrument InstrumentOf(const ProgramJob& job, const ExportPlan& plan,
                             const std::vector<bool>& written, const std::string& diskName);

// Writes each program of the plan into its folder below the output folder
// the WAV files went into (held open; null with outFolderFailure when it
// could not be opened), through the same placement, and counts it in summary.
void WritePrograms(const ExportPlan& plan, const std::vector<bool>& written,
                   const FolderHandle& outFolder, const std::string& outFolderFailure,
                   const ExportOptions& options, ExportObserver& observer, ExportSummary& summary);

}  // namespace batch
