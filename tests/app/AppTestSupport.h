// Shared by the window tests: the process they run in (a temporary working
// folder, an offscreen QApplication), and the few ways a user touches the
// window, so each test reads as what the user does and sees.
#pragma once

#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QListWidget;
class QWidget;
class CBrowserDlg;

// Defined by each test program: runs once, in the temporary working folder,
// after the QApplication exists and before the first test. This is where the
// disk images are written and WNASPI32_IMAGES is set, as the provider reads
// it once, when it is first loaded.
void PrepareTestProcess(const std::filesystem::path& folder);

// The temporary working folder of this process.
const std::filesystem::path& TestFolder();

// Shows the window (which sets it up) and waits until it is active.
bool ShowAndActivate(QWidget& window);

// The rows of a list box and the text of a static control, as shown.
std::vector<std::string> Rows(const QWidget* listBox);
std::string TextOf(const QWidget* control);
// The entries of the drop-down.
std::vector<std::string> Entries(const QComboBox* combo);

// A left click in the middle of a row.
void ClickRow(QListWidget* listBox, int row);
// Opens the drop-down's list and clicks an entry in it.
void PickFromPopup(QComboBox* combo, int entry);

// Convenience for the main window's controls.
QListWidget* ListBoxOf(const CBrowserDlg& window, int id);
QComboBox* DeviceComboOf(const CBrowserDlg& window);
std::string TextOf(const CBrowserDlg& window, int id);

// Forgets what windows kept between runs (size, place, recent images), so
// the next window starts as on a first run. Each test process keeps its
// settings in its own temporary folder.
void ForgetWindowSettings();
// Forgets them when made: a member before the window starts it afresh.
struct CleanWindowSettings {
    CleanWindowSettings() { ForgetWindowSettings(); }
};

// The log written so far in this process.
std::string ReadLog();
// The lines of a text.
std::vector<std::string> Lines(const std::string& text);

// While it exists, hands every modal window that opens (other than `except`)
// to `act`, which should close it. It polls every few milliseconds, so code
// that blocks in a modal window's own loop is held up no longer than that.
class CModalHandler {
public:
    explicit CModalHandler(std::function<void(QWidget*)> act, const QWidget* except = nullptr);
    // How many modal windows were handed over.
    int Count() const { return m_count; }

private:
    QTimer m_timer;
    std::function<void(QWidget*)> m_act;
    const QWidget* m_except;
    int m_count = 0;
};
