/*
 * For one volume, PlanPrograms turns each program file into a ProgramJob whose regions point at
 * WAV jobs in the plan, and records a program that could not be read in plan.unreadable under an
 * .sfz path. VolumeFiles indexes the plan's WAV jobs from firstJob on, stereo ones by sample pair
 * and mono ones by sample. It appends a mono job when a program uses a sample that has no mono
 * file of its own. PlanKeygroup walks a keygroup's zones and joins a zone with its partner into
 * one stereo region when the pair has a stereo file; otherwise the zone gets a mono region.
 * VolumeFiles keeps references to the volume, folder, ids, names and plan, so it must not outlive
 * them.
 */
#include "batch/ProgramPlan.h"

#include <set>

namespace batch {

using akai::FindFile;
using akai::IsOwnPair;
using akai::KeygroupFacts;
using akai::Trimmed;
using akai::ZoneFacts;

namespace {

std::string ZoneName(const KeygroupFacts& keygroup, const ZoneFacts& zone)
{
    return "keygroup " + std::to_string(keygroup.number) + ", zone " + std::to_string(zone.number);
}

// The volume's WAV jobs by what they hold: a stereo file by its pair, a mono
// one by its sample.
class VolumeFiles {
public:
    // Only jobs at firstJob and later are indexed: two channels with two samples goes under the
    // pair (samples[0], samples[1]), one sample under that sample, and anything else is left out.
    // When two jobs share a key, the later one wins.
    VolumeFiles(int partition, const VolumeNode& volume, const std::string& folder, size_t firstJob,
                const std::map<int, int>& ids, FolderNames& names, ExportPlan& plan)
        : m_partition(partition),
          m_volume(volume),
          m_folder(folder),
          m_ids(ids),
          m_names(names),
          m_plan(plan)
    {
        for (size_t j = firstJob; j < plan.jobs.size(); ++j) {
            const ExportJob& job = plan.jobs[j];
            if (job.channels == 2 && job.samples.size() == 2)
                m_stereo[{job.samples[0], job.samples[1]}] = j;
            else if (job.samples.size() == 1)
                m_mono[job.samples[0]] = j;
        }
    }

    // The stereo file of the pair, if the plan writes one.
    std::optional<size_t> Stereo(const std::pair<int, int>& pair) const
    {
        const auto found = m_stereo.find(pair);
        return found != m_stereo.end() ? std::optional<size_t>(found->second) : std::nullopt;
    }

