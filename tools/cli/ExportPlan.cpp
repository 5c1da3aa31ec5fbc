/*
 * Builds an ExportPlan from a DiskTree. PlanExport walks the partitions and their volumes, applies
 * the partition and volume filters, and records directories that could not be read. PlanVolume
 * turns each sample into a job; unless mono is set, the two halves of a stereo pair become a
 * single two-channel job. Folder and file names are claimed from FolderNames kept per disk, per
 * partition and per volume. plan.samples and plan.diskBytes count every sample file, including
 * halves folded into a pair and samples left without a job.
 */
#include "tools/cli/ExportPlan.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "tools/cli/SafeNames.h"

namespace cli {

namespace {

// The characters of a name a stereo pair's halves share.
constexpr size_t kPairNameLength = 10;

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

const FileNode* FindFile(const VolumeNode& volume, int index)
{
    for (const FileNode& file : volume.files) {
        if (file.index == index)
            return &file;
    }
    return nullptr;
}

void AddSample(ExportJob& job, const FileNode& file)
{
    job.samples.push_back(file.index);
    job.sampleNames.push_back(Trimmed(file.name));
    job.diskBytes += static_cast<uint32_t>(file.size);
}

void PlanVolume(const PartitionNode& partition, const VolumeNode& volume, const std::string& folder,
                bool mono, ExportPlan& plan)
{
    // File names are claimed per volume, so each volume folder has its own set.
    FolderNames names;
    // Halves already written within a pair, and the pairs written so far.
    std::set<int> inPairs;
    std::set<std::pair<int, int>> pairsDone;
    // Only needed when pairs are joined; in mono every sample is written on its own.
    if (!mono) {
        for (const FileNode& file : volume.files) {
            if (file.pair) {
                inPairs.insert(file.pair->first);
                inPairs.insert(file.pair->second);
            }
        }
    }

    for (const FileNode& file : volume.files) {
        if (!file.isSample)
            continue;
        // Counted before any of the skips below, so both halves of a pair count as two samples.
        ++plan.samples;
        plan.diskBytes += static_cast<uint32_t>(file.size);

        ExportJob job;
        job.partition = partition.index;
        job.volume = volume.index;
        job.folder = folder;
        if (!mono && file.pair) {
            // The job is made at whichever half comes first; when the other half arrives, the pair
            // is already in the set and is skipped.
            if (!pairsDone.insert(*file.pair).second)
                continue;
            const FileNode* left = FindFile(volume, file.pair->first);
            const FileNode* right = FindFile(volume, file.pair->second);
            // If a pair names an index with no file in this volume, there is no job, although the
            // sample was counted above.
            if (left == nullptr || right == nullptr)
                continue;
            job.file = left->index;
            job.channels = 2;
            AddSample(job, *left);
            AddSample(job, *right);
            // The file is named from the first kPairNameLength characters of the left name, which
            // both halves share.
            job.fileName = names.Claim(left->name.substr(0, kPairNameLength), ".wav");
        } else {
            // Written as a half of a pair that its partner found.
            if (!mono && inPairs.count(file.index) != 0)
                continue;
            job.file = file.index;
            AddSample(job, file);
            job.fileName = names.Claim(file.name, ".wav");
        }
        plan.jobs.push_back(std::move(job));
    }
}

}  // namespace

bool PlanExport(const DiskTree& tree, const ExportChoice& choice, ExportPlan& plan,
                std::string& message)
{
    // Reset first, so a plan object can be reused.
    plan = ExportPlan{};
    bool partitionFound = false;
    bool volumeFound = false;
    FolderNames partitionFolders;
    for (const PartitionNode& partition : tree.partitions) {
        // The name is claimed before the filter is applied, so a partition's folder name does not
        // change with the filter chosen.
        const std::string partitionFolder = partitionFolders.Claim(partition.name, "");
        if (choice.partition && partition.name != std::string(1, *choice.partition))
            continue;
        partitionFound = true;
        if (!partition.failure.empty())
            plan.unreadable.push_back(partitionFolder +
                                      ": volume directory unreadable: " + partition.failure);

        FolderNames volumeFolders;
        for (const VolumeNode& volume : partition.volumes) {
            // Claimed before filtering for the same reason: a volume's folder is the same whether
            // it was chosen by name or not.
            const std::string folder = partitionFolder + "/" + volumeFolders.Claim(volume.name, "");
            if (choice.volume && !SameIgnoringCase(Trimmed(volume.name), Trimmed(*choice.volume)))
                continue;
            volumeFound = true;
            if (!volume.failure.empty()) {
                plan.unreadable.push_back(folder +
                                          ": file directory unreadable: " + volume.failure);
                // An unreadable volume adds a line to unreadable and gets no jobs.
                continue;
            }
            PlanVolume(partition, volume, folder, choice.mono, plan);
        }
    }
    // Asking for partition q on a disk whose last partition is c gives "there is no partition q
    // (the disk has a to c)".
    if (choice.partition && !partitionFound) {
        message = std::string("there is no partition ") + *choice.partition + " (the disk has " +
                  (tree.partitions.empty() ? std::string("none")
                                           : "a to " + tree.partitions.back().name) +
                  ")";
        return false;
    }
    if (choice.volume && !volumeFound) {
        message = "there is no volume named \"" + *choice.volume + "\"" +
                  (choice.partition ? std::string(" in partition ") + *choice.partition : "");
        return false;
    }
    return true;
}

}  // namespace cli
