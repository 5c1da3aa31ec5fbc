// An export whose folders are swapped for links while it writes, from the
// export's own hook at the start of a file: every file still goes into the
// folders the export made, and nothing lands outside OUTDIR.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include "batch/DiskTree.h"
#include "batch/ExportPlan.h"
#include "batch/Exporter.h"
#include "tests/export/ExportImages.h"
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
    auto disk = export_images::OpenAt(export_images::kDisk512, 0);
    batch::DiskTree tree;
    std::string failure;
    ASSERT_TRUE(batch::ReadDiskTree(*disk, false, tree, failure)) << failure;
    batch::ExportPlan plan;
    ASSERT_TRUE(batch::PlanExport(tree, {}, plan, failure)) << failure;
    ASSERT_GE(plan.jobs.size(), 3u);

    ScratchDir dir;
    ScratchDir outside;
    const std::string out = dir.File("out");
    ASSERT_EQ(mkdir(out.c_str(), 0777), 0);
    const std::string folder = plan.jobs.front().folder;
    const std::string swapped = GetParam().partitionFolder ? folder.substr(0, folder.find('/'))
                                                            : folder;
    Swapper swapper(out + "/" + swapped, outside.Path());
    batch::ExportOptions options;
    options.observer = &swapper;
    const batch::ExportSummary summary = batch::RunExport(*disk, plan, out, options);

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

}  // namespace
