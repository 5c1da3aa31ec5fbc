// Export... and dragging samples out, driven as a user does, and compared
// with what quillaxon-cli export writes from the same image.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest/QTest>
#include <algorithm>
#include <cstdlib>
#include <future>
#include <map>
#include <memory>

#include "app/ExportDialogs.h"
#include "app/ListBox.h"
#include "tests/app/SampleWindow.h"

namespace {

using Digests = std::map<std::string, std::string>;  // relative path: sha256

// Every file below folder by its path relative to it, with its sha256.
Digests DigestsBelow(const QString& folder)
{
    Digests digests;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        digests[QDir(folder).relativeFilePath(path).toStdString()] =
            QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                .toHex()
                .toStdString();
    }
    return digests;
}

// quillaxon-cli export of the sample image into folder, programs and all;
// its exit status.
int CliExport(const QString& folder, const QStringList& choice)
{
    QProcess cli;
    cli.start(QStringLiteral(QUILLAXON_CLI_PATH),
              QStringList{QStringLiteral("export"),
                          QString::fromLocal8Bit(std::getenv("WNASPI32_IMAGES")), folder} +
                  choice);
    if (!cli.waitForFinished(60000))
        return -1;
    return cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
}

// Answers the export's dialogs: picks the scope, the programs and the
// replace choice, leaves the progress dialog to the export, and notes the
// summary.
class ExportAnswers {
public:
    ExportAnswers(const char* scope, bool replace, bool programs = true)
        : m_handler([this, scope, replace, programs](QWidget* modal) {
              Answer(modal, scope, replace, programs);
          })
    {
    }

    // Whether the programs' box was offered ticked.
    bool programsOffered = false;
    std::string summary;
    std::vector<std::string> failures;
    bool openFolder = false;  // press "Open folder" before closing
    // What the summary said after "Open folder", when it said anything.
    std::string openFailure;

private:
    void Answer(QWidget* modal, const char* scope, bool replace, bool programs)
    {
        if (dynamic_cast<CExportProgressDlg*>(modal) != nullptr)
            return;
        if (auto* choice = dynamic_cast<CExportChoiceDlg*>(modal)) {
            choice->findChild<QRadioButton*>(QString::fromLatin1(scope))->click();
            choice->findChild<QCheckBox*>(QStringLiteral("replaceExisting"))->setChecked(replace);
            auto* box = choice->findChild<QCheckBox*>(QStringLiteral("exportPrograms"));
            programsOffered = box->isChecked();
            box->setChecked(programs);
            choice->accept();
            return;
        }
        if (auto* done = dynamic_cast<CExportSummaryDlg*>(modal)) {
            summary =
                done->findChild<QLabel*>(QStringLiteral("exportSummary"))->text().toStdString();
            if (auto* list = done->findChild<QListWidget*>(QStringLiteral("exportFailures"))) {
                for (int i = 0; i < list->count(); ++i)
                    failures.push_back(list->item(i)->text().toStdString());
            }
            if (openFolder) {
                done->findChild<QPushButton*>(QStringLiteral("exportOpenFolder"))->click();
                auto* said = done->findChild<QLabel*>(QStringLiteral("exportOpenFailed"));
                if (said != nullptr && said->isVisible())
                    openFailure = said->text().toStdString();
            }
        }
        modal->close();
    }

    CModalHandler m_handler;
};

class ExportTest : public SampleWindowTest {
protected:
    void SetUp() override
    {
        SampleWindowTest::SetUp();
        ASSERT_TRUE(m_out.isValid() && m_cli.isValid());
        m_window.SetFolderChooser([this](QWidget*) { return m_out.path(); });
        m_window.SetFolderOpener([this](const QUrl& url) {
            m_opened.push_back(url);
            return m_fileManager;
        });
    }

    void Export() { m_window.ExportButton()->click(); }

    // Presses the progress dialog's Cancel as soon as it is on screen.
    void PressCancelWhenShown(std::promise<void>& pressed)
    {
        auto* progress = dynamic_cast<CExportProgressDlg*>(QApplication::activeModalWidget());
        if (progress == nullptr || !progress->isVisible()) {
            QTimer::singleShot(5, &m_window, [this, &pressed] { PressCancelWhenShown(pressed); });
            return;
        }
        QTest::mouseClick(progress->CancelButton(), Qt::LeftButton);
        pressed.set_value();
    }

    QTemporaryDir m_out;
    QTemporaryDir m_cli;
    std::vector<QUrl> m_opened;
    bool m_fileManager = true;  // whether a file manager shows the folder
};

