#include "batch/Exporter.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "batch/ProgramWriter.h"
#include "disk/AkaiDisk.h"
#include "disk/DiskTree.h"
#include "disk/SampleFileReader.h"
#include "disk/SampleFileWave.h"

namespace batch {

using akai::LastFailure;

namespace {

// What became of each sample of the plan.
enum class SampleState : char { Untried, Written, Failed };

class JobRunner {
public:
    JobRunner(CAkaiDisk& disk, const ExportPlan& plan, const std::string& outDir,
              const ExportOptions& options, ExportObserver& observer, ExportSummary& summary)
        : m_disk(disk),
          m_root(options.outFolder != nullptr ? options.outFolder
                                              : OpenFolder(outDir, m_rootFailure)),
          m_options(options),
          m_observer(observer),
          m_summary(summary),
          m_states(static_cast<size_t>(plan.samples), SampleState::Untried)
    {
    }

    bool Stopped() const { return StopValue() != 0; }
    // The output folder the files went into, held open; null with the
    // reason when it could not be opened.
    FolderHandle Root(std::string& failure) const
    {
        failure = m_rootFailure;
        return m_root;
    }
    int StopValue() const
    {
        return m_options.stop != nullptr ? m_options.stop->load(std::memory_order_relaxed) : 0;
    }

    // True when the job's file is now in place.
    bool Run(const ExportJob& job)
    {
        const std::string shown = job.folder + "/" + job.fileName;
        m_observer.BeginFile(job, shown);
        std::string failure;
        uint64_t bytes = 0;
        Placement placement = Write(job, bytes, failure);
        // A file given up for a stop is neither written nor failed.
        if (placement == Placement::Failed && Stopped()) {
            NameLeftover();
            return false;
        }

        switch (placement) {
        case Placement::Written:
        case Placement::Replaced:
        case Placement::Unchanged:
            ++m_summary.files;
            m_summary.bytes += bytes;
            if (placement == Placement::Unchanged)
                ++m_summary.unchanged;
            Mark(job, SampleState::Written);
            break;
        case Placement::Kept:
        case Placement::Failed:
            Mark(job, SampleState::Failed);
            m_summary.failed.push_back({shown, failure});
            break;
        }
        m_observer.FileFinished(job, shown, placement, failure, NewlyDone(job), job.diskBytes);
        NameLeftover();
        return placement != Placement::Kept && placement != Placement::Failed;
    }

