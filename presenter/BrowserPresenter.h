// The window's rules without a toolkit. The presenter takes the window's
// events (a device chosen, a row selected, Play/Stop, Save sample, Export,
// images opened, Reload, a system-menu command), reads the disk through the
// disk object it owns, keeps the model of what is shown, and tells the view
// what to show and what to ask.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "disk/DiskTree.h"
#include "disk/Outcome.h"
#include "presenter/BrowserModel.h"
#include "presenter/BrowserView.h"
#include "presenter/ImageListPort.h"
#include "presenter/KeyMap.h"
#include "presenter/MessageLine.h"
#include "presenter/PreviewPort.h"

class CAkaiDisk;

// System-menu commands the window handles itself besides the About box.
constexpr int SC_MINIMIZE = 0xF020;
constexpr int SC_CLOSE = 0xF060;

class CBrowserPresenter {
public:
    // Constructing the disk object binds the provider and scans every device;
    // imagePaths are the images the provider was given when it was loaded.
    // The view and the ports outlive the presenter.
    CBrowserPresenter(BrowserView& view, PreviewPort& preview, ImageListPort& images,
                      std::vector<std::string> imagePaths);
    ~CBrowserPresenter();

    // The window is about to be shown: the device entries, or why there
    // are none.
    void Start();

    // The images the program was started with are opened: the first is
    // chosen and read as if the person had picked it. Nothing without
    // images.
    void ChooseFirstImage();

    // The person's actions. Rows and entries are as the view shows them;
    // Reload reads the device of the current entry again and comes back to
    // the partition, volume and file shown, those of them still there.
    void OnDeviceChosen(int entry);
    void OnReload(int entry);
    void OnPartitionSelected(int row);
    void OnVolumeSelected(int row);
    // Play/Stop, Save sample, Export and a drag act on the files list's
    // selection as it is when they come.
    void OnFileSelected(const FileSelection& files);
    void OnPlayStop(const FileSelection& files);
    // Stops the sound, as Escape does; the selection stays.
    void OnStop();
    // A click on the waveform strip, at this fraction of its width (0 to
    // 1): the sample shown plays from the frame there.
    void OnPlayFrom(double fraction);
    // The files list shows only the rows whose name holds text, in any case;
    // an empty text shows them all. A new files list starts unfiltered.
    void OnFilterChanged(const std::string& text);
    // What Copy puts on the clipboard: the names of the selected files, a
    // line each without padding; or the Information rows, a line each.
    std::string SelectedNames(const FileSelection& files) const;
    std::string InformationText() const;
    // What Copy puts on the clipboard from the list that has the focus: the
    // current partition's or volume's row as it stands, the selected files'
    // names, or the Information rows.
    std::string CopyText(BrowserList list, const FileSelection& files) const;
    void OnSaveSample(const FileSelection& files);
    void OnExport(const FileSelection& files);
    void OnSysCommand(int id);
    // A click on the key map of the program shown plays the sample of the
    // box under it.
    void OnKeyMapClicked(KeyMapPoint point);

    // Adds disk images (paths in the file system's encoding) as devices,
    // before any other device and after the images already offered, has the
    // provider scan again and chooses the first of them. Paths already
    // offered are not added twice. False when none could be offered; the
    // message line says why.
    bool OpenImages(const std::vector<std::string>& paths);
    // A drag of the selected rows' samples: their WAV files, written into a
    // folder of their own below the view's drag folder. Their paths; none
    // when no sample is selected or none could be written (the message line
    // says why).
    std::vector<std::string> DragOut(const FileSelection& files);

    // Where the sound is, as a fraction of the strip's width (0 to 1), for
    // the playhead; nothing while it is silent.
    std::optional<double> Playhead();

    const BrowserModel& Model() const { return m_model; }
    // The volume shown, as read with its files' header facts.
    const akai::VolumeNode& Volume() const { return m_volume; }
    const std::vector<std::string>& ImagePaths() const { return m_imagePaths; }
    // While an export runs, its thread has the disk object: images are not
    // opened and nothing else is read.
    bool Exporting() const { return m_exporting; }

private:
    // Filling the lists from the disk: true for success.
    bool FillLists(int partition);
    bool FillVolumes();
    // Reads the volume the disk model is on, its files with their header
    // facts and programs, into the files list.
    bool FillFiles(int volume);
    // Describes the file of that row in the Information list, and plays it
    // when it is a sample; anything else stops the sound.
    void ShowInformation(int row);
    // Plays the sound chosen last from that frame; false, with the message
    // noted, when its files could not be read.
    bool PlaySound(uint32_t from);
    // The program of the volume shown: its facts below the heading and its
    // key map, or why it cannot be shown.
    void ShowProgram(const akai::FileNode& file);
    // Plays a file of the volume shown, named so in a failure's message.
    void PlayFile(int file, const std::string& name, PairHalf half);
    void ShowWaveform();
    // The message for the action just ended; pushed at once when push is
    // true. A failed command empties the lists.
    void UpdateStatus(bool push);
    void PushTexts();
    void Show(BrowserList list);
    // The files list's rows that pass the filter.
    void ShowFiles();
    void Select(BrowserList list, int row);
    void ClearPartitions();
    void ClearVolumes();
    void ClearFiles();
    void ClearInformation();
    void ClearAll();
    void SetMessage(std::string message);

    void FillDeviceList();
    // Shows the device of image index as if its entry had been picked; false
    // when the device list does not hold it (the message says so).
    bool ChooseImage(int index);
    // The device chosen last was read as a sampler disk: something is shown.
    bool DiskShown() const { return !m_model.volumes.empty(); }
    void RescanDevices();
    void TakeFileSelection(const FileSelection& files);
    // The files of the selected rows that are samples, or programs.
    std::vector<int> SelectedSamples() const;
    std::vector<int> SelectedPrograms() const;
    // The volume shown among its partition's entries, as browsing read it.
    akai::DiskTree ShownVolumeTree() const;

    BrowserView& m_view;
    PreviewPort& m_preview;
    ImageListPort& m_images;
    std::vector<std::string> m_imagePaths;
    std::unique_ptr<CAkaiDisk> m_disk;
    BrowserModel m_model;
    // The volume shown and the partition's volume entries, as read.
    akai::VolumeNode m_volume;
    std::vector<akai::VolumeNode> m_volumeEntries;
    // How reading the shown volume's directory ended, for the message line
    // once the action is over; unset when the disk's last command tells.
    std::optional<akai::Outcome> m_lastRead;
    // The sound of the sample shown, and whether it has one.
    std::optional<PreviewSound> m_sound;
    KeyMap m_keyMap;
    // The device shown, as an export names it in its SFZ files.
    std::string m_diskName;
    CMessageLine m_messageLine;
    bool m_exporting = false;
    // Each drag writes into a folder of its own.
    int m_drags = 0;
};