    // The sample's mono file, added to the plan when it has none: a half
    // that the plan writes only within its pair.
    size_t Mono(const FileNode& file)
    {
        // The result is an index into plan.jobs. A new job is appended, so its index is the new
        // size less one, and it is remembered so a second zone of the same sample reuses it. Its
        // bytes are added to plan.diskBytes. m_ids.at throws when ids lacks the sample.
        const auto found = m_mono.find(file.index);
        if (found != m_mono.end())
            return found->second;
        ExportJob job;
        job.partition = m_partition;
        job.volume = m_volume.index;
        job.file = file.index;
        job.samples = {file.index};
        job.sampleIds = {m_ids.at(file.index)};
        job.sampleNames = {Trimmed(file.name)};
        job.locations = {file.location};
        job.diskBytes = static_cast<uint32_t>(file.size);
        job.folder = m_folder;
        job.fileName = m_names.Claim(file.name, ".wav");
        job.forProgramsOnly = true;
        m_plan.diskBytes += job.diskBytes;
        m_plan.jobs.push_back(std::move(job));
        m_mono[file.index] = m_plan.jobs.size() - 1;
        return m_plan.jobs.size() - 1;
    }

private:
    int m_partition;
    const VolumeNode& m_volume;
    const std::string& m_folder;
    const std::map<int, int>& m_ids;
    FolderNames& m_names;
    ExportPlan& m_plan;
    std::map<std::pair<int, int>, size_t> m_stereo;
    std::map<int, size_t> m_mono;
};

// Another zone of the keygroup, not yet used, that plays the other half of
// the pair over the same velocities as zone `from`.
std::optional<size_t> PartnerZone(const KeygroupFacts& keygroup, size_t from, int partner,
                                  const std::set<size_t>& used)
{
    // Returns the first match in zone order. It needs the same low and high velocity, and skips
    // zone from and any zone already placed.
    const ZoneFacts& zone = keygroup.zones[from];
    for (size_t z = 0; z < keygroup.zones.size(); ++z) {
        const ZoneFacts& other = keygroup.zones[z];
        if (z != from && used.count(z) == 0 && other.sample && *other.sample == partner &&
            other.lowVelocity == zone.lowVelocity && other.highVelocity == zone.highVelocity)
            return z;
    }
    return std::nullopt;
}

void PlanKeygroup(const VolumeNode& volume, size_t k, bool mono, VolumeFiles& files,
                  ProgramJob& job)
{
    const KeygroupFacts& keygroup = job.program.keygroups[k];
    // Zones already placed in a region, partners included, so a partner is not mapped again or
    // reported on its own.
    std::set<size_t> used;
    for (size_t z = 0; z < keygroup.zones.size(); ++z) {
        if (used.count(z) != 0)
            continue;
        const ZoneFacts& zone = keygroup.zones[z];
        const FileNode* sample = zone.sample ? FindFile(volume, *zone.sample) : nullptr;
        if (sample == nullptr) {
            job.unmapped.push_back(ZoneName(keygroup, zone) + " names \"" + zone.sampleName +
                                   "\", which this volume does not hold");
            continue;
        }
        if (!sample->header) {
            job.unmapped.push_back(ZoneName(keygroup, zone) + ": the header of \"" +
                                   zone.sampleName + "\" cannot be read");
            continue;
        }
        used.insert(z);
        ProgramRegion region;
        region.keygroup = k;
        region.zone = z;
        region.header = *sample->header;
        std::optional<size_t> stereo;
        // A stereo region needs a plan that is not mono, a pair the volume owns (IsOwnPair), and a
        // stereo job for that pair. Failing any of these, the zone takes a mono file.
        if (!mono && IsOwnPair(volume, *sample))
            stereo = files.Stereo(*sample->pair);
        // For the pair (12, 13), sample 13 is not left, so the partner sought is a zone that plays
        // 12.
        const bool isLeft = sample->pair && sample->pair->first == sample->index;
        const std::optional<size_t> partner =
            stereo ? PartnerZone(keygroup, z, isLeft ? sample->pair->second : sample->pair->first,
                                 used)
                   : std::nullopt;
        // Both zones are already marked used here, so the continue below drops the pair as a
        // whole.
        if (stereo && partner) {
            used.insert(*partner);
            const FileNode* left = FindFile(volume, sample->pair->first);
            if (!left->header) {
                job.unmapped.push_back(ZoneName(keygroup, keygroup.zones[*partner]) +
                                       ": the header of \"" + Trimmed(left->name) +
                                       "\" cannot be read");
                continue;
            }
            // The region always names the left zone in zone and the right one in rightZone, and it
            // takes the left sample's header. For example, with z = 3 playing the right half and
            // partner 1, zone is 1 and rightZone is 3.
            region.zone = isLeft ? z : *partner;
            region.rightZone = isLeft ? *partner : z;
            region.header = *left->header;
            region.job = *stereo;
        } else {
            region.job = files.Mono(*sample);
        }
        job.regions.push_back(region);
    }
}

}  // namespace

void PlanPrograms(const PartitionNode& partition, const VolumeNode& volume,
                  const std::string& folder, bool mono, size_t firstJob,
                  const std::map<int, int>& ids, FolderNames& names, ExportPlan& plan)
{
    VolumeFiles files(partition.index, volume, folder, firstJob, ids, names, plan);
    for (const FileNode& file : volume.files) {
        if (file.isSample)
            continue;
        // Counts every non-sample file, unreadable ones included.
        ++plan.programFiles;
        if (!file.program) {
            const std::string reason =
                file.programFailure.empty() ? "program not read" : "program " + file.programFailure;
            // An empty safe name becomes "unnamed". This path is not claimed through names.
            const std::string name = SafeName(file.name);
            plan.unreadable.push_back(
                {folder + "/" + (name.empty() ? "unnamed" : name) + ".sfz", reason,
                 FailedFile::Place{partition.index, volume.index, file.index}});
            continue;
        }
        ProgramJob job;
        job.partition = partition.index;
        job.volume = volume.index;
        job.file = file.index;
        job.folder = folder;
        // Claimed from the same FolderNames as the WAV files, so an .sfz name is unique within the
        // folder as Claim decides.
        job.fileName = names.Claim(file.name, ".sfz");
        job.partitionName = partition.name;
        job.volumeName = Trimmed(volume.name);
        job.program = *file.program;
        // Regions are appended in keygroup order, then in zone order.
        for (size_t k = 0; k < job.program.keygroups.size(); ++k)
            PlanKeygroup(volume, k, mono, files, job);
        plan.programs.push_back(std::move(job));
    }
}

}  // namespace batch
