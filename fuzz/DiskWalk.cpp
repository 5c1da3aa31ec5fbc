#include "fuzz/DiskWalk.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "disk/DiskTree.h"
#include "disk/ProgramFile.h"

namespace disk_fuzz {

namespace {

// Destinations are sized exactly, so a write past what was asked for shows.
constexpr uint32_t kMaxWords = 1u << 16;
// The tree is read again, headers and programs, only for a disk of at most
// this many files: it reads every one of them without asking keepGoing.
constexpr int kMaxFilesForTree = 512;

void ReadData(CAkaiDisk& disk, int index, uint32_t count)
{
    std::vector<int16_t> mono(count);
    disk.ReadSampleData(mono.data(), count, 1);
    disk.m_files.Select(index);
    std::vector<int16_t> stereo(2 * static_cast<size_t>(count));
    disk.ReadSampleData(stereo.data(), count, 2);
    disk.m_files.Select(index);
    disk.ReadSampleData(nullptr, count, 1);
    disk.m_files.Select(index);
}

bool WalkFile(CAkaiDisk& disk, int index)
{
    SampleHeader header{};
    const bool hasHeader = disk.ReadSampleHeader(&header) == 1;

    // A program's file is read whole only when it can be one.
    if (!disk.m_files.IsSample() && disk.m_files.GetSize() >= 0 &&
        static_cast<size_t>(disk.m_files.GetSize()) <= akai::kLargestProgram) {
        std::vector<uint8_t> bytes;
        akai::ProgramFacts program;
        std::string reason;
        if (disk.ReadProgramFile(bytes))
            akai::ParseProgram(bytes.data(), bytes.size(), disk.m_files.GetType(), program, reason);
        disk.m_files.Select(index);
    }

    disk.IsStereoSample();
    disk.SelectLeftChannel();
    disk.m_files.Select(index);
    disk.SelectRightChannel();
    disk.m_files.Select(index);

    char name[13] = {};
    if (const char* current = disk.m_files.GetName())
        std::memcpy(name, current, 12);
    disk.MatchesNamePrefix(name, 12);
    disk.FindSampleByPrefix(name, 10, 0);
    disk.m_files.Select(index);

    const uint32_t words = hasHeader ? std::min(header.wordCount(), kMaxWords) : 64;
    ReadData(disk, index, words);
    // Fewer than the header claims, and more than the file can hold.
    ReadData(disk, index, words / 2);
    ReadData(disk, index, std::min(words * 2 + 1, kMaxWords));
    return hasHeader;
}

}  // namespace

WalkSummary WalkDisk(CAkaiDisk& disk, const std::function<bool()>& keepGoing)
{
    WalkSummary summary;
    summary.partitions = disk.ReadPartitions();
    for (int p = 0; disk.m_partitions.Select(p); ++p) {
        summary.volumes += disk.ReadVolumes();
        disk.IsAkaiFormat();
        for (int v = 0; disk.m_volumes.Select(v); ++v) {
            summary.files += disk.ReadFiles();
            for (int f = 0; disk.m_files.Select(f); ++f) {
                if (!keepGoing()) {
                    summary.stopped = true;
                    return summary;
                }
                summary.headers += WalkFile(disk, f) ? 1 : 0;
            }
        }
    }
    // The tree as the listing and the export read it, programs with their
    // zones' samples.
    if (summary.files <= kMaxFilesForTree && keepGoing()) {
        akai::DiskTree tree;
        akai::ReadDiskTree(disk, true, tree);
    }
    return summary;
}

}  // namespace disk_fuzz
