#include "presenter/FileInformation.h"

#include <cstdarg>
#include <cstdio>

#include "disk/AkaiLayout.h"
#include "disk/DiskTree.h"
#include "disk/SampleLoops.h"
#include "disk/SizeText.h"
#include "disk/Tuning.h"

namespace {

constexpr char kHeadingRule[] = "===================";

// A row from a printf-style format; every row is far shorter than this.
__attribute__((format(printf, 1, 2))) std::string Formatted(const char* format, ...)
{
    char text[128];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    return text;
}

// Seconds of sound; a rate of 0 gives none rather than an infinity.
double LengthInSeconds(uint32_t words, uint16_t rate)
{
    return rate != 0 ? static_cast<double>(words) / rate : 0.0;
}

// "+2 semitones", "-1 semitone".
std::string SignedSemitones(int semitones)
{
    return (semitones > 0 ? "+" : "") + std::to_string(semitones) +
           (semitones == 1 || semitones == -1 ? " semitone" : " semitones");
}

// Cents to a tenth, without a trailing ".0": "+25 cents", "-0.4 cents".
std::string SignedCents(double cents)
{
    std::string text = Formatted("%+.1f", cents);
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0)
        text.resize(text.size() - 2);
    return text + (text == "+1" || text == "-1" ? " cent" : " cents");
}

// "Tune: +1 semitone -50 cents", "Tune: 0" for a sample at its own pitch.
std::string TuneRow(const akai::HeaderFacts& header)
{
    std::string tune;
    if (header.semitones != 0)
        tune += " " + SignedSemitones(header.semitones);
    if (header.fineTune != 0)
        tune += " " + SignedCents(akai::FineTuneCents(header.fineTune));
    return "Tune:" + (tune.empty() ? std::string(" 0") : tune);
}

// "Loop 1: 1000-1499, hold" or "Loop 2: 10-19, 3 times": the loops an
// export writes into its sampler chunk, in frames, the end frame played, and
// repeated as often as that chunk says.
std::vector<std::string> LoopRows(const akai::HeaderFacts& header)
{
    std::vector<std::string> rows;
    for (const akai::LoopFacts& loop : header.loops) {
        const SampleHeader::Loop record{loop.last + 1, 0, loop.last - loop.first + 1,
                                        loop.hold ? SampleHeader::kHoldTime : loop.milliseconds};
        const uint32_t count = LoopPlayCount(record, header.sampleRate);
        const std::string repeats = count == 0   ? "hold"
                                    : count == 1 ? "1 time"
                                                 : std::to_string(count) + " times";
        rows.push_back("Loop " + std::to_string(loop.number) + ": " + std::to_string(loop.first) +
                       "-" + std::to_string(loop.last) + ", " + repeats);
    }
    return rows;
}

// "Play: 100-1999" when the play markers leave out part of the sample. An
// end of 0 is taken as unset; an end on or past the last word plays to the
// end.
std::vector<std::string> PlayRows(const akai::HeaderFacts& header)
{
    const uint32_t words = header.wordCount;
    const bool toTheEnd = header.playEnd == 0 || (words > 0 && header.playEnd >= words - 1);
    if (header.playStart == 0 && toTheEnd)
        return {};
    return {"Play: " + std::to_string(header.playStart) + "-" + std::to_string(header.playEnd)};
}

}  // namespace

std::vector<std::string> ProgramRows(const std::string& name)
{
    return {"Program information", kHeadingRule, "Name: " + name};
}

std::vector<std::string> SampleHeadingRows()
{
    return {"Sample information", kHeadingRule};
}

std::vector<std::string> SampleRows(const std::string& name, bool pairHalf,
                                    const akai::HeaderFacts& header)
{
    std::vector<std::string> rows;
    if (pairHalf) {
        rows.push_back("Name: " + name.substr(0, akai::kPairNameLength));
        const std::string ending = name.size() >= 2 ? name.substr(name.size() - 2) : name;
        if (ending == "-L")
            rows.push_back("Channel: left");
        if (ending == "-R")
            rows.push_back("Channel: right");
    } else {
        rows.push_back("Name: " + name);
        rows.push_back("Channel: mono");
    }
    const uint32_t words = header.wordCount;
    const uint16_t rate = header.sampleRate;
    // Bytes of data, in 32-bit unsigned arithmetic as the header's count is.
    const uint32_t bytes = words * 2u;
    const uint8_t pitch = header.pitch;
    rows.push_back(Formatted("Freq: %d Hz", static_cast<int>(rate)));
    rows.push_back("Size: " + akai::WholeSizeText(bytes));
    rows.push_back(Formatted("Length: %.3f s", LengthInSeconds(words, rate)));
    rows.push_back(Formatted("Pitch: %-4.4s (%d)", akai::NoteName(pitch & 0x7F).c_str(),
                             static_cast<int>(pitch)));
    rows.push_back(TuneRow(header));
    rows.push_back(Formatted("Number of loops: %d", static_cast<int>(header.loopCount)));
    for (std::vector<std::string> more : {LoopRows(header), PlayRows(header)})
        rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

std::vector<uint32_t> LoopMarks(const std::vector<akai::LoopFacts>& loops, size_t frames)
{
    std::vector<uint32_t> marks;
    for (const akai::LoopFacts& loop : loops) {
        marks.push_back(loop.first);
        const uint64_t after = uint64_t{loop.last} + 1;
        marks.push_back(after < frames ? static_cast<uint32_t>(after) : loop.last);
    }
    return marks;
}

std::string SaveNameProposal(const std::string& name, bool pairHalf)
{
    return akai::Trimmed(pairHalf ? name.substr(0, akai::kPairNameLength) : name);
}
