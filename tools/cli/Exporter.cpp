/*
 * Runs an export plan job by job through one JobRunner. The runner keeps the disk model's cursors
 * on the current volume, makes each output folder once, checks the sample headers, writes the WAV
 * into a pending file and then publishes it under its final name. The outcome of each sample is
 * kept in a vector indexed by sample id, so a sample shared by two files counts as written once
 * either of them succeeds. Count must run after the last Run to turn those states into the
 * summary. RunExport gives the runner a bar-less Progress when the caller has none, and afterwards
 * puts the caller's pointer back.
 */
#include "tools/cli/Exporter.h"

#include <cerrno>
#include <cstring>
#include <set>
#include <vector>

#include "disk/AkaiDisk.h"
#include "disk/SampleWords.h"
#include "platform/StopSignals.h"
#include "tools/cli/DeviceReport.h"
#include "tools/cli/FilePlacement.h"

namespace cli {

namespace {

// What became of each sample of the plan.
enum class SampleState : char { Untried, Written, Failed };

// Holds references to the caller's disk, out-dir string, output and summary, so it must not
// outlive them; RunExport makes one for each plan.
class JobRunner {
public:
    // m_states gets one entry per planned sample, so every id in a job's sampleIds must be below
    // plan.samples; Mark reaches them with at(), which throws for an id outside that range.
    JobRunner(CAkaiDisk& disk, const ExportPlan& plan, const std::string& outDir, bool force,
              ExportOutput& output, ExportSummary& summary)
        : m_disk(disk),
          m_outDir(outDir),
          m_force(force),
          m_output(output),
          m_summary(summary),
          m_states(static_cast<size_t>(plan.samples), SampleState::Untried)
    {
    }

    // A null stop pointer means the export cannot be stopped; any nonzero value, the signal's
    // number, stops it.
    bool Stopped() const { return m_output.stop != nullptr && *m_output.stop != 0; }

    // Writes one job's file and books the outcome. Written, Replaced and Unchanged add to files
    // and bytes and mark the samples Written. Kept and Failed mark them Failed and print a line on
    // err.
    void Run(const ExportJob& job)
    {
        const std::string shown = job.folder + "/" + job.fileName;
        m_output.progress->Begin(shown);
        std::string failure;
        uint64_t bytes = 0;
        const Placement placement = Write(job, bytes, failure);
        // A file given up for a signal is neither written nor failed.
        if (placement == Placement::Failed && Stopped())
            return;
        // The bar moves on whether or not the write succeeded: by the job's diskBytes, and by only
        // those samples no earlier job counted. Example: ids {3,4} after a job that counted 3
        // advances by 1.
        m_output.progress->Advance(NewlyDone(job), job.diskBytes);

        switch (placement) {
        case Placement::Written:
        case Placement::Replaced:
        case Placement::Unchanged:
            ++m_summary.files;
            m_summary.bytes += bytes;
            // An unchanged file still counts as a file, and its bytes count too.
            if (placement == Placement::Unchanged)
                ++m_summary.unchanged;
            Mark(job, SampleState::Written);
            if (m_output.fileLines)
                m_output.progress->Line(m_output.out, Describe(placement, job, shown));
            return;
        case Placement::Kept:
            // Publish leaves a different existing file alone unless force is set; that counts as a
            // failure of the job's samples.
            failure = "a different file of that name exists; kept (--force replaces it)";
            break;
        case Placement::Failed:
            break;
        }
        Mark(job, SampleState::Failed);
        m_output.progress->Line(m_output.err,
                                "quillaxon-cli: " + shown + ": not written: " + failure);
    }

    // Counts the samples: a sample in two files (a "-R" that two "-L" of
    // its name pair with) is written when either file is.
    void Count(int unreadable)
    {
        // Each sample's state is counted once. Example: states {Written, Failed, Untried} with 2
        // unreadable and no stop give samplesWritten 1 and failures 1 + 2 + 1 = 4.
        int untried = 0;
        for (const SampleState state : m_states) {
            m_summary.samplesWritten += state == SampleState::Written;
            m_summary.failures += state == SampleState::Failed;
            untried += state == SampleState::Untried;
        }
        m_summary.failures += unreadable;
        // After a stop, samples not tried are reported as not reached rather than as failures.
        if (Stopped()) {
            m_summary.stoppedBy = *m_output.stop;
            m_summary.notReached = untried;
        } else {
            // Every sample is in a job; one that was not tried is lost.
            m_summary.failures += untried;
        }
    }

private:
    // The job's samples that no earlier job has counted on the bar.
    int NewlyDone(const ExportJob& job)
    {
        // insert().second is true only the first time an id is seen, so a sample shared by two
        // jobs moves the bar once.
        int count = 0;
        for (const int id : job.sampleIds)
            count += m_counted.insert(id).second ? 1 : 0;
        return count;
    }

