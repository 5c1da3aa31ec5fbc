#include "tools/cli/CliMain.h"

#include <chrono>
#include <csignal>
#include <cstdio>

#include "batch/Exporter.h"
#include "batch/FilePlacement.h"
#include "batch/SafeNames.h"
#include "batch/SummaryText.h"
#include "disk/AkaiDisk.h"
#include "disk/DiskTree.h"
#include "platform/Console.h"
#include "platform/StopSignals.h"
#include "tools/cli/CliArguments.h"
#include "tools/cli/DeviceReport.h"
#include "tools/cli/ExportReport.h"
#include "tools/cli/SourceOpening.h"
#include "tools/cli/TreeListing.h"

namespace cli {

using akai::DiskTree;
using akai::LastFailure;
using akai::ReadDiskTree;
using batch::ExportPlan;
using batch::ExportSummary;
using batch::FolderNames;
using batch::MakeFoldersBelow;
using batch::MakeOutputFolder;
using batch::PlanExport;

namespace {

constexpr char kProgram[] = "quillaxon-cli";

int Fail(const std::string& message)
{
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
    return kExitFailure;
}

int Devices(const CliOptions& options)
{
    std::string message;
    for (const std::string& image : options.images) {
        if (!CheckImagePath(image, message))
            return Fail(message);
    }
    OfferImages(options.images);
    auto disk = MakeDisk(message);
    if (!disk)
        return Fail(message);
    if (ReportDevices(*disk, stdout) == 0)
        std::printf("No devices found.\n");
    return kExitOk;
}

// The source opened and its tree read; null with the message printed.
std::unique_ptr<CAkaiDisk> OpenTree(const std::string& argument, bool withHeaders, DiskTree& tree)
{
    Source source;
    std::string message;
    if (!ResolveSource(argument, source, message)) {
        Fail(message);
        return nullptr;
    }
    auto disk = OpenSource(source, message);
    if (!disk) {
        Fail(message);
        return nullptr;
    }
    if (const akai::Outcome read = ReadDiskTree(*disk, withHeaders, tree); !read.IsDone()) {
        Fail("\"" + argument + "\" is not a sampler disk: " + read.Message());
        return nullptr;
    }
    return disk;
}

int List(const CliOptions& options)
{
    DiskTree tree;
    if (!OpenTree(options.source, true, tree))
        return kExitFailure;
    return PrintTree(tree, stdout) == 0 ? kExitOk : kExitFailure;
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count();
}

// One source of an export: where it goes and what is written of it, or why
// it cannot be read.
struct SourceExport {
    Source source;
    int device = 0;
    std::string folder;  // below OUTDIR; empty for a single source
    ExportPlan plan;
    std::string failure;
};

// Opens the source and plans its export; false with the reason, which
// names the source when there are several.
bool PlanSource(CAkaiDisk& disk, const CliOptions& options, bool several, SourceExport& item)
{
    if (!OpenDevice(disk, item.source, item.device, item.failure))
        return false;
    DiskTree tree;
    // Programs need the samples' headers (root, tune, loops) and their own
    // files, read with the tree.
    const bool programs = !options.noPrograms;
    if (const akai::Outcome read = ReadDiskTree(disk, programs, tree); !read.IsDone()) {
        item.failure = "\"" + item.source.shown + "\" is not a sampler disk: " + read.Message();
        return false;
    }
    batch::ExportChoice choice;
    choice.mono = options.mono;
    choice.partition = options.partition;
    choice.volume = options.volume;
    choice.programs = programs;
    if (const akai::Outcome planned = PlanExport(tree, choice, item.plan); !planned.IsDone()) {
        item.failure = several ? item.source.shown + ": " + planned.Message() : planned.Message();
        return false;
    }
    return true;
}

// Writes one planned source below root; the disk is put back on its device
// first, since planning the others moved it.
ExportSummary ExportSource(CAkaiDisk& disk, SourceExport& item, const std::string& root,
                           batch::ExportOptions options, TerminalReport& report)
{
    options.diskName = SourceDiskName(item.source);
    std::string failure;
    // The source's own folder is made below OUTDIR and held open, so that a
    // link put in its place meanwhile cannot lead the export elsewhere.
    batch::FolderHandle held;
    if (OpenDevice(disk, item.source, item.device, failure) && disk.ReadPartitions() != 0) {
        held = batch::OpenFolder(root, failure);
        if (held != nullptr && !item.folder.empty())
            held = batch::MakeFoldersBelow(held, item.folder, failure);
    }
    if (held == nullptr) {
        if (failure.empty())
            failure = LastFailure(disk, "the partition table can no longer be read");
        report.Failure(item.source.shown + ": not exported: " + failure);
        ExportSummary summary;
        summary.samples = item.plan.samples;
        summary.failures = item.plan.samples + static_cast<int>(item.plan.unreadable.size()) +
                           static_cast<int>(item.plan.programs.size());
        summary.programs = item.plan.programFiles;
        return summary;
    }
    const std::string outDir = item.folder.empty() ? root : root + "/" + item.folder;
    options.outFolder = held;
    return RunExport(disk, item.plan, outDir, options);
}

int Export(const CliOptions& options)
{
    const auto start = std::chrono::steady_clock::now();
    // SIGINT, SIGTERM and SIGHUP stop the export instead of the process.
    const CStopSignals signals;
    const std::atomic<int>& stopSignal = CStopSignals::Flag();

    // Every path is checked before anything is read: a mistyped name is
    // found before a long export, not after it.
    std::vector<SourceExport> items(options.sources.size());
    std::vector<Source> sources;
    std::string message;
    for (size_t i = 0; i < items.size(); ++i) {
        if (!ResolveSource(options.sources[i], items[i].source, message))
            return Fail(message);
        sources.push_back(items[i].source);
    }
    std::vector<int> devices;
    auto disk = MakeDiskFor(sources, devices, message);
    if (!disk)
        return Fail(message);

    // A single source keeps the layout OUTDIR/<partition>/<volume>; several
    // each have a folder of their own.
    const bool several = items.size() > 1;
    FolderNames folders;
    int samples = 0;
    uint64_t diskBytes = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        SourceExport& item = items[i];
        item.device = devices[i];
        if (several)
            item.folder = folders.Claim(SourceFolderName(item.source), "");
        if (!PlanSource(*disk, options, several, item) && !several)
            return Fail(item.failure);
        samples += item.plan.samples;
        diskBytes += item.plan.diskBytes;
        if (stopSignal != 0) {
            std::fprintf(stderr, "%s: stopped by a signal before anything was written\n", kProgram);
            return 128 + stopSignal;
        }
    }
    if (const akai::Outcome made = MakeOutputFolder(options.outDir); !made.IsDone())
        return Fail(made.Message());

