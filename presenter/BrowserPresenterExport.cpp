// Export...: the selected samples, the volume or partition shown, or the whole
// disk, written into a chosen folder by the same engine as the command line's
// export, on the view's thread for it; and samples dragged out of the files
// list.
#include <algorithm>
#include <atomic>

#include "batch/ExportPlan.h"
#include "batch/Exporter.h"
#include "batch/FilePlacement.h"
#include "batch/SummaryText.h"
#include "disk/AkaiDisk.h"
#include "disk/DiskTree.h"
#include "presenter/BrowserPresenter.h"

namespace {

constexpr char kNothingToExport[] = "No disk is shown to export from";
constexpr char kNoSampleToDrag[] = "No sample is selected for dragging";

// What the person asked for, taken from the lists before the export starts.
struct ExportRequest {
    ExportScope scope = ExportScope::Disk;
    int partition = -1;
    int volume = -1;
    std::vector<int> files;  // samples and programs
    bool programs = true;    // written as SFZ instruments
    std::string folder;      // in the file system's encoding
    std::string diskName;
    // The volume shown among its partition's entries, as browsing read it.
    akai::DiskTree shown;
};

struct ExportOutcome {
    batch::ExportSummary summary;
    // The files planned and come to, and the volumes left out.
    batch::WindowExport files;
    // Done, or why nothing could be planned or written at all.
    akai::Outcome planned = akai::Outcome::Done();
};

// Passes the engine's news on to the view's progress, and counts the files
// the export came to.
class ProgressRelay : public batch::ExportObserver {
public:
    explicit ProgressRelay(ExportProgress& progress) : m_progress(progress) {}

    int finished = 0;

    void BeginFile(const batch::ExportJob& /*job*/, const std::string& shown) override
    {
        m_progress.BeginFile(shown);
    }

    void FileFinished(const batch::ExportJob& /*job*/, const std::string& /*shown*/,
                      batch::Placement /*placement*/, const std::string& /*failure*/,
                      int /*samples*/, uint64_t diskBytes) override
    {
        ++finished;
        m_progress.FileDone(diskBytes);
    }

private:
    ExportProgress& m_progress;
};

// Collects the files a drag offers: those that are in place.
class PlacedFiles : public batch::ExportObserver {
public:
    explicit PlacedFiles(std::string folder) : m_folder(std::move(folder)) {}

    void FileFinished(const batch::ExportJob& /*job*/, const std::string& shown,
                      batch::Placement placement, const std::string& /*failure*/, int /*samples*/,
                      uint64_t /*diskBytes*/) override
    {
        if (placement == batch::Placement::Written || placement == batch::Placement::Replaced ||
            placement == batch::Placement::Unchanged)
            paths.push_back(m_folder + "/" + shown);
    }

    std::vector<std::string> paths;

private:
    std::string m_folder;
};

// Plans and writes the request; runs on the export's thread with the disk
// object to itself.
ExportOutcome RunRequest(CAkaiDisk& disk, const ExportRequest& request,
                         const batch::ExportOptions& options, ExportProgress& progress)
{
    ExportOutcome outcome;
    akai::DiskTree tree;
    // The programs come out as SFZ instruments beside their samples, as the
    // command line writes them; they need the samples' headers, read with
    // the tree. Programs chosen by hand are planned even when they are left
    // out, to find the samples they play.
    batch::ExportChoice choice;
    choice.programs = request.programs || request.scope == ExportScope::Selection;
    if (request.scope == ExportScope::Volume || request.scope == ExportScope::Selection) {
        // The volume shown was read while browsing: no directory is read
        // again, only the files written.
        tree = request.shown;
        choice.volumeIndex = request.volume;
    } else if (const akai::Outcome read = akai::ReadDiskTree(disk, true, tree); !read.IsDone()) {
        outcome.planned = akai::Outcome::Failed("the disk cannot be read: " + read.Message());
        return outcome;
    }
    if (request.scope != ExportScope::Disk) {
        const auto named = std::find_if(tree.partitions.begin(), tree.partitions.end(),
                                        [&request](const akai::PartitionNode& node) {
                                            return node.index == request.partition;
                                        });
        if (named == tree.partitions.end() || named->name.empty()) {
            outcome.planned = akai::Outcome::Failed("the partition is no longer there");
            return outcome;
        }
        choice.partition = named->name[0];
    }
    batch::ExportPlan plan;
    outcome.planned = batch::PlanExport(tree, choice, plan);
    if (!outcome.planned.IsDone())
        return outcome;
    if (request.scope == ExportScope::Selection)
        plan = batch::KeepFiles(plan, request.partition, request.volume, request.files);
    if (!request.programs)
        plan = batch::LeaveOutPrograms(std::move(plan));
    outcome.planned = batch::MakeOutputFolder(request.folder);
    if (!outcome.planned.IsDone())
        return outcome;
    outcome.files.planned = static_cast<int>(plan.jobs.size());
    outcome.files.skipped = plan.skipped;
    progress.Start(static_cast<int>(plan.jobs.size()), plan.diskBytes);
    outcome.summary = batch::RunExport(disk, plan, request.folder, options);
    return outcome;
}

}  // namespace

std::vector<int> CBrowserPresenter::SelectedSamples() const
{
    std::vector<int> files;
    for (const int row : m_model.selectedFiles) {
        if (row >= 0 && static_cast<size_t>(row) < m_model.fileIsSample.size() &&
            m_model.fileIsSample[static_cast<size_t>(row)])
            files.push_back(row);
    }
    return files;
}

