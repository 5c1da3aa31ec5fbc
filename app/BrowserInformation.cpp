// The Information list: what the current file is, from its sample header, and
// the preview that follows for a sample.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "app/BrowserDlg.h"
#include "app/ListBox.h"
#include "app/WaveformStrip.h"
#include "disk/NoteNames.h"
#include "disk/SampleHeader.h"
#include "sound/SamplePreview.h"
#include "sound/SoundLibrary.h"

namespace {

constexpr char kHeadingRule[] = "===================";
// Both halves of a pair share the first ten characters of their names.
constexpr size_t kPairNameLength = 10;

// A row from a printf-style format; every row is far shorter than this.
__attribute__((format(printf, 2, 3))) void AddFormattedRow(CListBox* box, const char* format, ...)
{
    char text[128];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    box->AddString(text);
}

std::string WithoutTrailingBlanks(std::string text)
{
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Seconds of sound; a rate of 0 gives none rather than an infinity.
double LengthInSeconds(uint32_t words, uint16_t rate)
{
    return rate != 0 ? static_cast<double>(words) / rate : 0.0;
}

}  // namespace

int CBrowserDlg::ShowInformation()
{
    if (!m_disk->IsAspiLoaded())
        return 0;
    const char* current = m_disk->m_files.GetName();
    const std::string name = current != nullptr ? current : "";
    if (!m_disk->m_files.IsSample()) {
        m_infoBox->AddString("Program information");
        m_infoBox->AddString(kHeadingRule);
        m_infoBox->AddString("Name: " + name);
        return 1;
    }

    m_infoBox->AddString("Sample information");
    m_infoBox->AddString(kHeadingRule);
    SampleHeader header{};
    if (!m_disk->ReadSampleHeader(&header)) {
        if (m_disk->m_lastStatus != 0)
            m_sampleFailure = WithoutTrailingBlanks(name) + ": " + m_disk->GetSenseText();
        return 1;
    }
    if (m_disk->IsStereoSample()) {
        m_infoBox->AddString("Name: " + name.substr(0, kPairNameLength));
        const std::string ending = name.size() >= 2 ? name.substr(name.size() - 2) : name;
        if (ending == "-L")
            m_infoBox->AddString("Channel: left");
        if (ending == "-R")
            m_infoBox->AddString("Channel: right");
    } else {
        m_infoBox->AddString("Name: " + name);
        m_infoBox->AddString("Channel: mono");
    }

    // The figures describe this file alone, also for one half of a pair.
    const uint32_t words = header.wordCount();
    const uint16_t rate = header.sampleRate();
    // Bytes of data in whole KB, in 32-bit unsigned arithmetic.
    const uint32_t kilobytes = static_cast<uint32_t>(words * 2u) >> 10;
    const uint8_t pitch = header.pitch();
    const char* noteName = NoteNames + (pitch & 0x7F) * kNoteNameWidth;
    AddFormattedRow(m_infoBox, "Freq: %d Hz", static_cast<int>(rate));
    AddFormattedRow(m_infoBox, "Size: %d KB", static_cast<int>(kilobytes));
    AddFormattedRow(m_infoBox, "Length: %.3f s", LengthInSeconds(words, rate));
    AddFormattedRow(m_infoBox, "Pitch: %-4.4s (%d)", noteName, static_cast<int>(pitch));
    AddFormattedRow(m_infoBox, "Number of loops: %d", static_cast<int>(header.loopCount()));

    PlayPreview();
    if (m_disk->m_lastStatus != 0)
        m_sampleFailure = WithoutTrailingBlanks(name) + ": " + m_disk->GetSenseText();
    else {
        ShowWaveform();
        ShowLoopMarks(header);
    }
    return 1;
}

void CBrowserDlg::ShowLoopMarks(const SampleHeader& header)
{
    SampleHeader source = header;
    const int row = m_filesBox->GetCurSel();
    if (m_disk->IsStereoSample() && row >= 0) {
        // The pair's loops are the left half's, as its export keeps them. A
        // left half that cannot be read leaves the strip without marks
        // rather than the window with a failure the preview did not have.
        SampleHeader left{};
        const int status = m_disk->m_lastStatus;
        const bool read = m_disk->SelectLeftChannel() && m_disk->ReadSampleHeader(&left);
        source = read ? left : SampleHeader{};
        m_disk->m_lastStatus = status;
        m_disk->m_files.Select(m_filesBox->GetItemData(row));
    }
    std::vector<uint32_t> marks;
    const uint32_t words = source.wordCount();
    for (int k = 0; k < SampleHeader::kMaxLoops; ++k) {
        if (!source.loopUsable(k, words))
            continue;
        const SampleHeader::Loop loop = source.loop(k);
        marks.push_back(loop.at - loop.length);
        marks.push_back(loop.at);
    }
    m_waveform->SetMarks(std::move(marks));
}

void CBrowserDlg::ShowWaveform()
{
    // The preview has just read the sample, or both halves of its pair, into
    // its sound; the strip shows those frames, so nothing is read twice.
    const int16_t* words = nullptr;
    int frames = 0;
    int channels = 0;
    if (m_sample == nullptr || !FSOUND_Sample_PeekFrames(m_sample, &words, &frames, &channels) ||
        frames <= 0 || channels <= 0) {
        m_waveform->Clear();
        return;
    }
    m_waveform->SetSample(
        std::vector<int16_t>(words, words + static_cast<size_t>(frames) * channels), channels);
}

void CBrowserDlg::PlayPreview()
{
    PlaySamplePreview(*m_disk, m_sample);
}

void CBrowserDlg::OnPlayStop()
{
    // Freeing the preview stops its sound; the sample is made anew to play.
    if (m_sample != nullptr && FSOUND_Sample_IsPlaying(m_sample)) {
        FSOUND_Sample_Free(m_sample);
        m_sample = nullptr;
        return;
    }
    const int row = m_filesBox->GetCurSel();
    if (row < 0 || !m_disk->m_files.Select(m_filesBox->GetItemData(row)) ||
        !m_disk->m_files.IsSample())
        return;
    PlayPreview();
}
