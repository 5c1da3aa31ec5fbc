// Save sample: the checks before the chooser, the chooser itself, and the WAV
// files it leads to, read back through libsndfile.
#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest/QTest>

#include <fcntl.h>
#include <fstream>

#include "tests/app/SampleWindow.h"
#include "tests/support/WaveReadBack.h"

namespace {

using Strings = std::vector<std::string>;

// The exact message line the window shows when Save sample is pressed on a row that holds a
// program rather than a sample.
constexpr char kNoSampleText[] = "No sample is selected for saving, please select sample";

// How the chooser looked when it opened.
struct ChooserSeen {
    // Stays false when the modal was not a QFileDialog; Answer then only closes it and records
    // nothing else.
    bool isFileDialog = false;
    bool ownedByWindow = false;
    bool saves = false;
    // Both defaults are the opposite of what the chooser test expects, so a chooser that never
    // reached Answer cannot pass its EXPECT_FALSE checks by default.
    bool confirmsOverwrite = true;
    bool native = true;
    // The file name field's text when the chooser opened, or the marker "<no name field>" when the
    // dialog has no child named fileNameEdit.
    std::string proposal;
    std::string directory;  // where the chooser started
    std::string defaultSuffix;
    // The name filters with their patterns, e.g. "Plain wave files (*.wav)"; shownFilters holds
    // the combo's texts, which the chooser test expects without the pattern part.
    Strings filters;
    Strings shownFilters;  // as the chooser's filter list shows them
    std::string selectedFilter;
    // The question before a file is replaced, and whether No is its default.
    std::string question;
    // True only when the box's default button is the very button it holds for No; stays false when
    // no question came.
    bool noByDefault = false;
};

// Answers the save chooser as a user does: notes how it looks, then cancels,
// or goes to a folder, types a name and presses Save.
class ChooserAnswer {
public:
    // Cancels.
    explicit ChooserAnswer(const QWidget& window) : ChooserAnswer(window, "", "") {}
    // replace answers the question before a file is replaced.
    ChooserAnswer(const QWidget& window, std::string folder, std::string typed,
                  QMessageBox::StandardButton replace = QMessageBox::NoButton)
        : m_folder(std::move(folder)),
          m_typed(std::move(typed)),
          m_replace(replace),
          m_handler([this, &window](QWidget* modal) { Answer(window, modal); })
    {
    }

