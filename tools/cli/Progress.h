// How far an export has come: a bar redrawn in place on standard error when
// that is a terminal, otherwise nothing but the lines the exporter prints.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace cli {

// The bar's one line, at most width characters: the bar itself, samples and
// bytes done of the total, and as much of the current name as fits.
std::string BarLine(int samplesDone, int samplesTotal, uint64_t bytesDone, uint64_t bytesTotal,
                    const std::string& name, int width);

class Progress {
public:
    // showBar: draw the bar on err (the caller decides: err is a terminal).
    Progress(std::FILE* err, bool showBar);

    void Start(int samples, uint64_t bytes);
    // The file being written now.
    void Begin(const std::string& name);
    void Advance(int samples, uint64_t bytes);
    // Prints a whole line on stream without tearing the bar.
    void Line(std::FILE* stream, const std::string& text);
    // Removes the bar.
    void Finish();

    bool ShowsBar() const { return m_showBar; }

private:
    void Draw();
    void Clear();

    std::FILE* m_err;
    bool m_showBar;
    bool m_drawn = false;
    int m_samplesDone = 0;
    int m_samplesTotal = 0;
    uint64_t m_bytesDone = 0;
    uint64_t m_bytesTotal = 0;
    std::string m_name;
};

// The terminal's width in columns, or 80.
int TerminalWidth(std::FILE* stream);

}  // namespace cli