    // The bar needs a terminal to redraw on; the file lines are left out
    // only when they would land on the same terminal as the bar.
    const bool bar = IsTerminal(stderr);
    Progress progress(stderr, bar);
    TerminalReport report(progress, stdout, stderr, !(bar && IsTerminal(stdout)));
    batch::ExportOptions exportOptions;
    exportOptions.force = options.force;
    exportOptions.plain = options.plain;
    exportOptions.stop = &stopSignal;
    exportOptions.observer = &report;
    progress.Start(samples, diskBytes);

    ExportSummary total;
    std::vector<std::string> lines;
    for (SourceExport& item : items) {
        const auto sourceStart = std::chrono::steady_clock::now();
        ExportSummary summary;
        std::string line;
        if (!item.failure.empty()) {
            report.Failure(item.failure);
            summary.failures = 1;
            line = "not read; 1 failure";
        } else if (stopSignal != 0) {
            summary.samples = item.plan.samples;
            summary.stoppedBy = stopSignal;
            summary.notReached = item.plan.samples;
            line = batch::SummaryLine(summary, 0.0);
        } else {
            summary = ExportSource(*disk, item, options.outDir, exportOptions, report);
            line = batch::SummaryLine(summary, SecondsSince(sourceStart));
        }
        lines.push_back(several ? item.folder + ": " + line : line);
        if (several)
            progress.Line(stdout, lines.back());
        total += summary;
    }
    progress.Finish();
    if (several)
        std::printf("Total: %s\n", batch::SummaryLine(total, SecondsSince(start)).c_str());
    else
        std::printf("%s\n", lines.front().c_str());
    std::fflush(stdout);

    if (total.stoppedBy != 0) {
        std::fprintf(stderr, "%s: stopped by a signal; no file is left half-written\n", kProgram);
        return 128 + total.stoppedBy;
    }
    const bool complete = total.failures == 0 && total.samplesWritten >= total.samples &&
                          total.programsWritten >= total.programs;
    return complete ? kExitOk : kExitFailure;
}

}  // namespace

int RunCli(const std::vector<std::string>& arguments)
{
    const ParsedArguments parsed = ParseArguments(arguments);
    if (!parsed.ok) {
        std::fprintf(stderr, "%s: %s\nTry \"%s --help\".\n", kProgram, parsed.error.c_str(),
                     kProgram);
        return kExitUsage;
    }
    const CliOptions& options = parsed.options;
    switch (options.command) {
    case Command::Help:
        std::fputs(UsageText(), stdout);
        return kExitOk;
    case Command::Devices:
        return Devices(options);
    case Command::List:
        return List(options);
    case Command::Export:
        return Export(options);
    }
    return kExitUsage;
}

}  // namespace cli
