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
std::string TuneRow(const SampleHeader& header)
{
    std::string tune;
    if (header.semitones() != 0)
        tune += " " + SignedSemitones(header.semitones());
    if (header.fineTune() != 0)
        tune += " " + SignedCents(akai::FineTuneCents(header.fineTune()));
    return "Tune:" + (tune.empty() ? std::string(" 0") : tune);
}

// "Loop 1: 1000-1499, hold" or "Loop 2: 10-19, 3 times": the loops an
// export writes into its sampler chunk, in frames, the end frame played.
std::vector<std::string> LoopRows(const SampleHeader& header)
{
    std::vector<std::string> rows;
    for (const SamplerLoop& loop : SamplerDataOf(header, header.wordCount()).loops) {
        const std::string repeats = loop.playCount == 0 ? "hold"
                                    : loop.playCount == 1
                                        ? "1 time"
                                        : std::to_string(loop.playCount) + " times";
        rows.push_back("Loop " + std::to_string(loop.cueId + 1) + ": " +
                       std::to_string(loop.start) + "-" + std::to_string(loop.end) + ", " +
                       repeats);
    }
    return rows;
}

// "Play: 100-1999" when the play markers leave out part of the sample. An
// end of 0 is taken as unset; an end on or past the last word plays to the
// end.
std::vector<std::string> PlayRows(const SampleHeader& header)
{
    const uint32_t words = header.wordCount();
    const uint32_t start = header.start();
    const uint32_t end = header.end();
    const bool toTheEnd = end == 0 || (words > 0 && end >= words - 1);
    if (start == 0 && toTheEnd)
        return {};
    return {"Play: " + std::to_string(start) + "-" + std::to_string(end)};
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
                                    const SampleHeader& header)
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
    const uint32_t words = header.wordCount();
    const uint16_t rate = header.sampleRate();
    // Bytes of data, in 32-bit unsigned arithmetic as the header's count is.
    const uint32_t bytes = words * 2u;
    const uint8_t pitch = header.pitch();
    rows.push_back(Formatted("Freq: %d Hz", static_cast<int>(rate)));
    rows.push_back("Size: " + akai::WholeSizeText(bytes));
    rows.push_back(Formatted("Length: %.3f s", LengthInSeconds(words, rate)));
    rows.push_back(Formatted("Pitch: %-4.4s (%d)", akai::NoteName(pitch & 0x7F).c_str(),
                             static_cast<int>(pitch)));
    rows.push_back(TuneRow(header));
    rows.push_back(Formatted("Number of loops: %d", static_cast<int>(header.loopCount())));
    for (std::vector<std::string> more : {LoopRows(header), PlayRows(header)})
        rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

std::vector<uint32_t> LoopMarks(const SampleHeader& header)
{
    std::vector<uint32_t> marks;
    const uint32_t words = header.wordCount();
    for (int k = 0; k < SampleHeader::kMaxLoops; ++k) {
        if (!header.loopUsable(k, words))
            continue;
        const SampleHeader::Loop loop = header.loop(k);
        marks.push_back(loop.at - loop.length);
        marks.push_back(loop.at);
    }
    return marks;
}

std::string SaveNameProposal(const std::string& name, bool pairHalf)
{
    return akai::Trimmed(pairHalf ? name.substr(0, akai::kPairNameLength) : name);
}
