#include "tools/cli/Exporter.h"

#include "disk/AkaiDisk.h"
#include "disk/SampleWords.h"
#include "tools/cli/DeviceReport.h"
#include "tools/cli/FilePlacement.h"

namespace cli {

namespace {

class JobRunner {
public:
    JobRunner(CAkaiDisk& disk, const std::string& outDir, bool force, ExportOutput& output,
              ExportSummary& summary)
        : m_disk(disk), m_outDir(outDir), m_force(force), m_output(output), m_summary(summary)
    {
    }

    void Run(const ExportJob& job)
    {
        const std::string shown = job.folder + "/" + job.fileName;
        m_output.progress->Begin(shown);
        std::string failure;
        uint64_t bytes = 0;
        const Placement placement = Write(job, bytes, failure);
        m_output.progress->Advance(static_cast<int>(job.samples.size()), job.diskBytes);

        switch (placement) {
        case Placement::Written:
        case Placement::Replaced:
        case Placement::Unchanged:
            ++m_summary.files;
            m_summary.samplesWritten += static_cast<int>(job.samples.size());
            m_summary.bytes += bytes;
            if (placement == Placement::Unchanged)
                ++m_summary.unchanged;
            if (m_output.fileLines)
                m_output.progress->Line(m_output.out, Describe(placement, job, shown));
            return;
        case Placement::Kept:
            failure = "a different file of that name exists; kept (--force replaces it)";
            break;
        case Placement::Failed:
            break;
        }
        ++m_summary.failures;
        m_output.progress->Line(m_output.err,
                                "quillaxon-cli: " + shown + ": not written: " + failure);
    }

private:
    Placement Write(const ExportJob& job, uint64_t& bytes, std::string& failure)
    {
        if (!EnsureVolume(job, failure) || !CheckHeaders(job, failure))
            return Placement::Failed;
        if (!MakeFoldersBelow(m_outDir, job.folder, failure))
            return Placement::Failed;
        PendingFile file(m_outDir + "/" + job.folder, failure);
        if (file.Path().empty())
            return Placement::Failed;
        m_disk.m_files.Select(job.file);
        if (!m_disk.SaveSampleAsWave(file.Path().c_str(), job.channels)) {
            failure = LastFailure(m_disk, "the WAV file could not be written");
            return Placement::Failed;
        }
        return file.Publish(m_outDir + "/" + job.folder + "/" + job.fileName, m_force, bytes,
                            failure);
    }

    // The disk model's cursors on the job's volume, its directory read.
    bool EnsureVolume(const ExportJob& job, std::string& failure)
    {
        if (m_entered && m_partition == job.partition && m_volume == job.volume)
            return true;
        m_entered = EnterVolume(m_disk, job.partition, job.volume, failure);
        m_partition = job.partition;
        m_volume = job.volume;
        if (!m_entered)
            failure = "cannot read the volume again: " + failure;
        return m_entered;
    }

    // Each sample of the job has a readable header with sample words behind
    // it, so a failure names its cause rather than only the file.
    bool CheckHeaders(const ExportJob& job, std::string& failure)
    {
        for (size_t i = 0; i < job.samples.size(); ++i) {
            const std::string& name = job.sampleNames[i];
            SampleHeader header{};
            if (!m_disk.m_files.Select(job.samples[i]) || !m_disk.ReadSampleHeader(&header)) {
                failure = "cannot read the header of \"" + name +
                          "\": " + LastFailure(m_disk, "not a sample");
                return false;
            }
            if (akai::SampleWordsOf(m_disk.m_files, header).count == 0) {
                failure = "\"" + name + "\" holds no sample data";
                return false;
            }
        }
        return true;
    }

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
    bool m_entered = false;
    int m_partition = -1;
    int m_volume = -1;
};

}  // namespace

ExportSummary RunExport(CAkaiDisk& disk, const ExportPlan& plan, const std::string& outDir,
                        bool force, ExportOutput& output)
{
    ExportSummary summary;
    summary.samples = plan.samples;
    Progress quiet(output.err, false);
    if (output.progress == nullptr)
        output.progress = &quiet;

    output.progress->Start(plan.samples, plan.diskBytes);
    for (const std::string& unreadable : plan.unreadable) {
        ++summary.failures;
        output.progress->Line(output.err, "quillaxon-cli: " + unreadable);
    }
    JobRunner runner(disk, outDir, force, output, summary);
    for (const ExportJob& job : plan.jobs)
        runner.Run(job);
    output.progress->Finish();
    if (output.progress == &quiet)
        output.progress = nullptr;
    return summary;
}

std::string SummaryLine(const ExportSummary& summary, double seconds)
{
    char time[32];
    std::snprintf(time, sizeof time, "%.2f s", seconds);
    std::string line = "Exported " + std::to_string(summary.samplesWritten) + " of " +
                       std::to_string(summary.samples) + " samples as " +
                       std::to_string(summary.files) + (summary.files == 1 ? " file" : " files");
    if (summary.unchanged != 0)
        line += " (" + std::to_string(summary.unchanged) + " unchanged)";
    line += ", " + HumanSize(summary.bytes) + ", in " + time + "; " +
            std::to_string(summary.failures) + (summary.failures == 1 ? " failure" : " failures");
    return line;
}

}  // namespace cli
