#include "presenter/FileInformation.h"

#include <cstdarg>
#include <cstdio>

#include "disk/AkaiLayout.h"
#include "disk/DiskTree.h"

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
    // Bytes of data in whole KB, in 32-bit unsigned arithmetic.
    const uint32_t kilobytes = static_cast<uint32_t>(words * 2u) >> 10;
    const uint8_t pitch = header.pitch;
    rows.push_back(Formatted("Freq: %d Hz", static_cast<int>(rate)));
    rows.push_back(Formatted("Size: %d KB", static_cast<int>(kilobytes)));
    rows.push_back(Formatted("Length: %.3f s", LengthInSeconds(words, rate)));
    rows.push_back(Formatted("Pitch: %-4.4s (%d)", akai::NoteName(pitch & 0x7F).c_str(),
                             static_cast<int>(pitch)));
    rows.push_back(Formatted("Number of loops: %d", static_cast<int>(header.loopCount)));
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

std::string SaveNameProposal(const std::string& name)
{
    return akai::Trimmed(name.substr(0, akai::kPairNameLength));
}
