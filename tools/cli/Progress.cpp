/*
 * Draws a one-line progress bar on the error stream, using a carriage return and an erase-line
 * escape, and lets ordinary lines appear between redraws: Line erases the bar, prints, then draws
 * it again. Start sets the totals and Advance adds to the done counts. When the bar is off, every
 * call only updates state.
 */
#include "tools/cli/Progress.h"

#include <algorithm>

#include "disk/SizeText.h"
#include "platform/Console.h"

namespace cli {

namespace {

constexpr int kBarCells = 20;

}  // namespace

std::string BarLine(int samplesDone, int samplesTotal, uint64_t bytesDone, uint64_t bytesTotal,
                    const std::string& name, int width)
{
    // The share done is taken from bytes, then from samples when there are no bytes, and is full
    // when both totals are zero. Example: 3 MB of 12 MB gives 0.25, so 5 of 20 cells are filled.
    const double part = bytesTotal != 0     ? static_cast<double>(bytesDone) / bytesTotal
                        : samplesTotal != 0 ? static_cast<double>(samplesDone) / samplesTotal
                                            : 1.0;
    // The clamp keeps a done count above its total from overrunning the 20 cells.
    const int filled = std::clamp(static_cast<int>(part * kBarCells), 0, kBarCells);
    std::string line = "[" + std::string(filled, '#') + std::string(kBarCells - filled, '-') +
                       "] " + std::to_string(samplesDone) + "/" + std::to_string(samplesTotal) +
                       " samples, " + akai::SizeText(bytesDone) + " of " +
                       akai::SizeText(bytesTotal);
    if (!name.empty())
        line += "  " + name;
    // The name comes last, so the cut drops it first and the counts only on very narrow terminals.
    if (width > 0 && line.size() > static_cast<size_t>(width))
        line.resize(static_cast<size_t>(width));
    return line;
}

int TerminalWidth(std::FILE* stream)
{
    const int columns = TerminalColumns(stream);
    // A width of zero or less, when none is known, falls back to 80.
    return columns > 0 ? columns : 80;
}

Progress::Progress(std::FILE* err, bool showBar) : m_err(err), m_showBar(showBar) {}

void Progress::Start(int samples, uint64_t bytes)
{
    m_samplesTotal = samples;
    m_bytesTotal = bytes;
    Draw();
}

void Progress::Begin(const std::string& name)
{
    m_name = name;
    Draw();
}

void Progress::Advance(int samples, uint64_t bytes)
{
    m_samplesDone += samples;
    m_bytesDone += bytes;
    Draw();
}

void Progress::Line(std::FILE* stream, const std::string& text)
{
    Clear();
    std::fprintf(stream, "%s\n", text.c_str());
    std::fflush(stream);
    Draw();
}

void Progress::Finish()
{
    Clear();
}

void Progress::Draw()
{
    if (!m_showBar)
        return;
    // One column is kept free so the cursor never wraps to a new line.
    const int width = TerminalWidth(m_err) - 1;
    const std::string line =
        BarLine(m_samplesDone, m_samplesTotal, m_bytesDone, m_bytesTotal, m_name, width);
    std::fprintf(m_err, "\r\033[K%s", line.c_str());
    std::fflush(m_err);
    m_drawn = true;
}

void Progress::Clear()
{
    // m_drawn keeps Clear from erasing a line that does not hold the bar.
    if (!m_drawn)
        return;
    std::fprintf(m_err, "\r\033[K");
    std::fflush(m_err);
    m_drawn = false;
}

}  // namespace cli
