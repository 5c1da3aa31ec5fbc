// Which files an export writes and what they are called, from a disk's tree.
#include <gtest/gtest.h>

#include <algorithm>

#include "batch/ExportPlan.h"
#include "tests/support/OutcomeAssert.h"

namespace {

using akai::DiskTree;
using akai::FileNode;
using akai::PartitionNode;
using akai::VolumeNode;
using batch::ExportChoice;
using batch::ExportJob;
using batch::ExportPlan;

FileNode File(int index, const std::string& name, bool sample = true, int32_t size = 1000)
{
    FileNode file;
    file.index = index;
    file.name = name;
    file.isSample = sample;
    file.size = size;
    return file;
}

FileNode Paired(FileNode file, int left, int right)
{
    file.pair = std::make_pair(left, right);
    return file;
}

VolumeNode Volume(int index, const std::string& name, std::vector<FileNode> files)
{
    VolumeNode volume;
    volume.index = index;
    volume.name = name;
    volume.type = 3;
    volume.files = std::move(files);
    return volume;
}

// Partition a: MIX with a program, LEAD, the pair PAD -L/-R, HORN (no
// suffix, paired with HORN -R, which finds no left of its own). Partition b:
// two volumes named DRUMS.
DiskTree Tree()
{
    DiskTree tree;
    PartitionNode a;
    a.index = 0;
    a.name = "a";
    a.volumes.push_back(Volume(0, "MIX         ",
                               {
                                   File(0, "PROG        ", false),
                                   File(1, "LEAD        ", true, 500),
                                   Paired(File(2, "PAD       -R"), 3, 2),
                                   Paired(File(3, "PAD       -L"), 3, 2),
                                   Paired(File(4, "HORN      XY"), 4, 5),
                                   File(5, "HORN      -R"),
                               }));
    PartitionNode b;
    b.index = 1;
    b.name = "b";
    b.volumes.push_back(Volume(0, "DRUMS       ", {File(0, "KICK        ")}));
    b.volumes.push_back(Volume(1, "drums       ", {File(0, "KICK        ")}));
    tree.partitions = {a, b};
    return tree;
}

std::vector<std::string> Paths(const ExportPlan& plan)
{
    std::vector<std::string> paths;
    for (const ExportJob& job : plan.jobs)
        paths.push_back(job.folder + "/" + job.fileName);
    return paths;
}

TEST(ExportPlan, APairIsOneStereoFileNamedAfterItsFirstTenCharacters)
{
    ExportPlan plan;
    ASSERT_TRUE(IsDone(batch::PlanExport(Tree(), {}, plan)));
    EXPECT_EQ(Paths(plan),
              (std::vector<std::string>{"a/MIX/LEAD.wav", "a/MIX/PAD.wav", "a/MIX/HORN.wav",
                                        "b/DRUMS/KICK.wav", "b/drums (2)/KICK.wav"}));
    const ExportJob& pad = plan.jobs[1];
    EXPECT_EQ(pad.channels, 2);
    EXPECT_EQ(pad.file, 3);  // the left half, although -R comes first
    EXPECT_EQ(pad.samples, (std::vector<int>{3, 2}));
    EXPECT_EQ(pad.diskBytes, 2000u);
    // HORN -R is written inside HORN's stereo file, not again on its own.
    EXPECT_EQ(plan.jobs[2].samples, (std::vector<int>{4, 5}));
    EXPECT_EQ(plan.samples, 7);
    EXPECT_EQ(plan.diskBytes, 6500u);
}

// DUP -L, DUP -R, DUP -R: the second -R finds the pair of the first, which
// does not hold it, so it is a file of its own; each sample has one number.
TEST(ExportPlan, ASecondRightHalfOfAPairsNameIsWrittenAlone)
{
    DiskTree tree;
    PartitionNode a;
    a.name = "a";
    a.volumes.push_back(Volume(0, "DUPS        ",
                               {
                                   Paired(File(0, "DUP       -L"), 0, 1),
                                   Paired(File(1, "DUP       -R"), 0, 1),
                                   Paired(File(2, "DUP       -R"), 0, 1),
                               }));
    tree.partitions = {a};
    ExportPlan plan;
    ASSERT_TRUE(IsDone(batch::PlanExport(tree, {}, plan)));
    EXPECT_EQ(Paths(plan), (std::vector<std::string>{"a/DUPS/DUP.wav", "a/DUPS/DUP -R.wav"}));
    ASSERT_EQ(plan.jobs.size(), 2u);
    EXPECT_EQ(plan.jobs[0].samples, (std::vector<int>{0, 1}));
    EXPECT_EQ(plan.jobs[0].sampleIds, (std::vector<int>{0, 1}));
    EXPECT_EQ(plan.jobs[1].channels, 1);
    EXPECT_EQ(plan.jobs[1].samples, std::vector<int>{2});
    EXPECT_EQ(plan.jobs[1].sampleIds, std::vector<int>{2});
    EXPECT_EQ(plan.samples, 3);
}

TEST(ExportPlan, AVolumeOfAnotherTypeIsNamedAndTakesNoFolderName)
{
    DiskTree tree = Tree();
    VolumeNode odd = Volume(0, "MIX         ", {File(0, "STRANGE     ")});
    odd.type = 5;
    tree.partitions[0].volumes.insert(tree.partitions[0].volumes.begin(), odd);
    ExportPlan plan;
    ASSERT_TRUE(IsDone(batch::PlanExport(tree, {false, 'a', std::nullopt}, plan)));
    EXPECT_EQ(plan.skipped, std::vector<std::string>{"partition a: volume 1 has type 5: skipped"});
    EXPECT_EQ(Paths(plan).front(), "a/MIX/LEAD.wav");
    EXPECT_EQ(plan.samples, 5);
}

TEST(ExportPlan, MonoWritesEverySampleAlone)
{
    ExportPlan plan;
    ASSERT_TRUE(IsDone(batch::PlanExport(Tree(), {true, 'a', std::nullopt}, plan)));
    EXPECT_EQ(Paths(plan),
              (std::vector<std::string>{"a/MIX/LEAD.wav", "a/MIX/PAD -R.wav", "a/MIX/PAD -L.wav",
                                        "a/MIX/HORN XY.wav", "a/MIX/HORN -R.wav"}));
    for (const ExportJob& job : plan.jobs)
        EXPECT_EQ(job.channels, 1);
}

TEST(ExportPlan, AChosenVolumeKeepsTheFolderNameOfAFullExport)
{
    ExportPlan plan;
    ASSERT_TRUE(IsDone(batch::PlanExport(Tree(), {false, std::nullopt, "Drums"}, plan)));
    EXPECT_EQ(Paths(plan), (std::vector<std::string>{"b/DRUMS/KICK.wav", "b/drums (2)/KICK.wav"}));
    ASSERT_TRUE(IsDone(batch::PlanExport(Tree(), {false, 'b', "drums"}, plan)));
    EXPECT_EQ(plan.samples, 2);
}

TEST(ExportPlan, AVolumeChosenByIndexIsThatOneAlone)
{
    ExportPlan plan;
    ASSERT_TRUE(IsDone(batch::PlanExport(Tree(), {false, 'b', std::nullopt, 1}, plan)));
    EXPECT_EQ(Paths(plan), (std::vector<std::string>{"b/drums (2)/KICK.wav"}));
    EXPECT_EQ(plan.samples, 1);
    const akai::Outcome missing = batch::PlanExport(Tree(), {false, 'b', std::nullopt, 2}, plan);
    EXPECT_FALSE(missing.IsDone());
    EXPECT_EQ(missing.Message(), "there is no volume 3");
}

// Files given of one volume: the jobs that hold them, a pair whole, the
// samples numbered from 0 again so the writer can count them.
TEST(ExportPlan, KeepingFilesKeepsTheirJobsAndNumbersTheirSamplesAgain)
{
    ExportPlan full;
    ASSERT_TRUE(IsDone(batch::PlanExport(Tree(), {}, full)));
    struct Case {
        int partition;
        int volume;
        std::vector<int> files;
        std::vector<std::string> paths;
        int samples;
        uint64_t diskBytes;
    };
    const Case cases[] = {
        {0, 0, {2}, {"a/MIX/PAD.wav"}, 2, 2000},
        {0, 0, {1, 5}, {"a/MIX/LEAD.wav", "a/MIX/HORN.wav"}, 3, 2500},
        {0, 0, {0}, {}, 0, 0},  // the program is in no job
        {1, 1, {0}, {"b/drums (2)/KICK.wav"}, 1, 1000},
        {1, 0, {7}, {}, 0, 0},
    };
    for (const Case& c : cases) {
        const ExportPlan kept = batch::KeepFiles(full, c.partition, c.volume, c.files);
        EXPECT_EQ(Paths(kept), c.paths) << c.partition << "/" << c.volume;
        EXPECT_EQ(kept.samples, c.samples);
        EXPECT_EQ(kept.diskBytes, c.diskBytes);
        std::vector<int> ids;
        for (const ExportJob& job : kept.jobs)
            ids.insert(ids.end(), job.sampleIds.begin(), job.sampleIds.end());
        std::sort(ids.begin(), ids.end());
        for (size_t i = 0; i < ids.size(); ++i)
            EXPECT_EQ(ids[i], static_cast<int>(i));
        EXPECT_TRUE(kept.unreadable.empty());
    }
}

// MIX's program plays LEAD on the low keys and PAD -R alone on the high
// ones, so the plan writes PAD -R's mono file for it besides the pair.
DiskTree TreeWithProgram()
{
    DiskTree tree = Tree();
    std::vector<FileNode>& files = tree.partitions[0].volumes[0].files;
    for (FileNode& file : files)
        file.header = akai::HeaderFacts{};
    akai::ZoneFacts lead;
    lead.sampleName = "LEAD";
    lead.sample = 1;
    akai::ZoneFacts padRight;
    padRight.sampleName = "PAD       -R";
    padRight.sample = 2;
    akai::KeygroupFacts low;
    low.number = 1;
    low.highKey = 59;
    low.zones = {lead};
    akai::KeygroupFacts high;
    high.number = 2;
    high.lowKey = 60;
    high.zones = {padRight};
    akai::ProgramFacts program;
    program.name = "PROG";
    program.keygroups = {low, high};
    files[0].program = program;
    // And a program that was not understood.
    files.push_back(File(6, "BROKEN      ", false));
    files.back().programFailure = "not understood: its keygroup count 0 is not 1 to 99";
    return tree;
}

// A given program keeps its SFZ file and exactly the files its regions play,
// which it then names by their new places, or the reason it cannot be
// written; a given sample keeps its pair alone, not the mono file only a
// program plays.
TEST(ExportPlan, KeepingAProgramKeepsExactlyTheFilesItPlays)
{
    ExportPlan full;
    ExportChoice choice;
    choice.partition = 'a';
    choice.programs = true;
    ASSERT_TRUE(IsDone(batch::PlanExport(TreeWithProgram(), choice, full)));
    ASSERT_EQ(Paths(full), (std::vector<std::string>{"a/MIX/LEAD.wav", "a/MIX/PAD.wav",
                                                     "a/MIX/HORN.wav", "a/MIX/PAD -R.wav"}));

    const ExportPlan program = batch::KeepFiles(full, 0, 0, {0});
    EXPECT_EQ(Paths(program), (std::vector<std::string>{"a/MIX/LEAD.wav", "a/MIX/PAD -R.wav"}));
    EXPECT_EQ(program.samples, 2);
    EXPECT_EQ(program.programFiles, 1);
    ASSERT_EQ(program.programs.size(), 1u);
    EXPECT_EQ(program.programs[0].fileName, "PROG.sfz");
    std::vector<std::vector<int>> played;
    for (const batch::ProgramRegion& region : program.programs[0].regions)
        played.push_back(program.jobs.at(region.job).samples);
    EXPECT_EQ(played, (std::vector<std::vector<int>>{{1}, {2}}));

    const ExportPlan sample = batch::KeepFiles(full, 0, 0, {2});
    EXPECT_EQ(Paths(sample), std::vector<std::string>{"a/MIX/PAD.wav"});
    EXPECT_TRUE(sample.programs.empty());
    EXPECT_EQ(sample.programFiles, 0);
    EXPECT_TRUE(sample.unreadable.empty());

    // A program that cannot be written is named, not silently dropped.
    const ExportPlan broken = batch::KeepFiles(full, 0, 0, {6});
    EXPECT_TRUE(broken.jobs.empty());
    ASSERT_EQ(broken.unreadable.size(), 1u);
    EXPECT_EQ(batch::Described(broken.unreadable[0]),
              "a/MIX/BROKEN.sfz: program not understood: its keygroup count 0 is not 1 to 99");
    EXPECT_EQ(broken.programFiles, 1);
}

TEST(ExportPlan, AChoiceTheDiskDoesNotHaveIsRefused)
{
    ExportPlan plan;
    const akai::Outcome noPartition = batch::PlanExport(Tree(), {false, 'c', std::nullopt}, plan);
    EXPECT_FALSE(noPartition.IsDone());
    EXPECT_EQ(noPartition.Message(), "there is no partition c (the disk has a to b)");
    const akai::Outcome noVolume = batch::PlanExport(Tree(), {false, 'a', "DRUMS"}, plan);
    EXPECT_FALSE(noVolume.IsDone());
    EXPECT_EQ(noVolume.Message(), "there is no volume named \"DRUMS\" in partition a");
}

TEST(ExportPlan, AnUnreadableDirectoryIsCarriedAsAFailure)
{
    DiskTree tree = Tree();
    tree.partitions[1].volumes[0].failure = "Unrecovered read error";
    ExportPlan plan;
    ASSERT_TRUE(IsDone(batch::PlanExport(tree, {}, plan)));
    ASSERT_EQ(plan.unreadable.size(), 1u);
    EXPECT_EQ(batch::Described(plan.unreadable[0]),
              "b/DRUMS: file directory unreadable: Unrecovered read error");
    EXPECT_EQ(Paths(plan).back(), "b/drums (2)/KICK.wav");
}

}  // namespace
