/*
 * Turns a disk tree into an export plan: one job per mono sample or stereo pair, with file names
 * unique within each folder, plus program jobs when asked. PlanExport walks partitions and
 * volumes, picks the chosen ones and calls PlanVolume for each, while sample numbers and disk byte
 * totals add up in the plan across volumes. KeepFiles narrows a finished plan to chosen files of
 * one volume, renumbering samples and job indices, and LeaveOutPrograms removes the program parts.
 */
#include "batch/ExportPlan.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "batch/ProgramPlan.h"
#include "batch/SafeNames.h"
#include "disk/AkaiLayout.h"

namespace batch {

using akai::FindFile;
using akai::IsOwnPair;
using akai::Trimmed;

namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    // The lengths are compared first, so equal never reads past b. The unsigned char cast keeps
    // tolower defined for bytes above 127.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

void AddSample(ExportJob& job, const FileNode& file, const std::map<int, int>& ids)
{
    job.samples.push_back(file.index);
    job.sampleIds.push_back(ids.at(file.index));
    job.sampleNames.push_back(Trimmed(file.name));
    job.locations.push_back(file.location);
    job.diskBytes += static_cast<uint32_t>(file.size);
}

void PlanVolume(const PartitionNode& partition, const VolumeNode& volume, const std::string& folder,
                const ExportChoice& choice, ExportPlan& plan)
{
    const bool mono = choice.mono;
    const size_t firstJob = plan.jobs.size();
    FolderNames names;
    // The plan's number of every sample of the volume.
    std::map<int, int> ids;
    // Numbers are given out in file order before any job is made, continuing plan.samples from
    // earlier volumes: after 10 earlier samples, a volume's first and second samples get 10 and
    // 11.
    for (const FileNode& file : volume.files) {
        if (file.isSample)
            ids[file.index] = plan.samples++;
    }
    // Halves written within a pair, and the pairs written so far.
    std::set<int> inPairs;
    std::set<std::pair<int, int>> pairsDone;
    // Halves are collected only for stereo output; mono leaves inPairs empty, so every sample gets
    // its own job.
    if (!mono) {
        for (const FileNode& file : volume.files) {
            if (file.isSample && IsOwnPair(volume, file)) {
                inPairs.insert(file.pair->first);
                inPairs.insert(file.pair->second);
            }
        }
    }

    for (const FileNode& file : volume.files) {
        if (!file.isSample)
            continue;
        // The size is counted for each sample before the pair checks, so a half skipped below
        // still adds its size once.
        plan.diskBytes += static_cast<uint32_t>(file.size);

        ExportJob job;
        job.partition = partition.index;
        job.volume = volume.index;
        job.folder = folder;
        if (!mono && IsOwnPair(volume, file)) {
            // The first half met writes the pair; the insert fails for the second half, which is
            // then skipped.
            if (!pairsDone.insert(*file.pair).second)
                continue;
            const FileNode& left = *FindFile(volume, file.pair->first);
            const FileNode& right = *FindFile(volume, file.pair->second);
            job.file = left.index;
            job.channels = 2;
            AddSample(job, left, ids);
            AddSample(job, right, ids);
            // The pair's file is named after the left half's name, cut to kPairNameLength.
            job.fileName = names.Claim(left.name.substr(0, akai::kPairNameLength), ".wav");
        } else {
            // Written as a half of a pair that its partner found.
            if (!mono && inPairs.count(file.index) != 0)
                continue;
            job.file = file.index;
            AddSample(job, file, ids);
            job.fileName = names.Claim(file.name, ".wav");
        }
        plan.jobs.push_back(std::move(job));
    }
    if (choice.programs)
        PlanPrograms(partition, volume, folder, mono, firstJob, ids, names, plan);
}

}  // namespace

