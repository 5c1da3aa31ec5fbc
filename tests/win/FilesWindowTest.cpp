// The Windows window's files: a saved sample, an exported disk and dragged
// samples hold the bytes the command line writes for the same disk; Cancel
// stops an export between files; an image dropped on the window is opened
// and kept among the recent ones; a foreign file, a sample that cannot be
// read and an output folder that cannot be made are named, and the lists
// stay.
#include "win/NativeWindows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/TextWindows.h"
#include "tests/support/FreshFolder.h"
#include "tests/win/WindowDriver.h"
#include "tools/cli/CliMain.h"
#include "win/BrowserDialogs.h"
#include "win/BrowserIds.h"
#include "win/FileDrop.h"

namespace fs = std::filesystem;

namespace {

std::wstring Caption(HWND dialog)
{
    wchar_t text[128] = {};
    ::GetWindowTextW(dialog, text, 128);
    return text;
}

void Click(HWND dialog, int id)
{
    ::SendMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

class FilesWindowTest : public WindowTest {
public:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_folder = MakeFreshFolder("qx-win-files-");
        ASSERT_FALSE(m_folder.empty());
        // The command line's export of the same disk, the programs'
        // instruments with it, as the window writes them too.
        const std::string image = WriteDemoImage(m_folder);
        ASSERT_FALSE(image.empty());
        ASSERT_EQ(cli::RunCli({"export", image, m_folder + "/cli"}), 0);
        m_cliFiles = FilesBelow(fs::path(WideFromUtf8(m_folder + "/cli")));
        ASSERT_FALSE(m_cliFiles.empty());
    }

    void TearDown() override
    {
        WindowTest::TearDown();
        std::error_code ignored;
        fs::remove_all(fs::path(WideFromUtf8(m_folder)), ignored);
    }

    // Export... answered with the whole disk, its programs as instruments or
    // not, into the folder; the summary's text is kept and the dialogs seen
    // are noted.
    void ExportDiskInto(const std::string& folder, bool programs = true)
    {
        m_window->SetFolderChooser([folder] { return WideFromUtf8(folder); });
        m_window->SetDialogHook([this, programs](HWND dialog) {
            const std::wstring caption = Caption(dialog);
            m_dialogs.push_back(caption);
            if (caption == L"Export") {
                Click(dialog, IDC_SCOPE_DISK);
                m_programsOffered = ::IsDlgButtonChecked(dialog, IDC_PROGRAMS) == BST_CHECKED;
                if (!programs)
                    Click(dialog, IDC_PROGRAMS);
                Click(dialog, IDOK);
            } else if (caption == L"Export finished") {
                wchar_t text[1024] = {};
                ::GetDlgItemTextW(dialog, IDC_SUMMARY_TEXT, text, 1024);
                m_summary = Utf8FromWide(text);
                Click(dialog, IDOK);
            }
        });
        Press(IDC_EXPORT);
    }

    std::string m_folder;
    std::map<std::string, std::string> m_cliFiles;
    std::vector<std::wstring> m_dialogs;
    std::string m_summary;
    bool m_programsOffered = false;
};

TEST_F(FilesWindowTest, SaveSampleWritesThePairAsTheCommandLineDoes)
{
    ChooseDevice(kDemoKey);
    ClickFile(FileRow("PAD"));
    const std::string saved = m_folder + "/saved pad.wav";
    std::wstring proposed;
    m_window->SetSaveChooser([&](const std::wstring& proposal) {
        proposed = proposal;
        return CBrowserWindow::SaveChoice{WideFromUtf8(saved), false};
    });
    Press(IDC_SAVE_SAMPLE);
    EXPECT_EQ(proposed, L"PAD");
    // A saved sample is the sound alone, as the command line's plain export.
    const std::string plain = m_folder + "/plain";
    ASSERT_EQ(cli::RunCli({"export", WriteDemoImage(m_folder, "plain.img"), plain, "--plain",
                           "--no-programs"}),
              0);
    EXPECT_TRUE(SameBytes(FileBytes(fs::path(WideFromUtf8(saved))),
                          FileBytes(fs::path(WideFromUtf8(plain + "/a/DEMO S3000/PAD.wav")))));
}

// With its loops, a saved pair holds what the command line's export writes
// for it, sampler chunk and all.
TEST_F(FilesWindowTest, SaveSampleWithLoopsWritesWhatTheExportDoes)
{
    ChooseDevice(kDemoKey);
    ClickFile(FileRow("PAD"));
    const std::string saved = m_folder + "/looped pad.wav";
    m_window->SetSaveChooser([&](const std::wstring&) {
        return CBrowserWindow::SaveChoice{WideFromUtf8(saved), true};
    });
    Press(IDC_SAVE_SAMPLE);
    ASSERT_EQ(m_cliFiles.count("a/DEMO S3000/PAD.wav"), 1u);
    EXPECT_TRUE(
        SameBytes(FileBytes(fs::path(WideFromUtf8(saved))), m_cliFiles.at("a/DEMO S3000/PAD.wav")));
}

struct ReplaceCase {
    const char* name;
    bool chooserAsked;  // the system's chooser had the person agree
    bool answer;        // the window's own question, when it asks
    bool asked;
    bool replaced;
};

// A file already there is replaced only after a yes, and the person is
// not asked twice when the chooser asked.
TEST_F(FilesWindowTest, AnExistingFileIsReplacedOnlyAfterAYes)
{
    const ReplaceCase cases[] = {
        {"yes", false, true, true, true},
        {"no", false, false, true, false},
        {"chooser asked", true, false, false, true},
    };
    ChooseDevice(kDemoKey);
    ClickFile(FileRow("PAD"));
    for (const ReplaceCase& c : cases) {
        const std::string path = m_folder + "/OLD.wav";
        {
            std::ofstream old(fs::path(WideFromUtf8(path)), std::ios::binary);
            old << "old";
        }
        m_window->SetSaveChooser([&](const std::wstring&) {
            return CBrowserWindow::SaveChoice{WideFromUtf8(path), false, c.chooserAsked};
        });
        std::wstring question;
        m_window->SetReplaceAsker([&](const std::wstring& asked) {
            question = asked;
            return c.answer;
        });
        Press(IDC_SAVE_SAMPLE);
        EXPECT_EQ(!question.empty(), c.asked) << c.name;
        if (c.asked) {
            EXPECT_EQ(question, WideFromUtf8(path)) << c.name;
        }
        EXPECT_EQ(FileBytes(fs::path(WideFromUtf8(path))) != "old", c.replaced) << c.name;
    }
}

TEST_F(FilesWindowTest, ExportingTheDiskWritesTheCommandLinesTree)
{
    ChooseDevice(kDemoKey);
    const std::string out = m_folder + "/window";
    ExportDiskInto(out);
    EXPECT_EQ((std::set<std::wstring>(m_dialogs.begin(), m_dialogs.end())),
              (std::set<std::wstring>{L"Export", L"Exporting", L"Export finished"}));
    EXPECT_NE(m_summary.find("Folder: " + out), std::string::npos) << m_summary;
    const auto written = FilesBelow(fs::path(WideFromUtf8(out)));
    ASSERT_EQ(written.size(), m_cliFiles.size());
    for (const auto& [name, bytes] : m_cliFiles)
        EXPECT_TRUE(SameBytes(written.count(name) != 0 ? written.at(name) : "", bytes)) << name;
    // The lists stay on what they showed.
    EXPECT_EQ(Rows(IDC_VOLUMES), (Strings{"DEMO S3000  "}));
}

// The programs' box is offered ticked; unticked, the disk is written as the
// command line's --no-programs writes it.
TEST_F(FilesWindowTest, ExportingWithoutProgramsWritesWhatNoProgramsWrites)
{
    ChooseDevice(kDemoKey);
    const std::string out = m_folder + "/samples only";
    ExportDiskInto(out, false);
    EXPECT_TRUE(m_programsOffered);
    ASSERT_EQ(
        cli::RunCli({"export", "--no-programs", m_folder + "/demo.img", m_folder + "/cli-wav"}), 0);
    const auto expected = FilesBelow(fs::path(WideFromUtf8(m_folder + "/cli-wav")));
    ASSERT_FALSE(expected.empty());
    const auto written = FilesBelow(fs::path(WideFromUtf8(out)));
    ASSERT_EQ(written.size(), expected.size());
    for (const auto& [name, bytes] : expected) {
        EXPECT_EQ(name.find(".sfz"), std::string::npos) << name;
        EXPECT_TRUE(SameBytes(written.count(name) != 0 ? written.at(name) : "", bytes)) << name;
    }
}

// Cancel pressed while the second file is begun: the export stops there,
// and every file it left is whole.
TEST_F(FilesWindowTest, CancelStopsTheExportBetweenFiles)
{
    ChooseDevice(kDemoKey);
    int begun = 0;
    std::wstring cancelText;
    m_window->SetExportFileHook([&](const std::string&, HWND progress) {
        if (++begun == 2) {
            // From the export's thread, as the person's click reaches the
            // window's thread.
            HWND cancel = ::GetDlgItem(progress, IDCANCEL);
            ::SendMessageW(cancel, BM_CLICK, 0, 0);
            wchar_t text[64] = {};
            ::GetWindowTextW(cancel, text, 64);
            cancelText = text;
        }
    });
    const std::string out = m_folder + "/cancelled";
    ExportDiskInto(out);
    EXPECT_EQ(cancelText, L"Stopping...");
    EXPECT_NE(std::find(m_dialogs.begin(), m_dialogs.end(), L"Export finished"), m_dialogs.end());
    const auto written = FilesBelow(fs::path(WideFromUtf8(out)));
    EXPECT_LT(written.size(), m_cliFiles.size());
    EXPECT_LT(begun, static_cast<int>(m_cliFiles.size()));
    for (const auto& [name, bytes] : written)
        EXPECT_TRUE(SameBytes(bytes, m_cliFiles.at(name))) << name;
}

TEST_F(FilesWindowTest, ADroppedImageIsOpenedAndKeptAmongTheRecent)
{
    const std::string image = WriteDemoImage(m_folder, "dropped \xC3\xA9.img");
    ASSERT_FALSE(image.empty());
    const std::wstring path = WideFromUtf8(image);
    HGLOBAL drop = MakeDropFiles({path});
    ASSERT_NE(drop, nullptr);
    ASSERT_EQ(DroppedFiles(static_cast<HDROP>(drop)), std::vector<std::wstring>{path});
    // The window lets go of the drop's memory itself.
    ::SendMessageW(Window(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);

    const Strings entries = DeviceEntries();
    ASSERT_GT(CurrentEntry(), 0) << Text(IDC_MESSAGE);
    // The entry is the device's ASCII identification; the recent list
    // keeps the path as it is.
    EXPECT_EQ(entries[static_cast<size_t>(CurrentEntry())], "IMAGE   dropped __.img  ");
    EXPECT_EQ(Rows(IDC_PARTITIONS), (Strings{"a", "b"}));
    const std::vector<std::wstring> recent = m_window->RecentImages();
    ASSERT_FALSE(recent.empty());
    EXPECT_NE(recent.front().find(L"dropped \u00e9.img"), std::wstring::npos);

    // The recent list's first entry opens it again after another choice.
    ChooseEntry(0);
    ::SendMessageW(Window(), WM_COMMAND, MAKEWPARAM(IDM_RECENT_FIRST, 0), 0);
    EXPECT_NE(DeviceEntries()[static_cast<size_t>(CurrentEntry())].find("dropped"),
              std::string::npos);
    EXPECT_EQ(Rows(IDC_PARTITIONS), (Strings{"a", "b"}));
}

TEST_F(FilesWindowTest, DraggedSamplesAreOfferedAsTheirWavFiles)
{
    ChooseDevice(kDemoKey);
    SelectFiles({FileRow("KICK"), FileRow("PAD")});
    IDataObject* data = m_window->DragOutData();
    ASSERT_NE(data, nullptr);
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    ASSERT_EQ(data->GetData(&format, &medium), S_OK);
    const std::vector<std::wstring> paths = DroppedFiles(static_cast<HDROP>(medium.hGlobal));
    ::ReleaseStgMedium(&medium);
    data->Release();

    std::set<std::string> names;
    for (const std::wstring& path : paths) {
        const fs::path file(path);
        names.insert(Utf8FromWide(file.filename().wstring()));
        EXPECT_TRUE(
            SameBytes(FileBytes(file),
                      m_cliFiles.at("a/DEMO S3000/" + Utf8FromWide(file.filename().wstring()))));
    }
    EXPECT_EQ(names, (std::set<std::string>{"KICK.wav", "PAD.wav"}));
}

}  // namespace

namespace {

// A press on one of several selected rows keeps them selected, so it can
// begin a drag of them all; released without a drag, it selects that row
// alone, as a click does.
TEST_F(FilesWindowTest, APressOnSeveralSelectedRowsWaitsForTheRelease)
{
    ChooseDevice(kDemoKey);
    const int kick = FileRow("KICK");
    SelectFiles({kick, FileRow("PAD")});
    HWND list = Item(IDC_FILES);
    RECT row{};
    ::SendMessageW(list, LB_GETITEMRECT, kick, reinterpret_cast<LPARAM>(&row));
    const LPARAM at = MAKELPARAM((row.left + row.right) / 2, (row.top + row.bottom) / 2);
    ::SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    EXPECT_EQ(::SendMessageW(list, LB_GETSELCOUNT, 0, 0), 2);
    ::SendMessageW(list, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(::SendMessageW(list, LB_GETSELCOUNT, 0, 0), 1);
    EXPECT_GT(::SendMessageW(list, LB_GETSEL, kick, 0), 0);
}

// A message too long for its line shows whole in the line's tip.
TEST_F(FilesWindowTest, TheMessageLinesTipHoldsTheWholeMessage)
{
    ChooseDevice(kDemoKey);
    const std::string folder = m_folder + "/" + std::string(120, 'm');
    ExportDiskInto(folder);
    const std::string message = Text(IDC_MESSAGE);
    EXPECT_NE(message.find(folder), std::string::npos) << message;
    EXPECT_EQ(Utf8FromWide(m_window->MessageTip()), message);
}

// A dropped file that is no sampler disk is said so plainly and not kept
// among the recent images.
TEST_F(FilesWindowTest, ADroppedForeignFileIsNamedAndNotRemembered)
{
    const std::string notes = m_folder + "/notes.txt";
    {
        std::ofstream file(fs::path(WideFromUtf8(notes)), std::ios::binary);
        for (int line = 0; line < 200; ++line)
            file << "Take " << line << ": the bass sounds thin on the third bar.\r\n";
    }
    const std::vector<std::wstring> recentBefore = m_window->RecentImages();
    HGLOBAL drop = MakeDropFiles({WideFromUtf8(notes)});
    ASSERT_NE(drop, nullptr);
    ::SendMessageW(Window(), WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);

    EXPECT_EQ(Text(IDC_MESSAGE), "not an Akai disk: no volume of a known type");
    EXPECT_NE(DeviceEntries()[static_cast<size_t>(CurrentEntry())].find("notes.txt"),
              std::string::npos);
    EXPECT_TRUE(Rows(IDC_FILES).empty());
    EXPECT_EQ(m_window->RecentImages(), recentBefore);
}

// The demo disk cut short: the stereo pad lies past its end. Its failure is
// named in the message, and the lists stay for browsing on.
TEST_F(FilesWindowTest, ASampleThatCannotBeReadKeepsTheLists)
{
    const std::string demo = WriteDemoImage(m_folder, "whole.img");
    ASSERT_FALSE(demo.empty());
    const std::string cut = m_folder + "/cut.img";
    const std::string whole = FileBytes(fs::path(WideFromUtf8(demo)));
    ASSERT_GT(whole.size(), 300000u);
    std::ofstream(fs::path(WideFromUtf8(cut)), std::ios::binary) << whole.substr(0, 300000);
    ASSERT_TRUE(m_window->OpenImages({cut}));
    const Strings volumes = Rows(IDC_VOLUMES);
    const Strings files = Rows(IDC_FILES);
    ASSERT_FALSE(files.empty());

    ClickFile(FileRow("PAD"));
    EXPECT_EQ(Text(IDC_MESSAGE), "PAD       -L: Logical block address out of range");
    EXPECT_EQ(Rows(IDC_VOLUMES), volumes);
    EXPECT_EQ(Rows(IDC_FILES), files);
    EXPECT_EQ(CurrentRow(IDC_FILES), FileRow("PAD"));

    ClickFile(FileRow("KICK"));
    EXPECT_EQ(Text(IDC_MESSAGE), "Ok");
}

// An output folder below a file: nothing is written, and the summary says
// why.
TEST_F(FilesWindowTest, AnOutputFolderThatCannotBeMadeIsNamedInTheSummary)
{
    ChooseDevice(kDemoKey);
    std::ofstream(fs::path(WideFromUtf8(m_folder + "/taken"))) << "a file";
    const std::string out = m_folder + "/taken/out";
    ExportDiskInto(out);
    EXPECT_NE(m_summary.find("cannot create \"" + out + "\": Not a directory"), std::string::npos)
        << m_summary;
    EXPECT_FALSE(fs::exists(fs::path(WideFromUtf8(out))));
    EXPECT_EQ(Rows(IDC_VOLUMES), (Strings{"DEMO S3000  "}));
}

}  // namespace
