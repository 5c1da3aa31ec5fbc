// quillaxon-window-picture OUT.png IMAGE [SAMPLE]: opens IMAGE in the window
// as a person does with "Open image...", selects the sample named SAMPLE (by
// default the first sample of the first volume), and writes the window, at
// its first-run size, to OUT.png, once the sample has played for a moment.
// Runs without a screen.
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/BrowserDlg.h"
#include "app/ListBox.h"
#include "res/ResourceIds.h"
#include "sound/SoundLibrary.h"

namespace {

// How long the sample plays before the picture is taken.
constexpr qint64 kPlayingMilliseconds = 700;
constexpr int kMixRate = 44100;
constexpr int kSoundChannels = 32;

// A left click in the middle of a list row, as the window sees a person's.
void ClickRow(QListWidget* list, int row)
{
    QListWidgetItem* item = list->item(row);
    if (item == nullptr)
        return;
    list->scrollToItem(item);
    const QPointF centre = list->visualItemRect(item).center();
    const QPointF global = list->viewport()->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &release);
}

// The row whose text starts with the name, or the first sample row.
int SampleRow(const QListWidget* list, const QString& name)
{
    for (int row = 0; row < list->count(); ++row) {
        const QString text = list->item(row)->text();
        if (name.isEmpty() ? !text.startsWith(QStringLiteral("[P]")) : text.startsWith(name))
            return row;
    }
    return -1;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "Usage: quillaxon-window-picture OUT.png IMAGE [SAMPLE]\n");
        return 2;
    }
    // No screen needed; no sound played; nothing read or kept from the
    // person's own settings, so the picture is the same on every machine.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("WNASPI32_IMAGES", "", 1);
    std::string config = (std::filesystem::temp_directory_path() / "qx-picture-XXXXXX").string();
    if (mkdtemp(config.data()) == nullptr) {
        std::perror("quillaxon-window-picture: cannot make a temporary folder");
        return 1;
    }
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    int status = 1;
    {
        QApplication application(argc, argv);
        const QString out = QString::fromLocal8Bit(argv[1]);
        const QString image = QString::fromLocal8Bit(argv[2]);
        const QString sample = argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString();

        // The sound system, on SDL's silent driver, so that the sample plays
        // and its playhead moves as in the window itself.
        if (!FSOUND_Init(kMixRate, kSoundChannels, FSOUND_INIT_GLOBALFOCUS))
            std::fprintf(stderr, "quillaxon-window-picture: no sound system, no playhead\n");
        CBrowserDlg window;
        window.show();
        QApplication::processEvents();
        if (!window.OpenImages({image})) {
            std::fprintf(stderr, "quillaxon-window-picture: cannot open %s\n", argv[2]);
        } else {
            auto* files = dynamic_cast<QListWidget*>(window.GetDlgItem(IDC_FILES));
            const int row = files != nullptr ? SampleRow(files, sample) : -1;
            if (row >= 0)
                ClickRow(files, row);
            // The sample plays (silently) for a moment, so that the playhead
            // stands inside the waveform when the window is drawn.
            QElapsedTimer playing;
            playing.start();
            while (playing.elapsed() < kPlayingMilliseconds)
                QApplication::processEvents(QEventLoop::AllEvents, 10);
            if (row < 0)
                std::fprintf(stderr, "quillaxon-window-picture: no sample to show\n");
            else if (!window.grab().save(out, "PNG"))
                std::fprintf(stderr, "quillaxon-window-picture: cannot write %s\n", argv[1]);
            else
                status = 0;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(config, ignored);
    return status;
}
