/*
 * Turns a program's, keygroup's or zone's facts into one display line built from small pieces. A
 * key or velocity range has its ends joined by the caller's `to`, a count gets its plural, and the
 * tune is empty when untuned. ZoneText puts the tune after the sample name, then adds pan, loop
 * mode and constant pitch.
 */
#include "disk/ProgramText.h"

#include <cmath>
#include <cstdlib>

#include "disk/DiskTree.h"
#include "disk/Tuning.h"

namespace akai {

namespace {

// "+2 semitones", "-1 semitone".
std::string Signed(int value, const char* unit)
{
    // Only a positive value gets a "+" here, since to_string already writes the "-" of a negative
    // one; only 1 and -1 drop the plural s.
    return (value > 0 ? "+" : "") + std::to_string(value) + " " + unit +
           (value == 1 || value == -1 ? "" : "s");
}

// Cents to a tenth, without a trailing ".0": "+25 cents", "-0.4 cents",
// "+1 cent".
std::string SignedCents(double cents)
{
    // Rounding to tenths first makes the sign, the decimal and the plural all follow the rounded
    // value. For example, -1 fine step is -0.390625 cents, which rounds to -4 tenths and gives
    // "-0.4 cents"; 64 steps give 250 tenths, "+25 cents".
    const long tenths = std::lround(cents * 10);
    const long whole = std::labs(tenths) / 10;
    const long tenth = std::labs(tenths) % 10;
    std::string text = tenths < 0 ? "-" : "+";
    text += std::to_string(whole);
    if (tenth != 0)
        text += "." + std::to_string(tenth);
    // Only exactly 1.0 or -1.0 cent is singular.
    return text + (tenths == 10 || tenths == -10 ? " cent" : " cents");
}

std::string Plural(size_t count, const char* noun)
{
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

}  // namespace

std::string TuneText(int semitones, int fineSteps)
{
    std::string tune;
    if (semitones != 0)
        tune += " " + Signed(semitones, "semitone");
    if (fineSteps != 0)
        tune += " " + SignedCents(FineTuneCents(fineSteps));
    // With neither part set nothing is added, so an untuned line has no trailing "  tune".
    return tune.empty() ? tune : "  tune" + tune;
}

std::string KeyRangeText(uint8_t low, uint8_t high, std::string_view to)
{
    return NoteName(low) + std::string(to) + NoteName(high);
}

std::string LoopModeText(const std::optional<LoopMode>& mode)
{
    if (!mode)
        return "loop as the sample";
    switch (*mode) {
    case LoopMode::InRelease:
        return "loop in release";
    case LoopMode::UntilRelease:
        return "loop until release";
    case LoopMode::NoLoop:
        return "no loop";
    case LoopMode::ToSampleEnd:
        return "play to end";
    }
    // Reached only by a value outside the four named modes.
    return "loop ?";
}

std::string ProgramText(const ProgramFacts& program, std::string_view to)
{
    return "MIDI program " + std::to_string(program.midiProgram) + "  keys " +
           KeyRangeText(program.lowKey, program.highKey, to) + "  " +
           Plural(program.keygroups.size(), "keygroup") +
           TuneText(program.semitones, program.fineTune);
}

std::string KeygroupText(const KeygroupFacts& keygroup, std::string_view to)
{
    return "keygroup " + std::to_string(keygroup.number) + "  " +
           KeyRangeText(keygroup.lowKey, keygroup.highKey, to) +
           TuneText(keygroup.semitones, keygroup.fineTune);
}

std::string ZoneText(const ZoneFacts& zone, std::string_view to)
{
    std::string line = "zone " + std::to_string(zone.number) + "  velocity " +
                       std::to_string(zone.lowVelocity) + std::string(to) +
                       std::to_string(zone.highVelocity) + "  \"" + zone.sampleName + "\"";
    if (!zone.sample)
        line += " (missing)";
    line += TuneText(zone.semitones, zone.fineTune);
    // A zero pan shows as "0", without a sign.
    line += "  pan " + std::string(zone.pan > 0 ? "+" : "") + std::to_string(zone.pan);
    line += "  " + LoopModeText(zone.loopMode);
    if (zone.constantPitch)
        line += "  constant pitch";
    return line;
}

}  // namespace akai