TEST_F(ExportTest, AVolumeIsWrittenAsTheCommandLineWritesIt)
{
    ChooseVolume(kInfoVolume);
    ExportAnswers answers("exportVolume", false);
    Export();

    ASSERT_EQ(CliExport(m_cli.path(), {"--partition", "a", "--volume", "INFO"}), 0);
    const Digests cli = DigestsBelow(m_cli.path());
    ASSERT_FALSE(cli.empty());
    EXPECT_EQ(DigestsBelow(m_out.path()), cli);
    // The program's SFZ file is counted on its own line, the WAV files on theirs.
    ASSERT_EQ(cli.count("a/INFO/DRUM KIT.sfz"), 1u);
    EXPECT_NE(answers.summary.find("Programs written: 1 of 1\n"), std::string::npos)
        << answers.summary;
    EXPECT_NE(answers.summary.find("Files written: " + std::to_string(cli.size() - 1) + "\n"),
              std::string::npos)
        << answers.summary;
    EXPECT_NE(answers.summary.find("Left out: program DRUM KIT: keygroup 3, zone 2 names "
                                   "\"SNARE\", which this volume does not hold"),
              std::string::npos)
        << answers.summary;
    EXPECT_NE(answers.summary.find("Failed: 0"), std::string::npos) << answers.summary;
    EXPECT_TRUE(answers.failures.empty());
}

TEST_F(ExportTest, TheWholeDiskIsWrittenAsTheCommandLineWritesIt)
{
    ExportAnswers answers("exportDisk", false);
    Export();
    ASSERT_EQ(CliExport(m_cli.path(), {}), 0);
    EXPECT_EQ(DigestsBelow(m_out.path()), DigestsBelow(m_cli.path()));

    // The export read the INFO volume last; the window still browses PLAY.
    ChooseFile(kTone);
    EXPECT_EQ(Rows(Information()).at(2), "Name: " + PlaySample(kTone).name);
}

// Cancel while the second file is being written: that file's temporary is
// gone, the first file stays, and the summary counts just that.
TEST_F(ExportTest, CancelMidwayLeavesNoTemporaryFileAndCountsWhatWasWritten)
{
    int begun = 0;
    m_window.SetExportFileHook([this, &begun](const std::string&) {
        if (++begun != 2)
            return;
        // The export waits here until Cancel has been pressed.
        std::promise<void> pressed;
        QMetaObject::invokeMethod(
            &m_window, [this, &pressed] { PressCancelWhenShown(pressed); }, Qt::QueuedConnection);
        pressed.get_future().wait();
    });
    ExportAnswers answers("exportVolume", false);
    Export();

    EXPECT_EQ(begun, 2);
    const Digests written = DigestsBelow(m_out.path());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written.begin()->first, "a/PLAY/TONE.wav");
    // The volume's eight samples are five files, each pair one sample.
    EXPECT_NE(answers.summary.find("Samples exported: 1 of 5"), std::string::npos)
        << answers.summary;
    EXPECT_NE(answers.summary.find("Files written: 1\n"), std::string::npos) << answers.summary;
    EXPECT_NE(answers.summary.find("Cancelled: 4 samples not reached"), std::string::npos)
        << answers.summary;
    EXPECT_NE(Message().find("cancelled"), std::string::npos) << Message();
}

