#include "batch/ProgramWriter.h"

#include <cerrno>
#include <cstring>

#include "batch/FilePlacement.h"
#include "platform/WriteFiles.h"
#include "sfz/SfzMapping.h"

namespace batch {

namespace {

const char* const kKeptReason = "a different file of that name exists; kept";

// Writes the whole text to path; false with the system's reason.
bool WriteText(const std::string& path, const std::string& text, std::string& failure)
{
    const int descriptor = OpenForWriting(path);
    if (descriptor < 0) {
        failure = std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < text.size()) {
        const long long count =
            WriteToDescriptor(descriptor, text.data() + done, text.size() - done);
        if (count <= 0) {
            failure = count < 0 ? std::strerror(errno) : "nothing could be written";
            CloseDescriptor(descriptor);
            return false;
        }
        done += static_cast<size_t>(count);
    }
    if (!CloseDescriptor(descriptor)) {
        failure = std::strerror(errno);
        return false;
    }
    return true;
}

// Puts the text in place as the job's file; bytes receives its size.
Placement Place(const ProgramJob& job, const std::string& text, const std::string& outDir,
                bool force, uint64_t& bytes, std::string& failure)
{
    if (!MakeFoldersBelow(outDir, job.folder, failure))
        return Placement::Failed;
    PendingFile file(outDir + "/" + job.folder, failure);
    if (file.Path().empty() || !WriteText(file.Path(), text, failure))
        return Placement::Failed;
    return file.Publish(outDir + "/" + job.folder + "/" + job.fileName, force, bytes, failure);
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
    instrument.leftOut = job.unmapped;
    for (size_t k = 0; k < job.program.keygroups.size(); ++k) {
        const akai::KeygroupFacts& keygroup = job.program.keygroups[k];
        std::optional<sfz::Group> group = sfz::GroupOf(job.program, keygroup);
        if (!group) {
            instrument.leftOut.push_back("keygroup " + std::to_string(keygroup.number) +
                                         ": its keys lie outside the program's");
            continue;
        }
        for (const ProgramRegion& region : job.regions) {
            if (region.keygroup != k)
                continue;
            const akai::ZoneFacts& zone = keygroup.zones[region.zone];
            if (region.job >= plan.jobs.size())
                continue;
            const ExportJob& file = plan.jobs[region.job];
            if (region.job >= written.size() || !written[region.job]) {
                instrument.leftOut.push_back("keygroup " + std::to_string(keygroup.number) +
                                             ", zone " + std::to_string(zone.number) + ": " +
                                             file.fileName + " was not written");
                continue;
            }
            const std::optional<int> otherPan =
                region.rightZone ? std::optional<int>(keygroup.zones[*region.rightZone].pan)
                                 : std::nullopt;
            group->regions.push_back(
                sfz::RegionOf(job.program, keygroup, zone, region.header, file.fileName, otherPan));
        }
        instrument.groups.push_back(std::move(*group));
    }
    return instrument;
}

void WritePrograms(const ExportPlan& plan, const std::vector<bool>& written,
                   const std::string& outDir, const ExportOptions& options,
                   ExportObserver& observer, ExportSummary& summary)
{
    summary.programs += plan.programFiles;
    for (const ProgramJob& job : plan.programs) {
        const sfz::Instrument instrument = InstrumentOf(job, plan, written, options.diskName);
        for (const std::string& leftOut : instrument.leftOut) {
            const std::string note = "program " + job.program.name + ": " + leftOut;
            summary.leftOut.push_back(note);
            observer.Notice(note);
        }
        const std::string shown = job.folder + "/" + job.fileName;
        std::string failure;
        uint64_t bytes = 0;
        const Placement placement =
            Place(job, sfz::InstrumentText(instrument), outDir, options.force, bytes, failure);
        if (placement == Placement::Kept)
            failure = kKeptReason;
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