    // Counts the samples: a sample in two files (a "-R" that two "-L" of
    // its name pair with) is written when either file is.
    void Count(int unreadable)
    {
        int untried = 0;
        for (const SampleState state : m_states) {
            m_summary.samplesWritten += state == SampleState::Written;
            m_summary.failures += state == SampleState::Failed;
            untried += state == SampleState::Untried;
        }
        m_summary.failures += unreadable;
        if (Stopped()) {
            m_summary.stoppedBy = StopValue();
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
        int count = 0;
        for (const int id : job.sampleIds)
            count += m_counted.insert(id).second ? 1 : 0;
        return count;
    }

    void Mark(const ExportJob& job, SampleState state)
    {
        for (const int id : job.sampleIds) {
            SampleState& current = m_states.at(static_cast<size_t>(id));
            if (current != SampleState::Written)
                current = state;
        }
    }

    // A temporary file that could not be removed, named as a failure of its
    // own after the file it was written for.
    void NameLeftover()
    {
        if (!m_leftover)
            return;
        m_observer.Notice(Described(*m_leftover));
        m_summary.failed.push_back(*m_leftover);
        m_leftover.reset();
    }

    Placement Write(const ExportJob& job, uint64_t& bytes, std::string& failure)
    {
        // The files are read from where the disk's tree found them: the disk
        // model's cursors are not moved, and no directory is read again.
        // Each half's header comes with its first read, before anything is
        // made, so a failure names its cause rather than only the file.
        const bool stereo = job.channels == 2 && job.samples.size() == 2;
        CSampleFileReader* left = StartReader(job, 0, m_leftBuffer, failure);
        if (left == nullptr)
            return Placement::Failed;
        if (left->Words().count == 0) {
            failure = "\"" + job.sampleNames[0] + "\" holds no sample data";
            return Placement::Failed;
        }
        // A right half without words is a silent channel.
        CSampleFileReader* right = nullptr;
        if (stereo && (right = StartReader(job, 1, m_rightBuffer, failure)) == nullptr)
            return Placement::Failed;
        const FolderHandle folder = EnsureFolder(job.folder, failure);
        if (folder == nullptr)
            return Placement::Failed;
        PendingFile file(folder, failure);
        if (file.Path().empty())
            return Placement::Failed;
        const Placement placement = WriteAndPublish(job, file, *left, right, bytes, failure);
        // Whatever became of it, the temporary file goes; one that cannot go
        // is named.
        std::string why;
        if (!file.Discard(why))
            m_leftover =
                FailedFile{job.folder + "/" + file.Name(), "temporary file left behind: " + why};
        return placement;
    }

    Placement WriteAndPublish(const ExportJob& job, PendingFile& file, CSampleFileReader& left,
                              CSampleFileReader* right, uint64_t& bytes, std::string& failure)
    {
        errno = 0;
        const auto form =
            m_options.plain ? CAkaiDisk::WaveForm::Plain : CAkaiDisk::WaveForm::WithSamplerChunk;
        if (!WriteSampleFileWave(file.Path().c_str(), left, right, form, file.Files())) {
            // A read that failed has its sense text; a write that failed
            // leaves its reason in errno.
            const int writeError = errno;
            failure = m_disk.m_lastStatus == 0 && writeError != 0
                          ? std::string(std::strerror(writeError))
                          : LastFailure(m_disk, "the WAV file could not be written");
            return Placement::Failed;
        }
        // Stopped while writing: the file is removed, not put in place.
        if (Stopped())
            return Placement::Failed;
        return file.Publish(job.fileName, m_options.force, bytes, failure);
    }

    // The reader of the job's sample `which` (0: the left or only one), its
    // header read; null, with the reason, when the header cannot be read.
    CSampleFileReader* StartReader(const ExportJob& job, size_t which, std::vector<uint8_t>& buffer,
                                   std::string& failure)
    {
        std::optional<CSampleFileReader>& reader = m_readers[which];
        reader.reset();
        const std::string& name = job.sampleNames.at(which);
        const std::optional<akai::FileLocation>& location = job.locations.at(which);
        if (!location) {
            failure = "cannot read the header of \"" + name +
                      "\": it lies beyond the blocks a command can address";
            return nullptr;
        }
        reader.emplace(m_disk, *location, buffer);
        if (!reader->Start()) {
            failure = "cannot read the header of \"" + name +
                      "\": " + LastFailure(m_disk, "the device cannot be read");
            return nullptr;
        }
        return &*reader;
    }

    // The job's folder made and held open, and cleared of what a run that
    // was killed left. Held until the export ends, so that every file of
    // the folder goes into this same folder.
    FolderHandle EnsureFolder(const std::string& folder, std::string& failure)
    {
        if (m_root == nullptr) {
            failure = m_rootFailure;
            return nullptr;
        }
        const auto known = m_folders.find(folder);
        if (known != m_folders.end())
            return known->second;
        FolderHandle opened = MakeFoldersBelow(m_root, folder, failure);
        if (opened == nullptr)
            return nullptr;
        RemoveStaleTemporaries(*opened);
        m_folders.emplace(folder, opened);
        return opened;
    }

    CAkaiDisk& m_disk;
    // The output folder, held open; every folder below it is opened from it.
    std::string m_rootFailure;
    FolderHandle m_root;
    const ExportOptions& m_options;
    ExportObserver& m_observer;
    ExportSummary& m_summary;
    std::vector<SampleState> m_states;
    std::map<std::string, FolderHandle> m_folders;
    std::optional<FailedFile> m_leftover;
    std::set<int> m_counted;
    // The readers of a job's halves, and the memory they read into, kept
    // from one job to the next.
    std::optional<CSampleFileReader> m_readers[2];
    std::vector<uint8_t> m_leftBuffer;
    std::vector<uint8_t> m_rightBuffer;
};

}  // namespace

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
    failed.insert(failed.end(), other.failed.begin(), other.failed.end());
    programs += other.programs;
    programsWritten += other.programsWritten;
    leftOut.insert(leftOut.end(), other.leftOut.begin(), other.leftOut.end());
    return *this;
}

ExportSummary RunExport(CAkaiDisk& disk, const ExportPlan& plan, const std::string& outDir,
                        const ExportOptions& options)
{
    ExportSummary summary;
    summary.samples = plan.samples;
    ExportObserver quiet;
    ExportObserver& observer = options.observer != nullptr ? *options.observer : quiet;

    for (const std::string& skipped : plan.skipped)
        observer.Notice(skipped);
    for (const FailedFile& unreadable : plan.unreadable) {
        observer.Notice(Described(unreadable));
        summary.failed.push_back(unreadable);
    }
    JobRunner runner(disk, plan, outDir, options, observer, summary);
    std::vector<bool> written(plan.jobs.size(), false);
    for (size_t j = 0; j < plan.jobs.size(); ++j) {
        if (runner.Stopped())
            break;
        written[j] = runner.Run(plan.jobs[j]);
    }
    runner.Count(static_cast<int>(plan.unreadable.size()));
    if (!runner.Stopped()) {
        std::string rootFailure;
        const FolderHandle root = runner.Root(rootFailure);
        WritePrograms(plan, written, root, rootFailure, options, observer, summary);
    }
    return summary;
}

}  // namespace batch
