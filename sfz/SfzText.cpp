#include <cstdio>
#include <cstdlib>

#include "sfz/SfzInstrument.h"

namespace sfz {

namespace {

// Plain printable ASCII on one line: a name from a file system may hold
// anything, and a line end would end the comment.
std::string Printable(const std::string& text)
{
    std::string out;
    for (const char c : text)
        out += c >= 0x20 && c < 0x7F ? c : '_';
    return out;
}

// A whole number of thousandths or tenths as a decimal, without the C
// library's locale: 1500 thousandths is "1.500", -76 tenths "-7.6".
std::string Decimal(long value, long scale, int digits)
{
    const long magnitude = std::labs(value);
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, "%0*ld", digits, magnitude % scale);
    return (value < 0 ? "-" : "") + std::to_string(magnitude / scale) + "." + fraction;
}

void Opcode(std::string& text, const char* name, const std::string& value)
{
    text += name;
    text += '=';
    text += value;
    text += '\n';
}

void Opcode(std::string& text, const char* name, long value)
{
    Opcode(text, name, std::to_string(value));
}

// The keys stand in each region rather than its group: converters that
// make an instrument of each group read them there.
void RegionText(std::string& text, const Group& group, const Region& region)
{
    text += "<region>\n";
    Opcode(text, "sample", region.sample);
    Opcode(text, "lokey", group.lowKey);
    Opcode(text, "hikey", group.highKey);
    Opcode(text, "lovel", region.lowVelocity);
    Opcode(text, "hivel", region.highVelocity);
    Opcode(text, "pitch_keycenter", region.keyCenter);
    Opcode(text, "transpose", region.transpose);
    Opcode(text, "tune", region.tune);
    if (!region.keyTrack)
        Opcode(text, "pitch_keytrack", 0);
    Opcode(text, "pan", region.pan);
    Opcode(text, "volume", Decimal(region.volumeTenths, 10, 1));
    if (!region.loopMode.empty())
        Opcode(text, "loop_mode", region.loopMode);
    if (region.loopStart && region.loopEnd) {
        Opcode(text, "loop_start", static_cast<long>(*region.loopStart));
        Opcode(text, "loop_end", static_cast<long>(*region.loopEnd));
    }
}

}  // namespace

std::string InstrumentText(const Instrument& instrument)
{
    std::string text;
    text += "// Program \"" + Printable(instrument.program) + "\" of volume \"" +
            Printable(instrument.volume) + "\", partition " + Printable(instrument.partition) +
            ", disk \"" + Printable(instrument.disk) + "\"\n";
    text += "// Written by Quillaxon from an Akai S1000/S3000 program. Approximate:\n";
    text += "// ampeg_attack, ampeg_decay, ampeg_sustain and ampeg_release from the\n";
    text += "// sampler's 0-99 envelope steps, and volume from its loudness, which have no\n";
    text += "// published scale. Keys, velocities, root notes, tuning, pan and loops are exact.\n";
    for (const std::string& leftOut : instrument.leftOut)
        text += "// Left out: " + Printable(leftOut) + "\n";
    for (const Group& group : instrument.groups) {
        text += "\n// keygroup " + std::to_string(group.keygroup) + ", keys " +
                std::to_string(group.lowKey) + " to " + std::to_string(group.highKey) + "\n";
        text += "<group>\n";
        Opcode(text, "ampeg_attack", Decimal(group.attackMs, 1000, 3));
        Opcode(text, "ampeg_decay", Decimal(group.decayMs, 1000, 3));
        Opcode(text, "ampeg_sustain", Decimal(group.sustainTenths, 10, 1));
        Opcode(text, "ampeg_release", Decimal(group.releaseMs, 1000, 3));
        for (const Region& region : group.regions)
            RegionText(text, group, region);
    }
    return text;
}

}  // namespace sfz