std::vector<int> CBrowserPresenter::SelectedPrograms() const
{
    std::vector<int> files;
    for (const int row : m_model.selectedFiles) {
        if (row >= 0 && static_cast<size_t>(row) < m_model.fileIsSample.size() &&
            !m_model.fileIsSample[static_cast<size_t>(row)])
            files.push_back(row);
    }
    return files;
}

akai::DiskTree CBrowserPresenter::ShownVolumeTree() const
{
    // The tree an export of the volume shown, or of some of its samples,
    // needs: that volume with its files, among the other entries of its
    // partition (their files unread), so that its folder is named as a whole
    // disk's export names it.
    akai::DiskTree tree;
    const int partition = m_model.partition;
    if (partition < 0 || static_cast<size_t>(partition) >= m_model.partitions.size())
        return tree;
    akai::PartitionNode node;
    node.index = partition;
    node.name = m_model.partitions[static_cast<size_t>(partition)];
    for (const akai::VolumeNode& entry : m_volumeEntries)
        node.volumes.push_back(entry.index == m_volume.index ? m_volume : entry);
    tree.partitions.push_back(std::move(node));
    return tree;
}

void CBrowserPresenter::OnExport(const FileSelection& files)
{
    TakeFileSelection(files);
    const int partition = m_model.partition;
    if (partition < 0 || m_exporting) {
        SetMessage(kNothingToExport);
        return;
    }
    ExportRequest request;
    request.partition = partition;
    request.volume = m_model.Volume();
    request.files = request.volume >= 0 ? SelectedSamples() : std::vector<int>{};
    const std::vector<int> programs = request.volume >= 0 ? SelectedPrograms() : std::vector<int>{};
    request.files.insert(request.files.end(), programs.begin(), programs.end());
    request.diskName = m_diskName;
    if (request.volume >= 0)
        request.shown = ShownVolumeTree();

    const int volumeRow = m_model.volumeRow;
    const std::optional<ExportAnswer> answer = m_view.AskExport(MakeExportChoices(
        static_cast<int>(request.files.size() - programs.size()),
        volumeRow >= 0 ? akai::Trimmed(m_model.volumes[static_cast<size_t>(volumeRow)]) : "",
        akai::Trimmed(m_model.partitions[static_cast<size_t>(partition)]),
        static_cast<int>(programs.size())));
    if (!answer)
        return;
    request.scope = answer->scope;
    request.programs = answer->programs;
    const std::optional<std::string> folder = m_view.AskExportFolder();
    if (!folder || folder->empty())
        return;
    request.folder = *folder;

    // The export's thread has the disk object to itself: the view waits for
    // it, and m_exporting keeps images from being opened meanwhile.
    ExportOutcome outcome;
    m_exporting = true;
    CAkaiDisk& disk = *m_disk;
    m_view.RunExport([&outcome, &disk, &request, &answer](ExportProgress& progress,
                                                          const std::atomic<int>& stop) {
        ProgressRelay relay(progress);
        batch::ExportOptions options;
        options.force = answer->replace;
        options.diskName = request.diskName;
        options.stop = &stop;
        options.observer = &relay;
        outcome = RunRequest(disk, request, options, progress);
        outcome.files.finished = relay.finished;
    });
    m_exporting = false;

    ExportReport report;
    report.folder = request.folder;
    if (!outcome.planned.IsDone()) {
        report.lines.push_back("Nothing was exported: " + outcome.planned.Message());
        SetMessage("Nothing was exported: " + outcome.planned.Message());
    } else {
        report.lines = batch::SummaryLines(outcome.summary, outcome.files);
        for (const batch::FailedFile& failed : outcome.summary.failed)
            report.failures.push_back(batch::Described(failed));
        SetMessage(batch::SummaryMessage(outcome.summary, outcome.files, request.folder));
    }
    report.lines.push_back("Folder: " + request.folder);
    m_view.ShowExportSummary(report);
}

std::vector<std::string> CBrowserPresenter::DragOut(const FileSelection& files)
{
    TakeFileSelection(files);
    const int partition = m_model.partition;
    const int volume = m_model.Volume();
    const std::vector<int> samples =
        partition >= 0 && volume >= 0 && !m_exporting ? SelectedSamples() : std::vector<int>{};
    if (samples.empty()) {
        SetMessage(kNoSampleToDrag);
        return {};
    }
    std::string failure;
    const std::string base = m_view.DragFolder(failure);
    const std::string folder = base + "/" + std::to_string(++m_drags);
    const akai::DiskTree tree = ShownVolumeTree();
    batch::ExportPlan plan;
    PlacedFiles placed(folder);
    batch::ExportChoice choice;
    choice.volumeIndex = volume;
    akai::Outcome ready = akai::Outcome::Failed(failure);
    if (!base.empty() && !tree.partitions.empty()) {
        ready = batch::PlanExport(tree, choice, plan);
        if (ready.IsDone())
            ready = batch::MakeOutputFolder(folder);
        failure = ready.Message();
    }
    if (ready.IsDone()) {
        batch::ExportOptions options;
        options.observer = &placed;
        const batch::ExportSummary summary = batch::RunExport(
            *m_disk, batch::KeepFiles(plan, partition, volume, samples), folder, options);
        if (!summary.failed.empty())
            failure = batch::Described(summary.failed.front());
    }
    if (placed.paths.empty()) {
        SetMessage("The samples could not be written for dragging: " + failure);
        return {};
    }
    return placed.paths;
}
