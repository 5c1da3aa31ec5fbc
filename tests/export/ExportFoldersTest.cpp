// An export whose folders change under it, from the export's own hook at the
// start of a file: swapped for links, every file still goes into the folders
// the export made and nothing lands outside OUTDIR; made to refuse removals,
// every temporary file left behind is named.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "batch/ExportPlan.h"
#include "batch/Exporter.h"
#include "disk/DiskTree.h"
#include "tests/export/ExportImages.h"
#include "tests/support/OutcomeAssert.h"
#include "tests/support/WaveReadBack.h"

namespace {

// Swaps a folder below OUTDIR for a link to another folder when the second
// file begins: the folder is moved aside within OUTDIR and the link takes
// its name.
class Swapper : public batch::ExportObserver {
public:
    Swapper(std::string folder, std::string target) : m_folder(folder), m_target(target) {}

    void BeginFile(const batch::ExportJob& /*job*/, const std::string& /*shown*/) override
    {
        if (++m_begun != 2)
            return;
        EXPECT_EQ(std::rename(m_folder.c_str(), (m_folder + ".moved").c_str()), 0);
        EXPECT_EQ(symlink(m_target.c_str(), m_folder.c_str()), 0);
    }

private:
    std::string m_folder;
    std::string m_target;
    int m_begun = 0;
};

// The export's plan of the whole 512-byte export disk, and the disk.
struct PlannedDisk {
    std::unique_ptr<CAkaiDisk> disk = export_images::OpenAt(export_images::kDisk512, 0);
    batch::ExportPlan plan;
};

void Plan(PlannedDisk& planned)
{
    akai::DiskTree tree;
    ASSERT_TRUE(IsDone(akai::ReadDiskTree(*planned.disk, false, tree)));
    ASSERT_TRUE(IsDone(batch::PlanExport(tree, {}, planned.plan)));
    ASSERT_GE(planned.plan.jobs.size(), 3u);
}

size_t FilesBelow(const std::string& folder)
{
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        files += entry.is_regular_file() ? 1 : 0;
    return files;
}

struct SwapCase {
    const char* name;
    bool partitionFolder;  // "a" swapped rather than "a/<volume>"
};

void PrintTo(const SwapCase& c, std::ostream* out)
{
    *out << c.name;
}

class ExportFolderSwap : public ::testing::TestWithParam<SwapCase> {};

TEST_P(ExportFolderSwap, WritesNothingOutsideOutdir)
{
    PlannedDisk planned;
    ASSERT_NO_FATAL_FAILURE(Plan(planned));
    const batch::ExportPlan& plan = planned.plan;

    ScratchDir dir;
    ScratchDir outside;
    const std::string out = dir.File("out");
    ASSERT_EQ(mkdir(out.c_str(), 0777), 0);
    const std::string folder = plan.jobs.front().folder;
    const std::string swapped =
        GetParam().partitionFolder ? folder.substr(0, folder.find('/')) : folder;
    Swapper swapper(out + "/" + swapped, outside.Path());
    batch::ExportOptions options;
    options.observer = &swapper;
    const batch::ExportSummary summary = batch::RunExport(*planned.disk, plan, out, options);

    EXPECT_TRUE(outside.Entries().empty());
    EXPECT_EQ(summary.failures, 0);
    EXPECT_EQ(summary.files, static_cast<int>(plan.jobs.size()));
    // Every file is in the folder the export made, now moved aside.
    EXPECT_EQ(FilesBelow(out + "/" + swapped + ".moved"), plan.jobs.size());
}

INSTANTIATE_TEST_SUITE_P(Table, ExportFolderSwap,
                         ::testing::Values(SwapCase{"TheVolumeFolder", false},
                                           SwapCase{"ThePartitionFolder", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A caller that made the output folder below a folder of its own (a
// source's folder below OUTDIR) hands it over held: a link put at its path
// before the export begins leads nothing elsewhere.
TEST(HeldOutputFolder, IsWrittenWhateverNowStandsAtItsPath)
{
    PlannedDisk planned;
    ASSERT_NO_FATAL_FAILURE(Plan(planned));

    ScratchDir dir;
    ScratchDir outside;
    const std::string out = dir.File("out");
    ASSERT_EQ(mkdir(out.c_str(), 0777), 0);
    std::string failure;
    batch::ExportOptions options;
    options.outFolder = batch::MakeFoldersBelow(batch::OpenFolder(out, failure), "source", failure);
    ASSERT_NE(options.outFolder, nullptr) << failure;
    const std::string source = out + "/source";
    ASSERT_EQ(std::rename(source.c_str(), (source + ".moved").c_str()), 0);
    ASSERT_EQ(symlink(outside.Path().c_str(), source.c_str()), 0);

    const batch::ExportSummary summary =
        batch::RunExport(*planned.disk, planned.plan, source, options);

    EXPECT_TRUE(outside.Entries().empty());
    EXPECT_EQ(summary.failures, 0);
    EXPECT_EQ(FilesBelow(source + ".moved"), planned.plan.jobs.size());
}

// Sets or clears the append-only flag of a folder: entries may then be
// added to it but not removed. False when the file system or the user may
// not.
bool SetAppendOnly(const std::string& folder, bool on)
{
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    int flags = 0;
    bool done = ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
        done = ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(descriptor);
    return done;
}

// Makes the folder refuse removals when the second file begins, and
// collects what the export notices.
class RemovalRefuser : public batch::ExportObserver {
public:
    explicit RemovalRefuser(std::string folder) : m_folder(std::move(folder)) {}

    void BeginFile(const batch::ExportJob& /*job*/, const std::string& /*shown*/) override
    {
        if (++m_begun == 2)
            refusing = SetAppendOnly(m_folder, true);
    }
    void Notice(const std::string& text) override { notices.push_back(text); }

    bool refusing = false;
    std::vector<std::string> notices;

private:
    std::string m_folder;
    int m_begun = 0;
};

TEST(ExportLeftovers, ATemporaryFileThatCannotBeRemovedIsNamed)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may make a folder append-only";
    PlannedDisk planned;
    ASSERT_NO_FATAL_FAILURE(Plan(planned));
    const batch::ExportPlan& plan = planned.plan;
    ScratchDir dir;
    const std::string out = dir.File("out");
    ASSERT_EQ(mkdir(out.c_str(), 0777), 0);
    const std::string folder = plan.jobs.front().folder;
    RemovalRefuser refuser(out + "/" + folder);
    batch::ExportOptions options;
    options.observer = &refuser;
    const batch::ExportSummary summary = batch::RunExport(*planned.disk, plan, out, options);
    SetAppendOnly(out + "/" + folder, false);
    if (!refuser.refusing)
        GTEST_SKIP() << "this file system has no append-only folders";

    // Every file is written; each from the second on leaves its temporary
    // name behind (a second name of the written file, whose bytes stay),
    // named in the summary and told to the observer.
    EXPECT_EQ(summary.files, static_cast<int>(plan.jobs.size()));
    ASSERT_EQ(summary.failed.size(), plan.jobs.size() - 1);
    ASSERT_EQ(refuser.notices.size(), summary.failed.size());
    for (size_t i = 0; i < summary.failed.size(); ++i) {
        const batch::FailedFile& left = summary.failed[i];
        EXPECT_EQ(left.shown.rfind(folder + "/.quillaxon-", 0), 0u) << left.shown;
        EXPECT_EQ(left.reason,
                  "temporary file left behind: cannot be removed: Operation not permitted");
        EXPECT_EQ(refuser.notices[i], batch::Described(left));
        struct stat status {};
        ASSERT_EQ(stat((out + "/" + left.shown).c_str(), &status), 0) << left.shown;
        EXPECT_GT(status.st_size, 44);
    }
}

}  // namespace