    // Written is sticky: a later failure of another file holding the same sample does not demote
    // it, while a Failed sample becomes Written if a later file succeeds.
    void Mark(const ExportJob& job, SampleState state)
    {
        for (const int id : job.sampleIds) {
            SampleState& current = m_states.at(static_cast<size_t>(id));
            if (current != SampleState::Written)
                current = state;
        }
    }

    // The steps run in order, and the first that fails returns Failed with failure set. The volume
    // and headers are checked before the folder is made, so a job that fails there makes no
    // folder.
    Placement Write(const ExportJob& job, uint64_t& bytes, std::string& failure)
    {
        if (!EnsureVolume(job, failure) || !CheckHeaders(job, failure))
            return Placement::Failed;
        if (!EnsureFolder(job.folder, failure))
            return Placement::Failed;
        // An empty Path() is taken as failure; the reason is whatever the constructor left in
        // failure.
        PendingFile file(m_outDir + "/" + job.folder, failure);
        if (file.Path().empty())
            return Placement::Failed;
        // CheckHeaders moved the selection to each sample, so the job's own file is selected again
        // before saving.
        m_disk.m_files.Select(job.file);
        // errno is cleared so that a nonzero value after the call comes from this save.
        errno = 0;
        const auto form =
            m_output.plain ? CAkaiDisk::WaveForm::Plain : CAkaiDisk::WaveForm::WithSamplerChunk;
        if (!m_disk.SaveSampleAsWave(file.Path().c_str(), job.channels, form)) {
            // A read that failed has its sense text; a write that failed
            // leaves its reason in errno.
            const int writeError = errno;
            // A zero device status with errno set is read as a failed write and described by
            // strerror; otherwise the disk model's last failure text is used.
            failure = m_disk.m_lastStatus == 0 && writeError != 0
                          ? std::string(std::strerror(writeError))
                          : LastFailure(m_disk, "the WAV file could not be written");
            return Placement::Failed;
        }
        // Stopped while writing: the file is removed, not put in place.
        if (Stopped())
            return Placement::Failed;
        // Publish sets bytes on success; m_force decides whether a different existing file is
        // replaced or kept.
        return file.Publish(m_outDir + "/" + job.folder + "/" + job.fileName, m_force, bytes,
                            failure);
    }

    // The job's folder made, and cleared of what a run that was killed left.
    bool EnsureFolder(const std::string& folder, std::string& failure)
    {
        // m_folders records the folders already made and cleared, so stale temporaries are removed
        // only on a folder's first use in the run.
        if (m_folders.count(folder) != 0)
            return true;
        if (!MakeFoldersBelow(m_outDir, folder, failure))
            return false;
        RemoveStaleTemporaries(m_outDir + "/" + folder);
        m_folders.insert(folder);
        return true;
    }

    // The disk model's cursors on the job's volume, its directory read.
    bool EnsureVolume(const ExportJob& job, std::string& failure)
    {
        // Consecutive jobs on the same volume skip re-reading its directory. A failed entry leaves
        // m_entered false, so the next job tries again even on the same volume.
        if (m_entered && m_partition == job.partition && m_volume == job.volume)
            return true;
        m_entered = EnterVolume(m_disk, job.partition, job.volume, failure);
        m_partition = job.partition;
        m_volume = job.volume;
        if (!m_entered)
            failure = "cannot read the volume again: " + failure;
        return m_entered;
    }

