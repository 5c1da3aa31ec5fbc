#include "tools/cli/TreeListing.h"

#include <cmath>

#include "disk/AkaiLayout.h"
#include "disk/Tuning.h"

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
    return "\"" + Trimmed(name) + "\"";
}

// Where a sample stands in its pair, if it is half of one.
std::string Pairing(const VolumeNode& volume, const FileNode& file)
{
    if (!file.pair)
        return {};
    const auto [left, right] = *file.pair;
    // A second "-R" of a pair's name: the pair took the first one.
    if (left != file.index && right != file.index)
        return "  alone, the pair of its name has an earlier right half";
    const bool isLeft = left == file.index;
    const int partner = isLeft ? right : left;
    std::string partnerName = "?";
    for (const FileNode& other : volume.files) {
        if (other.index == partner)
            partnerName = Quoted(other.name);
    }
    return std::string("  stereo ") + (isLeft ? "left, right is " : "right, left is ") +
           partnerName;
}

// "+2 semitones", "-1 semitone".
std::string Signed(int value, const char* unit)
{
    return (value > 0 ? "+" : "") + std::to_string(value) + " " + unit +
           (value == 1 || value == -1 ? "" : "s");
}

// Cents to a tenth, without a trailing ".0": "+25 cents", "-0.4 cents",
// "+1 cent".
std::string SignedCents(double cents)
{
    const long tenths = std::lround(cents * 10);
    const long whole = std::labs(tenths) / 10;
    const long tenth = std::labs(tenths) % 10;
    std::string text = tenths < 0 ? "-" : "+";
    text += std::to_string(whole);
    if (tenth != 0)
        text += "." + std::to_string(tenth);
    return text + (tenths == 10 || tenths == -10 ? " cent" : " cents");
}

// "C3–G8".
std::string Keys(uint8_t low, uint8_t high)
{
    return NoteName(low) + "\u2013" + NoteName(high);
}

std::string LoopModeText(const std::optional<akai::LoopMode>& mode)
{
    if (!mode)
        return "loop as the sample";
    switch (*mode) {
    case akai::LoopMode::InRelease:
        return "loop in release";
    case akai::LoopMode::UntilRelease:
        return "loop until release";
    case akai::LoopMode::NoLoop:
        return "no loop";
    case akai::LoopMode::ToSampleEnd:
        return "play to end";
    }
    return "loop ?";
}

std::string Plural(size_t count, const char* noun)
{
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

std::string ZoneLine(const ZoneFacts& zone)
{
    std::string line = "zone " + std::to_string(zone.number) + "  velocity " +
                       std::to_string(zone.lowVelocity) + "\u2013" +
                       std::to_string(zone.highVelocity) + "  \"" + zone.sampleName + "\"";
    if (!zone.sample)
        line += " (missing)";
    line += TuneText(zone.semitones, zone.fineTune);
    line += "  pan " + std::string(zone.pan > 0 ? "+" : "") + std::to_string(zone.pan);
    line += "  " + LoopModeText(zone.loopMode);
    if (zone.constantPitch)
        line += "  constant pitch";
    return line;
}

// A program's line, then a line per keygroup, each followed by its zones.
void PrintProgram(const FileNode& file, std::FILE* out)
{
    if (!file.program) {
        std::fprintf(out, "    Program %-14s %s\n", Quoted(file.name).c_str(),
                     file.programFailure.c_str());
        return;
    }
    const ProgramFacts& program = *file.program;
    std::fprintf(out, "    Program %-14s MIDI program %u  keys %s  %s%s\n",
                 Quoted(file.name).c_str(), static_cast<unsigned>(program.midiProgram),
                 Keys(program.lowKey, program.highKey).c_str(),
                 Plural(program.keygroups.size(), "keygroup").c_str(),
                 TuneText(program.semitones, program.fineTune).c_str());
    for (const KeygroupFacts& keygroup : program.keygroups) {
        std::fprintf(out, "      keygroup %d  %s%s\n", keygroup.number,
                     Keys(keygroup.lowKey, keygroup.highKey).c_str(),
                     TuneText(keygroup.semitones, keygroup.fineTune).c_str());
        for (const ZoneFacts& zone : keygroup.zones)
            std::fprintf(out, "        %s\n", ZoneLine(zone).c_str());
    }
}

}  // namespace

std::string TuneText(int semitones, int fineSteps)
{
    std::string tune;
    if (semitones != 0)
        tune += " " + Signed(semitones, "semitone");
    if (fineSteps != 0)
        tune += " " + SignedCents(akai::FineTuneCents(fineSteps));
    return tune.empty() ? tune : "  tune" + tune;
}

std::string LoopLine(const LoopFacts& loop)
{
    const std::string time = loop.hold ? "hold" : std::to_string(loop.milliseconds) + " ms";
    return "loop " + std::to_string(loop.number) + ": " + std::to_string(loop.first) + "\u2013" +
           std::to_string(loop.last) + ", " + time;
}

std::string SampleFacts(const HeaderFacts& header)
{
    char text[96];
    const double seconds =
        header.sampleRate != 0 ? static_cast<double>(header.wordCount) / header.sampleRate : 0.0;
    std::snprintf(text, sizeof text, "%5u Hz  %7.3f s  root %-3s (%3u)  %u loop%s",
                  static_cast<unsigned>(header.sampleRate), seconds, NoteName(header.pitch).c_str(),
                  static_cast<unsigned>(header.pitch), static_cast<unsigned>(header.loopCount),
                  header.loopCount == 1 ? "" : "s");
    return text + TuneText(header.semitones, header.fineTune);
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
                    unreadable += file.programFailure.empty() ? 0 : 1;
                    continue;
                }
                std::string facts;
                if (file.header) {
                    facts = SampleFacts(*file.header);
                } else if (!file.headerFailure.empty()) {
                    facts = "header unreadable: " + file.headerFailure;
                    ++unreadable;
                }
                std::fprintf(out, "    Sample  %-14s %s%s\n", Quoted(file.name).c_str(),
                             facts.c_str(), Pairing(volume, file).c_str());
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
