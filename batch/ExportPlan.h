// Which files an export writes, and under which names, decided from the
// disk's tree before anything is read or written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "disk/DiskTree.h"

namespace batch {

// The plan is made from the disk's tree, read by the disk model.
using akai::DiskTree;
using akai::FileNode;
using akai::PartitionNode;
using akai::VolumeNode;

// A file of the plan that is in no place, or a directory that could not be
// read, and why.
struct FailedFile {
    std::string shown;  // "<partition>/<volume>/<name>.wav", or the directory's folder
    std::string reason;
    // For a program that cannot be written: where its file is, so that an
    // export of the files chosen by hand still names it.
    struct Place {
        int partition = 0;
        int volume = 0;
        int file = 0;
    };
    std::optional<Place> program = std::nullopt;
};

// The one line that names it: "<shown>: <reason>".
inline std::string Described(const FailedFile& failed)
{
    return failed.shown + ": " + failed.reason;
}

struct ExportChoice {
    bool mono = false;
    std::optional<char> partition;
    std::optional<std::string> volume;
    // The volume by its index in the chosen partition, for a caller that
    // knows which one it means when two share a name.
    std::optional<int> volumeIndex = std::nullopt;
    // Each program of an exported volume as an SFZ instrument beside the
    // WAV files; the tree must have been read with its headers.
    bool programs = false;
};

// One WAV file: a sample alone, or a stereo pair.
struct ExportJob {
    int partition = 0;  // indices in the disk model
    int volume = 0;
    int file = 0;  // the file the export starts from (the left of a pair)
    int channels = 1;
    std::vector<int> samples;  // the file indices written into it
    // Each of those samples' number within the plan (0 to samples - 1), so a
    // sample that two files hold is counted once.
    std::vector<int> sampleIds;
    std::vector<std::string> sampleNames;
    // Where each of them lies on the device, as the disk's tree found it;
    // unset for one whose blocks cannot be addressed.
    std::vector<std::optional<akai::FileLocation>> locations;
    std::string folder;      // below OUTDIR: "<partition>/<volume>"
    std::string fileName;    // "<name>.wav"
    uint64_t diskBytes = 0;  // bytes of the sample files read
    // A half's mono file that only a program's zone plays: the export of
    // the sample alone writes its pair instead.
    bool forProgramsOnly = false;
};

// A region of an SFZ instrument: the zone it comes from and the WAV file of
// the plan it plays.
struct ProgramRegion {
    size_t keygroup = 0;  // index in the program's keygroups
    size_t zone = 0;      // index in its zones: the zone whose values it takes
    // For a stereo pair, the right half's zone (zone is the left half's).
    std::optional<size_t> rightZone = std::nullopt;
    size_t job = 0;  // index in the plan's jobs
    // The sample's header (the left half's, for a pair): root, tune, loops.
    akai::HeaderFacts header = {};
};

// One program written as "<program>.sfz" in its volume's folder.
struct ProgramJob {
    int partition = 0;
    int volume = 0;
    int file = 0;
    std::string folder;    // below OUTDIR: "<partition>/<volume>"
    std::string fileName;  // "<name>.sfz"
    std::string partitionName;
    std::string volumeName;  // trimmed
    akai::ProgramFacts program;
    std::vector<ProgramRegion> regions;
    // The zones that cannot be mapped, each with why: "keygroup 3, zone 2
    // names \"STRING 4\", which this volume does not hold".
    std::vector<std::string> unmapped;
};

struct ExportPlan {
    std::vector<ExportJob> jobs;
    // The programs, written after every WAV file, so that each region names
    // a file that exists.
    std::vector<ProgramJob> programs;
    // Directories that could not be read, with the reason.
    std::vector<FailedFile> unreadable;
    // Volume entries of a type other than the sampler's, named once each.
    std::vector<std::string> skipped;
    int samples = 0;
    uint64_t diskBytes = 0;
    // Program files of the chosen volumes, understood or not.
    int programFiles = 0;
};

// Plans the export of the chosen partitions and volumes. A stereo pair is
// written once, as one file named after its first 10 characters, unless
// choice.mono; a sample that belongs to a pair found from its partner is not
// written again on its own, and one that the pair it finds does not hold
// (a second "-R" of the same name) is written alone. Every sample is in a
// job. With choice.programs, each program of a chosen volume is in
// programs, and the half of a pair that a zone plays alone is written as a
// mono file too; a program not understood is in unreadable. Volumes of a
// type other than 1, 3 and 7 are named in skipped. Failed with the reason
// when the choice names a partition or volume the disk does not have.
akai::Outcome PlanExport(const DiskTree& tree, const ExportChoice& choice, ExportPlan& plan);

// The part of a plan that writes the given files of one volume: every job
// that holds one of them (so a pair is written whole when either half is
// given), with the samples numbered again; and each given program with
// exactly the files its regions play, or the reason it cannot be written.
// Files the plan does not hold are left out; the directories and volume
// types it could not include are not carried over.
ExportPlan KeepFiles(const ExportPlan& plan, int partition, int volume,
                     const std::vector<int>& files);

// The plan without its programs: no SFZ file is written and none that cannot
// be is named, while the WAV files they play stay in the plan.
ExportPlan LeaveOutPrograms(ExportPlan plan);

}  // namespace batch