akai::Outcome PlanExport(const DiskTree& tree, const ExportChoice& choice, ExportPlan& plan)
{
    // The plan is cleared first, so a reused plan keeps nothing from an earlier call.
    plan = ExportPlan{};
    bool partitionFound = false;
    bool volumeFound = false;
    FolderNames partitionFolders;
    for (const PartitionNode& partition : tree.partitions) {
        // Each partition claims its folder before the choice test, so its folder name stays the
        // same whether or not the others are exported.
        const std::string partitionFolder = partitionFolders.Claim(partition.name, "");
        // choice.partition is one character, compared with the whole partition name.
        if (choice.partition && partition.name != std::string(1, *choice.partition))
            continue;
        partitionFound = true;
        // An unreadable volume directory is recorded, and the loop still goes through whatever
        // volumes the partition holds.
        if (!partition.failure.empty())
            plan.unreadable.push_back(
                {partitionFolder, "volume directory unreadable: " + partition.failure});

        FolderNames volumeFolders;
        for (const VolumeNode& volume : partition.volumes) {
            // When both a name and an index are given, both must match; names are compared trimmed
            // and without regard to case.
            const bool chosen = (!choice.volume ||
                                 SameIgnoringCase(Trimmed(volume.name), Trimmed(*choice.volume))) &&
                                (!choice.volumeIndex || *choice.volumeIndex == volume.index);
            volumeFound = volumeFound || chosen;
            // Another type has no folder: it takes no name from a volume
            // that is exported.
            if (!akai::IsAcceptedVolumeType(volume.type)) {
                if (chosen)
                    plan.skipped.push_back("partition " + partition.name + ": volume " +
                                           std::to_string(volume.index + 1) + " has type " +
                                           std::to_string(volume.type) + ": skipped");
                continue;
            }
            // Claimed whether chosen or not, so a volume's folder is the one
            // a full export gives it.
            const std::string folder = partitionFolder + "/" + volumeFolders.Claim(volume.name, "");
            if (!chosen)
                continue;
            if (!volume.failure.empty()) {
                plan.unreadable.push_back({folder, "file directory unreadable: " + volume.failure});
                continue;
            }
            PlanVolume(partition, volume, folder, choice, plan);
        }
    }
    if (choice.partition && !partitionFound) {
        return akai::Outcome::Failed(
            std::string("there is no partition ") + *choice.partition + " (the disk has " +
            (tree.partitions.empty() ? std::string("none")
                                     : "a to " + tree.partitions.back().name) +
            ")");
    }
    if (choice.volumeIndex && !volumeFound) {
        return akai::Outcome::Failed("there is no volume " +
                                     std::to_string(*choice.volumeIndex + 1));
    }
    if (choice.volume && !volumeFound) {
        return akai::Outcome::Failed(
            "there is no volume named \"" + *choice.volume + "\"" +
            (choice.partition ? std::string(" in partition ") + *choice.partition : ""));
    }
    return akai::Outcome::Done();
}

ExportPlan KeepFiles(const ExportPlan& plan, int partition, int volume,
                     const std::vector<int>& files)
{
    const std::set<int> wanted(files.begin(), files.end());
    const auto inVolume = [partition, volume](const auto& job) {
        return job.partition == partition && job.volume == volume;
    };
    // The jobs that the given programs play.
    std::set<size_t> played;
    for (const ProgramJob& program : plan.programs) {
        if (!inVolume(program) || wanted.count(program.file) == 0)
            continue;
        for (const ProgramRegion& region : program.regions)
            played.insert(region.job);
    }
    ExportPlan kept;
    std::map<int, int> ids;         // the plan's sample numbers to the new ones
    std::map<size_t, size_t> jobs;  // the plan's job indices to the new ones
    for (size_t j = 0; j < plan.jobs.size(); ++j) {
        const ExportJob& job = plan.jobs[j];
        // A job counts as given when any of its samples was asked for, unless it exists only for
        // programs; such a job stays when a kept program plays it.
        const bool given = !job.forProgramsOnly &&
                           std::any_of(job.samples.begin(), job.samples.end(),
                                       [&wanted](int file) { return wanted.count(file) != 0; });
        if (!inVolume(job) || (!given && played.count(j) == 0))
            continue;
        ExportJob copy = job;
        for (int& id : copy.sampleIds) {
            // Sample numbers are renumbered densely in order of first use: plan numbers 5, 9, 5
            // become 0, 1, 0.
            const auto [entry, added] = ids.emplace(id, kept.samples);
            if (added)
                ++kept.samples;
            id = entry->second;
        }
        kept.diskBytes += copy.diskBytes;
        jobs[j] = kept.jobs.size();
        kept.jobs.push_back(std::move(copy));
    }
    for (const ProgramJob& program : plan.programs) {
        if (!inVolume(program) || wanted.count(program.file) == 0)
            continue;
        ProgramJob copy = program;
        for (ProgramRegion& region : copy.regions)
            region.job = jobs.at(region.job);
        kept.programs.push_back(std::move(copy));
        ++kept.programFiles;
    }
    for (const FailedFile& failed : plan.unreadable) {
        if (failed.program && failed.program->partition == partition &&
            failed.program->volume == volume && wanted.count(failed.program->file) != 0) {
            kept.unreadable.push_back(failed);
            // An unreadable program still counts in programFiles, as the programs kept do.
            ++kept.programFiles;
        }
    }
    return kept;
}

ExportPlan LeaveOutPrograms(ExportPlan plan)
{
    plan.programs.clear();
    plan.programFiles = 0;
    // Only the unreadable entries of programs are removed; unreadable partitions and volumes stay.
    std::erase_if(plan.unreadable,
                  [](const FailedFile& failed) { return failed.program.has_value(); });
    return plan;
}

}  // namespace batch