    // Each sample of the job has a readable header, and the left (or only)
    // one has sample words behind it, so a failure names its cause rather
    // than only the file. A right half without words is a silent channel.
    bool CheckHeaders(const ExportJob& job, std::string& failure)
    {
        // samples and sampleNames run in parallel; index 0 is the left (or only) sample.
        for (size_t i = 0; i < job.samples.size(); ++i) {
            const std::string& name = job.sampleNames[i];
            SampleHeader header{};
            if (!m_disk.m_files.Select(job.samples[i]) || !m_disk.ReadSampleHeader(&header)) {
                failure = "cannot read the header of \"" + name +
                          "\": " + LastFailure(m_disk, "not a sample");
                return false;
            }
            // Only the first sample must have words; later ones need only a readable header.
            if (i > 0)
                continue;
            if (akai::SampleWordsOf(m_disk.m_files, header).count == 0) {
                failure = "\"" + name + "\" holds no sample data";
                return false;
            }
        }
        return true;
    }

    // Written and any other placement passed here read "wrote".
    static std::string Describe(Placement placement, const ExportJob& job, const std::string& shown)
    {
        const char* what = placement == Placement::Unchanged  ? "unchanged"
                           : placement == Placement::Replaced ? "replaced"
                                                              : "wrote";
        return std::string(what) + " " + shown + (job.channels == 2 ? "  (stereo)" : "");
    }

    CAkaiDisk& m_disk;
    const std::string& m_outDir;
    bool m_force;
    ExportOutput& m_output;
    ExportSummary& m_summary;
    // Indexed by sample id, across all jobs.
    std::vector<SampleState> m_states;
    std::set<std::string> m_folders;
    // Ids already counted on the progress bar.
    std::set<int> m_counted;
    // With m_entered false, the -1 partition and volume never match, so the first job always
    // enters its volume.
    bool m_entered = false;
    int m_partition = -1;
    int m_volume = -1;
};

}  // namespace

// Counts add up; stoppedBy keeps the first nonzero signal seen, so the summary names the stop that
// came first.
ExportSummary& ExportSummary::operator+=(const ExportSummary& other)
{
    samples += other.samples;
    samplesWritten += other.samplesWritten;
    files += other.files;
    unchanged += other.unchanged;
    failures += other.failures;
    bytes += other.bytes;
    notReached += other.notReached;
    if (stoppedBy == 0)
        stoppedBy = other.stoppedBy;
    return *this;
}

// Skipped and unreadable entries are reported before any file is written. The stop flag is checked
// before each job, so a stop lets the current file finish its handling but begins no new one.
ExportSummary RunExport(CAkaiDisk& disk, const ExportPlan& plan, const std::string& outDir,
                        bool force, ExportOutput& output)
{
    ExportSummary summary;
    summary.samples = plan.samples;
    Progress quiet(output.err, false);
    Progress* const given = output.progress;
    if (given == nullptr)
        output.progress = &quiet;

    for (const std::string& skipped : plan.skipped)
        output.progress->Line(output.err, "quillaxon-cli: " + skipped);
    for (const std::string& unreadable : plan.unreadable)
        output.progress->Line(output.err, "quillaxon-cli: " + unreadable);
    JobRunner runner(disk, plan, outDir, force, output, summary);
    for (const ExportJob& job : plan.jobs) {
        if (runner.Stopped())
            break;
        runner.Run(job);
    }
    // The plan's unreadable entries count as failures.
    runner.Count(static_cast<int>(plan.unreadable.size()));
    output.progress = given;
    return summary;
}

std::string SummaryLine(const ExportSummary& summary, double seconds)
{
    char time[32];
    // Seconds are shown with two decimals, for example 0.35 s.
    std::snprintf(time, sizeof time, "%.2f s", seconds);
    std::string line = "Exported " + std::to_string(summary.samplesWritten) + " of " +
                       std::to_string(summary.samples) + " samples as " +
                       std::to_string(summary.files) + (summary.files == 1 ? " file" : " files");
    // The unchanged part appears only when some file was found unchanged.
    if (summary.unchanged != 0)
        line += " (" + std::to_string(summary.unchanged) + " unchanged)";
    line += ", " + HumanSize(summary.bytes) + ", in " + time + "; " +
            std::to_string(summary.failures) + (summary.failures == 1 ? " failure" : " failures");
    if (summary.stoppedBy != 0)
        line += "; stopped by " + StopSignalName(summary.stoppedBy) + ", " +
                std::to_string(summary.notReached) +
                (summary.notReached == 1 ? " sample" : " samples") + " not reached";
    return line;
}

}  // namespace cli
