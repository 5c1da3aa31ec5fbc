// A view that records what the presenter told it, answers its questions as a
// test sets them, and runs an export on the spot; and fakes of the ports.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "disk/AkaiDisk.h"
#include "presenter/BrowserPresenter.h"

class FakeBrowserView : public BrowserView {
public:
    using Strings = std::vector<std::string>;

    // What is on screen now.
    std::vector<DeviceListEntry> devices;
    int deviceEntry = -1;
    std::map<BrowserList, Strings> rows;
    // The file each row of the files list shows, and the filter field.
    std::vector<int> fileItems;
    std::string fileFilter;
    std::map<BrowserList, int> current;
    std::string message;
    std::string messageDetail;
    std::string akaiType;
    size_t waveformFrames = 0;
    int waveformChannels = 0;
    std::vector<uint32_t> marks;
    KeyMap keyMap;
    // Which lists were shown anew, in order, since the test last cleared it.
    std::vector<BrowserList> shown;
    // Every question asked and command received, by name.
    Strings calls;

    // The answers.
    std::optional<std::string> savePath;
    bool saveWithLoops = true;
    bool replace = false;
    std::optional<ExportAnswer> exportAnswer;
    std::optional<std::string> exportFolder;
    std::optional<ExportChoices> choicesAsked;
    std::optional<ExportReport> report;
    std::string proposal;
    std::string dragFolder;
    Strings remembered;

    void ShowDevices(const std::vector<DeviceListEntry>& entries) override
    {
        devices = entries;
        deviceEntry = 0;
    }
    void SelectDevice(int entry) override { deviceEntry = entry; }
    void ShowRows(BrowserList list, const Strings& shownRows) override
    {
        rows[list] = shownRows;
        current[list] = -1;
        shown.push_back(list);
    }
    void ShowFileRows(const Strings& shownRows, const std::vector<int>& files) override
    {
        ShowRows(BrowserList::Files, shownRows);
        fileItems = files;
    }
    // The files list's current row names a file, as its selections do.
    void SelectRow(BrowserList list, int row) override
    {
        if (list == BrowserList::Files) {
            const bool shown =
                std::find(fileItems.begin(), fileItems.end(), row) != fileItems.end();
            current[list] = shown ? row : -1;
            return;
        }
        const int count = static_cast<int>(rows[list].size());
        current[list] = row >= 0 && row < count ? row : -1;
    }
    void ShowFileFilter(const std::string& text) override { fileFilter = text; }
    void ShowTexts(const std::string& shownMessage, const std::string& detail,
                   const std::string& shownType) override
    {
        message = shownMessage;
        messageDetail = detail;
        akaiType = shownType;
    }
    void ShowWaveform(const WaveformSource& source) override
    {
        waveformFrames = source.frames;
        waveformChannels = source.channels;
        marks.clear();
    }
    void ShowLoopMarks(std::vector<uint32_t> shownMarks) override { marks = std::move(shownMarks); }
    void ShowKeyMap(const KeyMap& map) override { keyMap = map; }
    std::optional<SaveAnswer> AskSavePath(const std::string& proposed) override
    {
        calls.push_back("AskSavePath");
        proposal = proposed;
        if (!savePath)
            return std::nullopt;
        return SaveAnswer{*savePath, saveWithLoops};
    }
    bool AskReplace(const std::string& /*path*/) override
    {
        calls.push_back("AskReplace");
        return replace;
    }
    std::optional<ExportAnswer> AskExport(const ExportChoices& choices) override
    {
        calls.push_back("AskExport");
        choicesAsked = choices;
        return exportAnswer;
    }
    std::optional<std::string> AskExportFolder() override
    {
        calls.push_back("AskExportFolder");
        return exportFolder;
    }
    void RunExport(const ExportWork& work) override;
    void ShowExportSummary(const ExportReport& shownReport) override
    {
        calls.push_back("ShowExportSummary");
        report = shownReport;
    }
    std::string DragFolder(std::string& failure) override
    {
        if (dragFolder.empty())
            failure = "no folder in this test";
        return dragFolder;
    }
    void RememberImages(const Strings& paths) override
    {
        calls.push_back("RememberImages");
        remembered.insert(remembered.end(), paths.begin(), paths.end());
    }
    void ShowAbout() override { calls.push_back("ShowAbout"); }
    void Minimize() override { calls.push_back("Minimize"); }
    void Close() override { calls.push_back("Close"); }

    // The export's progress as it was told: files begun, and the plan.
    Strings filesBegun;
    int filesPlanned = -1;
};

// Plays nothing: notes which sample each preview was of, and holds a few
// frames of that many channels for the waveform.
class FakePreview : public PreviewPort {
public:
    akai::Outcome Play(const PreviewSound& sound) override
    {
        played.push_back(sound.name);
        sounds.push_back(sound);
        channels = static_cast<int>(sound.files.size());
        playing = true;
        return akai::Outcome::Done();
    }
    bool IsPlaying() override { return playing; }
    void Stop() override
    {
        ++stops;
        playing = false;
    }
    WaveformSource Frames() override
    {
        return played.empty() ? WaveformSource{} : WaveformSource{m_words, 4, channels};
    }
    std::optional<uint32_t> Position() override
    {
        return playing ? std::optional<uint32_t>(position) : std::nullopt;
    }

    std::vector<std::string> played;
    // Each sound as it was handed over.
    std::vector<PreviewSound> sounds;
    bool playing = false;
    int stops = 0;
    int channels = 0;
    uint32_t position = 0;

private:
    int16_t m_words[8] = {1, 2, 3, 4, 5, 6, 7, 8};
};

// The image list the test program was started with: nothing is added.
class FixedImageList : public ImageListPort {
public:
    std::string Listed(const std::string& path) override { return path; }
    std::unique_ptr<CAkaiDisk> Rescan(const std::vector<std::string>& /*paths*/) override
    {
        return std::make_unique<CAkaiDisk>([](unsigned) {});
    }
};
