#include "tools/cli/CliMain.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "disk/AkaiDisk.h"
#include "tools/cli/CliArguments.h"
#include "tools/cli/DeviceReport.h"
#include "tools/cli/DiskTree.h"
#include "tools/cli/Exporter.h"
#include "tools/cli/FilePlacement.h"
#include "tools/cli/SourceOpening.h"
#include "tools/cli/TreeListing.h"

namespace cli {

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
    if (!ReadDiskTree(*disk, withHeaders, tree, message)) {
        Fail("\"" + argument + "\" is not a sampler disk: " + message);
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

int Export(const CliOptions& options)
{
    const auto start = std::chrono::steady_clock::now();
    DiskTree tree;
    auto disk = OpenTree(options.source, false, tree);
    if (!disk)
        return kExitFailure;

    ExportPlan plan;
    std::string message;
    if (!PlanExport(tree, {options.mono, options.partition, options.volume}, plan, message))
        return Fail(message);
    if (!MakeOutputFolder(options.outDir, message))
        return Fail(message);

    // The bar needs a terminal to redraw on; the file lines are left out
    // only when they would land on the same terminal as the bar.
    const bool bar = isatty(fileno(stderr)) != 0;
    Progress progress(stderr, bar);
    ExportOutput output;
    output.fileLines = !(bar && isatty(fileno(stdout)));
    output.progress = &progress;
    output.plain = options.plain;
    const ExportSummary summary = RunExport(*disk, plan, options.outDir, options.force, output);

    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%s\n", SummaryLine(summary, elapsed.count()).c_str());
    const bool complete = summary.failures == 0 && summary.samplesWritten >= summary.samples;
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