// A different file of the same name is kept, and the summary names it with
// the reason; the folder opens through the desktop.
TEST_F(ExportTest, AFailureIsNamedInTheSummary)
{
    ChooseVolume(kInfoVolume);
    ASSERT_TRUE(QDir(m_out.path()).mkpath(QStringLiteral("a/INFO")));
    QFile kept(m_out.path() + QStringLiteral("/a/INFO/KICK.wav"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("not this sample");
    kept.close();

    ExportAnswers answers("exportVolume", false);
    answers.openFolder = true;
    Export();

    EXPECT_EQ(
        answers.failures,
        (std::vector<std::string>{"a/INFO/KICK.wav: a different file of that name exists; kept"}));
    EXPECT_NE(answers.summary.find("Failed: 1"), std::string::npos) << answers.summary;
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("not this sample"));
    EXPECT_EQ(m_opened, std::vector<QUrl>{QUrl::fromLocalFile(m_out.path())});
    EXPECT_EQ(answers.openFailure, "");
}

// Without a file manager, "Open folder" says so and names the folder.
TEST_F(ExportTest, OpenFolderSaysWhenNothingCouldShowTheFolder)
{
    m_fileManager = false;
    ChooseVolume(kInfoVolume);
    ExportAnswers answers("exportVolume", false);
    answers.openFolder = true;
    Export();

    EXPECT_EQ(m_opened, std::vector<QUrl>{QUrl::fromLocalFile(m_out.path())});
    EXPECT_EQ(answers.openFailure,
              "No file manager could show the folder. It is:\n" + m_out.path().toStdString());
}

// The selected samples only, a pair whole when one half is selected; the
// Information list follows the row clicked last.
TEST_F(ExportTest, TheSelectedSamplesAreWrittenAndTheInformationFollowsTheCurrentRow)
{
    ChooseVolume(kInfoVolume);
    ChooseFile(kKick);
    QTest::mouseClick(Files()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      Files()->visualItemRect(Files()->item(kPadRight)).center());
    EXPECT_EQ(static_cast<CListBox*>(Files())->SelectedRows(),
              (std::vector<int>{kKick, kPadRight}));
    const std::vector<std::string> information = Rows(Information());
    EXPECT_NE(std::find(information.begin(), information.end(), "Channel: right"),
              information.end());
    EXPECT_EQ(information.at(2).rfind("Name: PAD", 0), 0u) << information.at(2);

    ExportAnswers answers("exportSelection", false);
    Export();
    ASSERT_EQ(CliExport(m_cli.path(), {"--partition", "a", "--volume", "INFO"}), 0);
    const Digests cli = DigestsBelow(m_cli.path());
    const Digests chosen{{"a/INFO/KICK.wav", cli.at("a/INFO/KICK.wav")},
                         {"a/INFO/PAD.wav", cli.at("a/INFO/PAD.wav")}};
    EXPECT_EQ(DigestsBelow(m_out.path()), chosen);
}

// A selected program is written as its SFZ file with exactly the samples it
// plays, each as the command line writes it; the others stay unwritten.
TEST_F(ExportTest, ASelectedProgramIsWrittenWithTheSamplesItPlays)
{
    ChooseVolume(kInfoVolume);
    ChooseFile(kDrumKitProgram);
    ExportAnswers answers("exportSelection", false);
    Export();

    ASSERT_EQ(CliExport(m_cli.path(), {"--partition", "a", "--volume", "INFO"}), 0);
    const Digests cli = DigestsBelow(m_cli.path());
    Digests played;
    for (const char* name : {"DRUM KIT.sfz", "KICK.wav", "PAD.wav", "LOOPED.wav", "HIGH PITCH.wav"})
        played[std::string("a/INFO/") + name] = cli.at(std::string("a/INFO/") + name);
    EXPECT_EQ(DigestsBelow(m_out.path()), played);
    EXPECT_NE(answers.summary.find("Failed: 0"), std::string::npos) << answers.summary;
}

// Without programs, a volume is written as --no-programs writes it, and a
// selected program gives the WAV files it plays and no SFZ file.
TEST_F(ExportTest, ProgramsCanBeLeftOut)
{
    ChooseVolume(kInfoVolume);
    {
        ExportAnswers answers("exportVolume", false, false);
        Export();
        EXPECT_TRUE(answers.programsOffered);
        EXPECT_EQ(answers.summary.find("Programs written"), std::string::npos) << answers.summary;
    }
    ASSERT_EQ(CliExport(m_cli.path(), {"--partition", "a", "--volume", "INFO", "--no-programs"}),
              0);
    const Digests cli = DigestsBelow(m_cli.path());
    ASSERT_FALSE(cli.empty());
    EXPECT_EQ(DigestsBelow(m_out.path()), cli);

    QTemporaryDir selected;
    ASSERT_TRUE(selected.isValid());
    m_window.SetFolderChooser([&selected](QWidget*) { return selected.path(); });
    ChooseFile(kDrumKitProgram);
    ExportAnswers answers("exportSelection", false, false);
    Export();
    Digests played;
    for (const char* name : {"KICK.wav", "PAD.wav", "LOOPED.wav", "HIGH PITCH.wav"})
        played[std::string("a/INFO/") + name] = cli.at(std::string("a/INFO/") + name);
    EXPECT_EQ(DigestsBelow(selected.path()), played);
}

// A drag of two samples offers two WAV files equal to the command line's,
// and they are gone once the window has closed.
TEST_F(ExportTest, ADragOffersWavFilesEqualToTheCommandLineExport)
{
    ChooseVolume(kInfoVolume);
    ChooseFile(kHighPitch);
    QTest::mouseClick(Files()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      Files()->visualItemRect(Files()->item(kPadLeft)).center());
    const std::unique_ptr<QMimeData> data(m_window.DragOutData());
    ASSERT_NE(data, nullptr) << Message();
    ASSERT_EQ(CliExport(m_cli.path(), {"--partition", "a", "--volume", "INFO"}), 0);
    const Digests cli = DigestsBelow(m_cli.path());

    std::vector<std::string> names;
    for (const QUrl& url : data->urls()) {
        ASSERT_TRUE(url.isLocalFile());
        QFile file(url.toLocalFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << url.toLocalFile().toStdString();
        const std::string name = QFileInfo(file).fileName().toStdString();
        names.push_back(name);
        EXPECT_EQ(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                      .toHex()
                      .toStdString(),
                  cli.at("a/INFO/" + name));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"HIGH PITCH.wav", "PAD.wav"}));

    m_window.close();
    for (const QUrl& url : data->urls())
        EXPECT_FALSE(QFile::exists(url.toLocalFile())) << url.toLocalFile().toStdString();
}

// Space presses the button that has the focus (here Export..., whose dialog
// opens) instead of playing; on the files list it plays again.
TEST_F(ExportTest, SpacePressesAFocusedButton)
{
    int dialogs = 0;
    CModalHandler closer([&dialogs](QWidget* modal) {
        dialogs += dynamic_cast<CExportChoiceDlg*>(modal) != nullptr ? 1 : 0;
        modal->close();
    });
    m_window.ExportButton()->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), m_window.ExportButton());
    QTest::keyClick(m_window.ExportButton(), Qt::Key_Space);
    EXPECT_EQ(dialogs, 1);

    Files()->setFocus();
    QTest::keyClick(Files(), Qt::Key_Space);
    EXPECT_EQ(dialogs, 1);
}

}  // namespace