    // The handler's count, which the tests read as the number of modals answered: a chooser
    // followed by the replace question gives 2.
    int Count() const { return m_handler.Count(); }
    const ChooserSeen& Seen() const { return m_seen; }

private:
    // Runs for each modal. A message box is answered only when a replace answer was given, and
    // anything else that is not a file dialog is closed. A file dialog is recorded first, then it
    // is either cancelled or pointed at the folder, given the typed name and saved.
    void Answer(const QWidget& window, QWidget* modal)
    {
        auto* box = dynamic_cast<QMessageBox*>(modal);
        // A message box with no replace answer falls through, is found not to be a QFileDialog and
        // is closed.
        if (box != nullptr && m_replace != QMessageBox::NoButton) {
            m_seen.question = box->text().toStdString();
            m_seen.noByDefault = box->defaultButton() == box->button(QMessageBox::No);
            // Clicking the chosen button answers the question and ends the box.
            box->button(m_replace)->click();
            return;
        }
        auto* dialog = dynamic_cast<QFileDialog*>(modal);
        m_seen.isFileDialog = dialog != nullptr;
        if (dialog == nullptr) {
            modal->close();
            return;
        }
        // fileNameEdit and fileTypeCombo are child names in Qt's own widget-based dialog; when
        // they are missing, proposal gets the marker and the chooser is cancelled.
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        m_seen.ownedByWindow = dialog->parentWidget() == &window;
        m_seen.saves = dialog->acceptMode() == QFileDialog::AcceptSave;
        m_seen.confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        m_seen.native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
        m_seen.proposal = edit != nullptr ? edit->text().toStdString() : "<no name field>";
        // The absolute path the chooser started in, which TheChooserStartsInTheFolderSavedToLast
        // compares.
        m_seen.directory = dialog->directory().absolutePath().toStdString();
        m_seen.defaultSuffix = dialog->defaultSuffix().toStdString();
        for (const QString& filter : dialog->nameFilters())
            m_seen.filters.push_back(filter.toStdString());
        // The combo is optional: without it shownFilters stays empty and selectedFilter stays "".
        if (auto* shown = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
            for (int i = 0; i < shown->count(); ++i)
                m_seen.shownFilters.push_back(shown->itemText(i).toStdString());
            m_seen.selectedFilter = shown->currentText().toStdString();
        }

        // An empty typed name means cancel, so the one-argument constructor, which passes "",
        // always cancels after recording.
        if (m_typed.empty() || edit == nullptr) {
            // Cancel ends the chooser without a file; the tests then expect the message to stay
            // "Ok" and the folder to stay empty.
            QTest::mouseClick(ButtonOf(*dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
            return;
        }
        // The folder is set before typing, so a bare name such as "NAME" lands there, and the
        // dialog's default suffix turns it into "NAME.wav".
        dialog->setDirectory(QString::fromStdString(m_folder));
        edit->setFocus();
        // Clearing first replaces the proposed name, e.g. "TONE", instead of appending to it.
        edit->clear();
        QTest::keyClicks(edit, QString::fromStdString(m_typed));
        // After Save the window may ask whether to replace a file; that question reaches Answer as
        // a further modal.
        QTest::mouseClick(ButtonOf(*dialog, QDialogButtonBox::Save), Qt::LeftButton);
    }

    // Finds the first QDialogButtonBox child and returns its standard button, or null when either
    // is missing.
    static QPushButton* ButtonOf(QFileDialog& dialog, QDialogButtonBox::StandardButton which)
    {
        auto* box = dialog.findChild<QDialogButtonBox*>();
        return box != nullptr ? box->button(which) : nullptr;
    }

    std::string m_folder;
    std::string m_typed;
    QMessageBox::StandardButton m_replace;
    ChooserSeen m_seen;
    // Declared last so it is built after the fields its callback reads and destroyed before them.
    CModalHandler m_handler;
};

// Root writes into any folder. For its lifetime this thread, which runs the
// window and so the save, obeys file permissions as an ordinary user does.
class WithoutPermissionOverride {
public:
    // Reads the thread's capability sets and clears CAP_DAC_OVERRIDE from the effective set only.
    // If either call fails nothing changes and m_lowered stays false, so the destructor restores
    // nothing.
    WithoutPermissionOverride()
    {
        // Version 3 of the interface uses two data structs, 32 capability bits each; pid 0 means
        // the calling thread.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (syscall(SYS_capget, &header, m_saved) != 0)
            return;
        // The permitted set is copied unchanged, so the effective bit can be raised again from it
        // in the destructor.
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        // CAP_TO_INDEX picks which of the two structs holds the bit, and CAP_TO_MASK its bit
        // within that struct.
        lowered[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
        m_lowered = syscall(SYS_capset, &header, lowered) == 0;
    }
    // Puts back the sets read in the constructor, but only if lowering them worked.
    ~WithoutPermissionOverride()
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (m_lowered)
            syscall(SYS_capset, &header, m_saved);
    }

private:
    // Both halves of the capability sets as they were before lowering.
    __user_cap_data_struct m_saved[2] = {};
    bool m_lowered = false;
};

// Whether a file can be made in the folder now.
bool CanCreateIn(const std::string& folder)
{
    // O_EXCL makes the open fail if the probe already exists, so a leftover probe reads as "cannot
    // create". On success the probe is closed and removed, so the folder is left as it was.
    const std::string probe = folder + "/probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// Each test gets its own scratch folder to save into and presses Save sample with a mouse click,
// as a user does.
class SaveSampleTest : public SampleWindowTest {
protected:
    void PressSave() { QTest::mouseClick(m_window.GetDlgItem(IDC_SAVE_SAMPLE), Qt::LeftButton); }
    // For "/s/NAME.wav" with saved false this gives: File "/s/NAME.wav" has not been saved.
    std::string SavedMessage(const std::string& path, bool saved) const
    {
        return "File \"" + path + "\" has" + (saved ? "" : " not") + " been saved";
    }

    ScratchDir m_folder;
};

// A row is chosen and then the selection cleared, so the list has no selected row; Save must then
// open nothing and leave the message and the Information panel as they were.
TEST_F(SaveSampleTest, WithoutASelectedRowNothingHappens)
{
    ChooseFile(kTone);
    Files()->clearSelection();
    ASSERT_EQ(Files()->selectedItems().size(), 0);
    // Taken after the choice, so the comparison shows that Save changed nothing in the panel.
    const Strings information = Rows(Information());

    ChooserAnswer chooser(m_window);
    PressSave();
    EXPECT_EQ(chooser.Count(), 0);
    EXPECT_EQ(Message(), "Ok");
    EXPECT_EQ(Rows(Information()), information);
}

// Without SampleWindowTest's SetUp no device is chosen, so the files list is empty when Save is
// pressed.
TEST(SaveSampleIdleTest, AnEmptyListChangesNothing)
{
    CBrowserDlg window;
    ASSERT_TRUE(ShowAndActivate(window));
    ChooserAnswer chooser(window);
    QTest::mouseClick(window.GetDlgItem(IDC_SAVE_SAMPLE), Qt::LeftButton);
    EXPECT_EQ(chooser.Count(), 0);
    EXPECT_EQ(TextOf(window, IDC_MESSAGE), "Ok");
}

// A program row is refused before any chooser opens, with the "select sample" message.
TEST_F(SaveSampleTest, AProgramAsksForASampleAndOpensNoChooser)
{
    ChooseFile(kSetupProgram);
    ChooserAnswer chooser(m_window);
    PressSave();
    EXPECT_EQ(chooser.Count(), 0);
    EXPECT_EQ(Message(), kNoSampleText);
}

// The right half of a pair still proposes the pair's shared name, "DUO".
TEST_F(SaveSampleTest, TheChooserProposesTheNameWithoutItsChannelAndCancelChangesNothing)
{
    ChooseFile(kDuoRight);
    ChooserAnswer chooser(m_window);
    PressSave();

    ASSERT_EQ(chooser.Count(), 1);
    const ChooserSeen& seen = chooser.Seen();
    EXPECT_TRUE(seen.isFileDialog);
    EXPECT_TRUE(seen.ownedByWindow);
    EXPECT_TRUE(seen.saves);
    // The chooser does not confirm overwriting itself, because the window asks its own question;
    // see ReplaceTest.
    EXPECT_FALSE(seen.confirmsOverwrite);
    EXPECT_FALSE(seen.native);
    EXPECT_EQ(seen.proposal, "DUO");
    EXPECT_EQ(seen.defaultSuffix, "wav");
    EXPECT_EQ(seen.filters, (Strings{"Wave files with root note and loops (*.wav)",
                                     "Plain wave files (*.wav)", "All Files (*)"}));
    EXPECT_EQ(seen.shownFilters,
              (Strings{"Wave files with root note and loops", "Plain wave files", "All Files"}));
    EXPECT_EQ(seen.selectedFilter, "Wave files with root note and loops");
    EXPECT_EQ(Message(), "Ok");
    // Cancel wrote nothing into the folder.
    EXPECT_EQ(m_folder.Entries(), Strings{});
}

// row is the row chosen; left and right are the rows whose words the file must hold, with right
// equal to left for mono.
struct SavedCase {
    const char* name;
    PlayRow row;
    int channels;
    int rate;
    PlayRow left;
    PlayRow right;  // the left again for a mono file
};

// gtest prints a parameter through PrintTo in its messages, so only the case name is shown.
void PrintTo(const SavedCase& c, std::ostream* out)
{
    *out << c.name;
}

class SavedFileTest : public SaveSampleTest, public testing::WithParamInterface<SavedCase> {};

// The name is typed without extension: the file gets ".wav" and the message
// shows its full path.
TEST_P(SavedFileTest, HoldsTheSampleOrItsPair)
{
    const SavedCase& c = GetParam();
    ChooseFile(c.row);
    ChooserAnswer chooser(m_window, m_folder.Path(), "NAME");
    PressSave();

    ASSERT_EQ(chooser.Count(), 1);
    // The typed "NAME" gained the ".wav" suffix, and it is the only entry in the folder.
    const std::string path = m_folder.File("NAME.wav");
    EXPECT_EQ(Message(), SavedMessage(path, true));
    EXPECT_EQ(m_folder.Entries(), Strings{"NAME.wav"});

    const DecodedWave wave = DecodeWave(ReadFileBytes(path));
    ASSERT_TRUE(wave.opened) << wave.error;
    EXPECT_EQ(wave.channels, c.channels);
    EXPECT_EQ(wave.sampleRate, c.rate);
    // For one channel the decoded words must equal the row's words; for two they are compared with
    // both rows' words joined by Interleaved.
    const std::vector<int16_t>& left = PlaySample(c.left).words;
    if (c.channels == 1) {
        EXPECT_EQ(wave.samples, left);
    } else {
        EXPECT_EQ(wave.samples, Interleaved(left, PlaySample(c.right).words));
    }
}

// The last argument names each instance by its case, e.g.
// Samples/SavedFileTest.HoldsTheSampleOrItsPair/Mono.
INSTANTIATE_TEST_SUITE_P(
    Samples, SavedFileTest,
    testing::Values(SavedCase{"Mono", kTone, 1, 44100, kTone, kTone},
                    SavedCase{"PairFromItsRightHalf", kDuoRight, 2, 44100, kDuoLeft, kDuoRight},
                    // The file keeps the left half's rate and the longer length.
                    SavedCase{"UnevenPairFromItsLeftHalf", kShortLeft, 2, 22050, kShortLeft,
                              kShortRight}),
    [](const testing::TestParamInfo<SavedCase>& info) { return info.param.name; });

// answer is the button pressed on the replace question; replaced is whether the file must then
// hold the tone.
struct ReplaceCase {
    const char* name;
    QMessageBox::StandardButton answer;
    bool replaced;
};

void PrintTo(const ReplaceCase& c, std::ostream* out)
{
    *out << c.name;
}

class ReplaceTest : public SaveSampleTest, public testing::WithParamInterface<ReplaceCase> {};

// A file already there is replaced only after a question, whose default is
// No.
TEST_P(ReplaceTest, AnExistingFileIsReplacedOnlyAfterAYes)
{
    // The existing file is not a sound, so after No its bytes show it untouched, and after Yes
    // they decode as the tone.
    const std::string path = m_folder.File("OLD.wav");
    std::ofstream(path) << "not a sound";
    ChooseFile(kTone);
    // Typed with its extension so that it names the existing file exactly.
    ChooserAnswer chooser(m_window, m_folder.Path(), "OLD.wav", GetParam().answer);
    PressSave();

    EXPECT_EQ(chooser.Count(), 2) << "the chooser, then the question";
    EXPECT_EQ(chooser.Seen().question, "\"OLD.wav\" already exists. Replace it?");
    EXPECT_TRUE(chooser.Seen().noByDefault);
    const std::vector<uint8_t> bytes = ReadFileBytes(path);
    if (GetParam().replaced) {
        EXPECT_EQ(Message(), SavedMessage(path, true));
        const DecodedWave wave = DecodeWave(bytes);
        ASSERT_TRUE(wave.opened) << wave.error;
        EXPECT_EQ(wave.samples, PlaySample(kTone).words);
    } else {
        // After No the old bytes are still there and the message stays "Ok", so nothing was
        // written.
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "not a sound");
        EXPECT_EQ(Message(), "Ok");
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ReplaceTest,
                         testing::Values(ReplaceCase{"Yes", QMessageBox::Yes, true},
                                         ReplaceCase{"No", QMessageBox::No, false}),
                         [](const testing::TestParamInfo<ReplaceCase>& info) {
                             return std::string(info.param.name);
                         });

// The folder is made read-only. Root ignores that through CAP_DAC_OVERRIDE, so the override is
// dropped around the save, and the test skips when a file can still be made.
TEST_F(SaveSampleTest, AFolderThatCannotBeWrittenGetsNoFile)
{
    ASSERT_EQ(chmod(m_folder.Path().c_str(), 0555), 0);
    ChooseFile(kTone);
    {
        // Scoped, so the capability comes back before the folder is made writable again at the
        // end.
        WithoutPermissionOverride ordinaryUser;
        if (CanCreateIn(m_folder.Path())) {
            // Write permission is given back before skipping, as it is at the test's end.
            chmod(m_folder.Path().c_str(), 0755);
            GTEST_SKIP() << "this process writes into read-only folders";
        }
        ChooserAnswer chooser(m_window, m_folder.Path(), "LOCKED");
        PressSave();
        // Only the chooser opens; there is no replace question, since the folder holds no file.
        EXPECT_EQ(chooser.Count(), 1);
    }
    chmod(m_folder.Path().c_str(), 0755);
    // The failure message still gives the full path with ".wav", with "not" in it.
    EXPECT_EQ(Message(), SavedMessage(m_folder.File("LOCKED.wav"), false));
    EXPECT_EQ(m_folder.Entries(), Strings{});
}

// The proposal is the name without its channel and without the blanks that
// pad names on the disk.
TEST_F(SaveSampleTest, TheProposedNameHasNoTrailingBlanks)
{
    struct Case {
        PlayRow row;
        const char* proposal;
    };
    // Both halves of a pair give the same name, and the names show no padding, e.g. "TONE" and not
    // "TONE" followed by blanks.
    for (const Case& c : {Case{kTone, "TONE"}, Case{kDuoLeft, "DUO"}, Case{kSlow, "SLOW"}}) {
        ChooseFile(c.row);
        // One cancelling answerer per pass, so each pass checks that exactly one chooser opened.
        ChooserAnswer chooser(m_window);
        PressSave();
        ASSERT_EQ(chooser.Count(), 1);
        EXPECT_EQ(chooser.Seen().proposal, c.proposal);
    }
}

// The first chooser starts in the process's current directory. After one save into the scratch
// folder, the next chooser starts there.
TEST_F(SaveSampleTest, TheChooserStartsInTheFolderSavedToLast)
{
    ChooseFile(kTone);
    {
        // Each answerer lives in its own block, so its handler is destroyed before the next one is
        // made.
        ChooserAnswer first(m_window);
        PressSave();
        ASSERT_EQ(first.Count(), 1);
        EXPECT_EQ(first.Seen().directory, std::filesystem::current_path().string());
    }
    {
        ChooserAnswer save(m_window, m_folder.Path(), "FIRST");
        PressSave();
        ASSERT_EQ(save.Count(), 1);
    }
    ChooserAnswer again(m_window);
    PressSave();
    ASSERT_EQ(again.Count(), 1);
    EXPECT_EQ(again.Seen().directory, std::filesystem::path(m_folder.Path()).string());
}

}  // namespace
