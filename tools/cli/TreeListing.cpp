/*
 * Prints a disk tree as indented text: partition, then volume, then its programs and samples.
 * Further lines show a program's keygroups and zones and a sample's loops. Each unreadable
 * directory, header or program is printed in place and counted, and PrintTree returns that count.
 * Volumes of a type not accepted are noted and skipped without being counted.
 */
#include "tools/cli/TreeListing.h"

#include "disk/AkaiLayout.h"
#include "disk/ProgramText.h"

namespace cli {

using akai::DiskTree;
using akai::FileNode;
using akai::HeaderFacts;
using akai::KeygroupFacts;
using akai::LoopFacts;
using akai::NoteName;
using akai::PartitionNode;
using akai::ProgramFacts;
using akai::Trimmed;
using akai::VolumeFamily;
using akai::VolumeNode;
using akai::ZoneFacts;

namespace {

std::string Quoted(const std::string& name)
{
    // Names are trimmed before quoting, so padding does not show inside the quotes.
    return "\"" + Trimmed(name) + "\"";
}

// Where a sample stands in its pair, if it is half of one.
std::string Pairing(const VolumeNode& volume, const FileNode& file)
{
    if (!file.pair)
        return {};
    // pair holds the indices of the left and right halves within the volume.
    const auto [left, right] = *file.pair;
    // A second "-R" of a pair's name: the pair took the first one.
    if (left != file.index && right != file.index)
        return "  alone, the pair of its name has an earlier right half";
    const bool isLeft = left == file.index;
    const int partner = isLeft ? right : left;
    // Stays "?" when no file of the volume has the partner's index.
    std::string partnerName = "?";
    for (const FileNode& other : volume.files) {
        if (other.index == partner)
            partnerName = Quoted(other.name);
    }
    return std::string("  stereo ") + (isLeft ? "left, right is " : "right, left is ") +
           partnerName;
}

// The listing joins a range's ends with an en dash.
constexpr char kTo[] = "\u2013";

// A program's line, then a line per keygroup, each followed by its zones.
void PrintProgram(const FileNode& file, std::FILE* out)
{
    // A program that could not be read shows its failure text where its facts would go.
    if (!file.program) {
        std::fprintf(out, "    Program %-14s %s\n", Quoted(file.name).c_str(),
                     file.programFailure.c_str());
        return;
    }
    const ProgramFacts& program = *file.program;
    std::fprintf(out, "    Program %-14s %s\n", Quoted(file.name).c_str(),
                 akai::ProgramText(program, kTo).c_str());
    for (const KeygroupFacts& keygroup : program.keygroups) {
        std::fprintf(out, "      %s\n", akai::KeygroupText(keygroup, kTo).c_str());
        for (const ZoneFacts& zone : keygroup.zones)
            std::fprintf(out, "        %s\n", akai::ZoneText(zone, kTo).c_str());
    }
}

}  // namespace

std::string LoopLine(const LoopFacts& loop)
{
    // A hold loop shows "hold" in place of a time.
    const std::string time = loop.hold ? "hold" : std::to_string(loop.milliseconds) + " ms";
    return "loop " + std::to_string(loop.number) + ": " + std::to_string(loop.first) + "\u2013" +
           std::to_string(loop.last) + ", " + time;
}

std::string SampleFacts(const HeaderFacts& header)
{
    char text[96];
    // A zero rate gives 0 s rather than a division by zero. Example: 52920 words at 44100 Hz give
    // 1.200 s.
    const double seconds =
        header.sampleRate != 0 ? static_cast<double>(header.wordCount) / header.sampleRate : 0.0;
    std::snprintf(text, sizeof text, "%5u Hz  %7.3f s  root %-3s (%3u)  %u loop%s",
                  static_cast<unsigned>(header.sampleRate), seconds, NoteName(header.pitch).c_str(),
                  static_cast<unsigned>(header.pitch), static_cast<unsigned>(header.loopCount),
                  header.loopCount == 1 ? "" : "s");
    // TuneText adds the tune part, if any, after the fixed-width fields.
    return text + akai::TuneText(header.semitones, header.fineTune);
}

int PrintTree(const DiskTree& tree, std::FILE* out)
{
    int unreadable = 0;
    for (const PartitionNode& partition : tree.partitions) {
        std::fprintf(out, "Partition %s\n", partition.name.c_str());
        if (!partition.failure.empty()) {
            std::fprintf(out, "  volume directory unreadable: %s\n", partition.failure.c_str());
            ++unreadable;
        }
        for (const VolumeNode& volume : partition.volumes) {
            // Listed volumes are numbered from 1, while index counts from 0.
            if (!akai::IsAcceptedVolumeType(volume.type)) {
                std::fprintf(out, "  volume %d has type %u: skipped\n", volume.index + 1,
                             static_cast<unsigned>(volume.type));
                continue;
            }
            std::fprintf(out, "  Volume %-14s %s\n", Quoted(volume.name).c_str(),
                         VolumeFamily(volume.type).c_str());
            if (!volume.failure.empty()) {
                std::fprintf(out, "    file directory unreadable: %s\n", volume.failure.c_str());
                ++unreadable;
            }
            for (const FileNode& file : volume.files) {
                if (!file.isSample) {
                    // Read without the headers, a program is its name alone.
                    if (!file.program && file.programFailure.empty())
                        std::fprintf(out, "    Program %s\n", Quoted(file.name).c_str());
                    else
                        PrintProgram(file, out);
                    // A program counts as unreadable only when it has failure text.
                    unreadable += file.programFailure.empty() ? 0 : 1;
                    continue;
                }
                std::string facts;
                // A sample with neither a header nor a failure is listed by name alone and is not
                // counted.
                if (file.header) {
                    facts = SampleFacts(*file.header);
                } else if (!file.headerFailure.empty()) {
                    facts = "header unreadable: " + file.headerFailure;
                    ++unreadable;
                }
                std::fprintf(out, "    Sample  %-14s %s%s\n", Quoted(file.name).c_str(),
                             facts.c_str(), Pairing(volume, file).c_str());
                // Loop lines follow only when a header was read.
                if (file.header) {
                    for (const LoopFacts& loop : file.header->loops)
                        std::fprintf(out, "      %s\n", LoopLine(loop).c_str());
                }
            }
        }
    }
    return unreadable;
}

}  // namespace cli
