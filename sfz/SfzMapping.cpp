/*
 * Turns the sampler's program, keygroup, zone and sample-header values into the plain SFZ values
 * of SfzInstrument. GroupOf makes a group without regions from a keygroup clipped to the program's
 * keys. RegionOf fills one region from a zone and its sample, using the small converters above it.
 * Each converter clamps its input first, so an out-of-range value is held at an end of its range
 * rather than rejected.
 */
#include "sfz/SfzMapping.h"

#include <algorithm>
#include <cmath>

#include "disk/Tuning.h"

namespace sfz {

namespace {

constexpr int kLastStep = 99;  // the envelope and loudness run 0 to 99
constexpr double kLongestEnvelopeMs = 20000.0;
constexpr int kHighestNote = 127;
// SFZ's volume opcode goes no higher than +6 dB.
constexpr int kLoudestTenths = 60;

}  // namespace

Tuning SplitTuning(double cents)
{
    Tuning tuning;
    // lround rounds halves away from zero, so with 100 cents to a semitone, 250 cents gives
    // transpose 3 and tune -50, and -250 gives -3 and 50; tune thus stays within -50 to 50.
    tuning.transpose = static_cast<int>(std::lround(cents / akai::kCentsPerSemitone));
    tuning.tune = static_cast<int>(std::lround(cents - tuning.transpose * akai::kCentsPerSemitone));
    return tuning;
}

double TotalCents(const akai::ProgramFacts& program, const akai::KeygroupFacts& keygroup,
                  const akai::ZoneFacts& zone, const akai::HeaderFacts& sample)
{
    const int semitones =
        program.semitones + keygroup.semitones + zone.semitones + sample.semitones;
    const int fine = program.fineTune + keygroup.fineTune + zone.fineTune + sample.fineTune;
    return akai::TuningCents(semitones, fine);
}

int PanPercent(int pan)
{
    // -70 is held at -50 and gives -100; 25 gives 50.
    return 2 * std::clamp(pan, -50, 50);
}

const char* LoopModeOpcode(akai::LoopMode mode)
{
    switch (mode) {
    case akai::LoopMode::InRelease:
        return "loop_continuous";
    case akai::LoopMode::UntilRelease:
        return "loop_sustain";
    case akai::LoopMode::NoLoop:
        return "no_loop";
    case akai::LoopMode::ToSampleEnd:
        return "one_shot";
    }
    // Reached only for a value outside the four listed modes.
    return "no_loop";
}

int EnvelopeMilliseconds(int value)
{
    const int step = std::clamp(value, 0, kLastStep);
    // Step 0 returns 0 outright instead of going through pow. Otherwise step 50 gives 20000 to the
    // power 50/99, about 149 ms, and step 99 gives 20000 ms.
    if (step == 0)
        return 0;
    return static_cast<int>(
        std::lround(std::pow(kLongestEnvelopeMs, static_cast<double>(step) / kLastStep)));
}

int SustainTenths(int value)
{
    return static_cast<int>(std::lround(std::clamp(value, 0, kLastStep) * 1000.0 / kLastStep));
}

int VolumeTenths(int programLoudness, int zoneLoudness)
{
    // Program 99 adds 0 and 74 adds -100 (-10 dB); zone 50 adds 100, and the sum is capped at 60,
    // so 99 with zone 50 writes +6 dB.
    const int program = (std::clamp(programLoudness, 0, kLastStep) - kLastStep) * 4;
    const int zone = std::clamp(zoneLoudness, -50, 50) * 2;
    return std::min(program + zone, kLoudestTenths);
}

Region RegionOf(const akai::ProgramFacts& program, const akai::KeygroupFacts& keygroup,
                const akai::ZoneFacts& zone, const akai::HeaderFacts& sample,
                const std::string& sampleFile, std::optional<int> otherPan)
{
    Region region;
    region.sample = sampleFile;
    region.lowVelocity = zone.lowVelocity;
    region.highVelocity = zone.highVelocity;
    region.keyCenter = std::min<int>(sample.pitch, kHighestNote);
    const Tuning tuning = SplitTuning(TotalCents(program, keygroup, zone, sample));
    region.transpose = tuning.transpose;
    region.tune = tuning.tune;
    region.keyTrack = !zone.constantPitch;
    // Integer halving truncates toward zero: zone pans 10 and -5 give (20 - 10) / 2 = 5.
    region.pan =
        otherPan ? (PanPercent(zone.pan) + PanPercent(*otherPan)) / 2 : PanPercent(zone.pan);
    region.volumeTenths = VolumeTenths(program.loudness, zone.loudness);

    // The zone's mode, or the sample's when the zone defers to it.
    const std::optional<akai::LoopMode> mode = zone.loopMode ? zone.loopMode : sample.loopMode;
    // With no mode from zone or sample, the region counts as looping but gets no loop_mode, which
    // leaves the player's default, and it still takes loop points when the sample has any.
    const bool loops =
        !mode || *mode == akai::LoopMode::InRelease || *mode == akai::LoopMode::UntilRelease;
    // A looping mode without a usable loop plays the sample once, as the
    // sampler does.
    if (mode)
        region.loopMode = loops && sample.loops.empty() ? "no_loop" : LoopModeOpcode(*mode);
    // Only the sample's first loop becomes loop_start and loop_end; no_loop and one_shot modes get
    // no loop points.
    if (loops && !sample.loops.empty()) {
        region.loopStart = sample.loops.front().first;
        region.loopEnd = sample.loops.front().last;
    }
    return region;
}

std::optional<Group> GroupOf(const akai::ProgramFacts& program, const akai::KeygroupFacts& keygroup)
{
    Group group;
    group.keygroup = keygroup.number;
    // A keygroup of 30 to 80 in a program of 40 to 127 yields keys 40 to 80; ranges that do not
    // overlap yield nothing.
    group.lowKey = std::max(keygroup.lowKey, program.lowKey);
    group.highKey = std::min(keygroup.highKey, program.highKey);
    if (group.lowKey > group.highKey)
        return std::nullopt;
    group.attackMs = EnvelopeMilliseconds(keygroup.attack);
    group.decayMs = EnvelopeMilliseconds(keygroup.decay);
    group.sustainTenths = SustainTenths(keygroup.sustain);
    group.releaseMs = EnvelopeMilliseconds(keygroup.release);
    return group;
}

}  // namespace sfz
