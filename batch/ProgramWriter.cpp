/*
 * Turns each program job of an export plan into an SFZ instrument and places its text as a file
 * below the output folder. WritePrograms drives each job in turn. InstrumentOf builds the
 * instrument from the job's keygroups and regions, keeping only zones whose WAV job is marked in
 * written. Place makes the job's folder, writes the text into a pending file through WriteText and
 * publishes it under the job's file name. Each outcome goes to the observer and into the summary.
 */
#include "batch/ProgramWriter.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "batch/FilePlacement.h"
#include "sfz/SfzMapping.h"

namespace batch {

namespace {

// Writes the whole text into the pending file, through the descriptor it
// was made with, so the text lands in the folder held open.
bool WriteText(const PendingFile& file, const std::string& text, std::string& failure)
{
    const RiffFiles& files = file.Files();
    // errno is cleared first so that a failure which leaves it untouched gets the fixed message,
    // not a stale error from an earlier call.
    errno = 0;
    RiffStream* stream = files.open(files.context, file.Path().c_str());
    if (stream == nullptr) {
        failure = errno != 0 ? std::strerror(errno) : "the file cannot be opened";
        return false;
    }
    errno = 0;
    const bool written = stream->ops->write(*stream, text.data(), text.size());
    // The stream is closed even when the write failed, so it is never left open; either step
    // failing fails the whole write.
    const bool closed = stream->ops->close(*stream);
    if (!written || !closed) {
        failure = errno != 0 ? std::strerror(errno) : "the file could not be written";
        return false;
    }
    return true;
}

// Puts the text in place as the job's file, in its folder made and opened
// below the output folder; bytes receives its size. A temporary file that
// cannot be removed afterwards is named in leftover.
Placement Place(const ProgramJob& job, const std::string& text, const FolderHandle& outFolder,
                const std::string& outFolderFailure, bool force, uint64_t& bytes,
                std::string& failure, std::optional<FailedFile>& leftover)
{
    // A null output folder means it could not be opened; every program then fails with the reason
    // recorded at that time.
    if (outFolder == nullptr) {
        failure = outFolderFailure;
        return Placement::Failed;
    }
    const FolderHandle folder = MakeFoldersBelow(outFolder, job.folder, failure);
    if (folder == nullptr)
        return Placement::Failed;
    PendingFile file(folder, failure);
    // An empty path means the pending file could not be made; failure was handed to its
    // constructor.
    if (file.Path().empty())
        return Placement::Failed;
    // Only text written in full is published under the job's file name, with force passed through.
    const Placement placement = WriteText(file, text, failure)
                                    ? file.Publish(job.fileName, force, bytes, failure)
                                    : Placement::Failed;
    // Discard runs whatever the outcome; if it fails, the returned placement stays as it is and
    // the failure is reported only through leftover.
    std::string why;
    if (!file.Discard(why))
        leftover = FailedFile{job.folder + "/" + file.Name(), "temporary file left behind: " + why};
    return placement;
}

}  // namespace

sfz::Instrument InstrumentOf(const ProgramJob& job, const ExportPlan& plan,
                             const std::vector<bool>& written, const std::string& diskName)
{
    sfz::Instrument instrument;
    instrument.program = job.program.name;
    instrument.volume = job.volumeName;
    instrument.partition = job.partitionName;
    instrument.disk = diskName;
    // The zones the plan could not map start the list, and notes from this pass are appended after
    // them.
    instrument.leftOut = job.unmapped;
    for (size_t k = 0; k < job.program.keygroups.size(); ++k) {
        const akai::KeygroupFacts& keygroup = job.program.keygroups[k];
        // A keygroup that GroupOf refuses gets a note and no group, so the instrument can have
        // fewer groups than the program has keygroups.
        std::optional<sfz::Group> group = sfz::GroupOf(job.program, keygroup);
        if (!group) {
            instrument.leftOut.push_back("keygroup " + std::to_string(keygroup.number) +
                                         ": its keys lie outside the program's");
            continue;
        }
        // Regions join their keygroup's group in the order job.regions lists them.
        for (const ProgramRegion& region : job.regions) {
            if (region.keygroup != k)
                continue;
            const akai::ZoneFacts& zone = keygroup.zones[region.zone];
            // A region whose job lies outside the plan is dropped without a note.
            if (region.job >= plan.jobs.size())
                continue;
            const ExportJob& file = plan.jobs[region.job];
            // A written vector shorter than the plan counts the missing jobs as not written.
            if (region.job >= written.size() || !written[region.job]) {
                instrument.leftOut.push_back("keygroup " + std::to_string(keygroup.number) +
                                             ", zone " + std::to_string(zone.number) + ": " +
                                             file.fileName + " was not written");
                continue;
            }
            // For a stereo region, the right zone's pan goes to RegionOf beside the left zone; a
            // mono region passes none.
            const std::optional<int> otherPan =
                region.rightZone ? std::optional<int>(keygroup.zones[*region.rightZone].pan)
                                 : std::nullopt;
            group->regions.push_back(
                sfz::RegionOf(job.program, keygroup, zone, region.header, file.fileName, otherPan));
        }
        // The group is added even when none of its regions were written, keeping one group per
        // keygroup that GroupOf accepted.
        instrument.groups.push_back(std::move(*group));
    }
    return instrument;
}

void WritePrograms(const ExportPlan& plan, const std::vector<bool>& written,
                   const FolderHandle& outFolder, const std::string& outFolderFailure,
                   const ExportOptions& options, ExportObserver& observer, ExportSummary& summary)
{
    // Every planned program file is counted up front, so programsWritten set against programs
    // shows how many got through.
    summary.programs += plan.programFiles;
    for (const ProgramJob& job : plan.programs) {
        const sfz::Instrument instrument = InstrumentOf(job, plan, written, options.diskName);
        // Each left-out zone is named with its program, both in the summary and to the observer.
        for (const std::string& leftOut : instrument.leftOut) {
            const std::string note = "program " + job.program.name + ": " + leftOut;
            summary.leftOut.push_back(note);
            observer.Notice(note);
        }
        const std::string shown = job.folder + "/" + job.fileName;
        std::string failure;
        uint64_t bytes = 0;
        std::optional<FailedFile> leftover;
        const Placement placement =
            Place(job, sfz::InstrumentText(instrument), outFolder, outFolderFailure, options.force,
                  bytes, failure, leftover);
        // A leftover temporary file is listed as failed but not counted in failures, and it is
        // reported whether or not the program itself was placed.
        if (leftover) {
            observer.Notice(Described(*leftover));
            summary.failed.push_back(*leftover);
        }
        // Kept counts as a failure, like Failed, with the failure text as its reason; any other
        // placement counts as written, with its bytes.
        if (placement == Placement::Kept || placement == Placement::Failed) {
            ++summary.failures;
            summary.failed.push_back({shown, failure});
            observer.ProgramFinished(shown, placement, failure);
            continue;
        }
        ++summary.programsWritten;
        summary.bytes += bytes;
        observer.ProgramFinished(shown, placement, failure);
    }
}

}  // namespace batch
