// The window's arrangement: the template's controls and the few beside them
// in layouts, so the window can grow and the lists and the Information panel
// take the extra room; its size and place are kept between runs.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/BrowserDlg.h"
#include "app/ElidedLabel.h"
#include "app/KeyMapStrip.h"
#include "app/ListBox.h"
#include "app/WaveformStrip.h"
#include "res/DialogTemplates.h"
#include "res/ResourceIds.h"

namespace {

constexpr char kGeometryKey[] = "window/geometry";

// Template sizes that stay the least a control gets, in dialog units.
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;
constexpr int kDeviceWidth = 120;
constexpr int kAkaiTypeWidth = 36;
constexpr int kMargin = 7;
constexpr int kGap = 6;
// The lists share the width as the template does: 42, 111, 114 and 104.
constexpr int kListShares[] = {42, 111, 114, 104};

// The template's label with that caption; every caption below is in it.
QLabel* TemplateLabel(const CTemplateControls& controls, const char* caption)
{
    for (const CTemplateControls::Control& control : controls.All()) {
        auto* label = dynamic_cast<QLabel*>(control.widget);
        if (control.kind == ControlKind::Label && label != nullptr &&
            label->text() == QLatin1String(caption))
            return label;
    }
    qFatal("The window's template has no label \"%s\"", caption);
    return nullptr;
}

}  // namespace

QString CBrowserDlg::SettingsOrganization()
{
    return QStringLiteral("Quillaxon");
}

QString CBrowserDlg::SettingsApplication()
{
    return QStringLiteral("quillaxon");
}

void CBrowserDlg::CreateExtraControls()
{
    m_openButton = new QToolButton(this);
    m_openButton->setText(QStringLiteral("Open image..."));
    m_openButton->setToolTip(QStringLiteral("Open disk image files as devices"));
    m_openButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_recentMenu = new QMenu(m_openButton);
    m_openButton->setMenu(m_recentMenu);
    connect(m_openButton, &QToolButton::clicked, this, [this] { OnOpenImage(); });
    UpdateRecentMenu();

    m_exportButton = new QPushButton(QStringLiteral("Export..."), this);
    m_exportButton->setToolTip(
        QStringLiteral("Write the selected samples, the volume, the partition or the whole disk "
                       "as WAV files into a folder"));
    m_exportButton->setAutoDefault(false);

    m_playButton = new QPushButton(QStringLiteral("Play/Stop"), this);
    m_playButton->setToolTip(QStringLiteral("Play the selected sample again, or stop it (Space)"));
    m_playButton->setAutoDefault(false);
    connect(m_playButton, &QPushButton::clicked, this, [this] { OnPlayStop(); });
    auto* space = new QShortcut(QKeySequence(Qt::Key_Space), this);
    space->setContext(Qt::WindowShortcut);
    connect(space, &QShortcut::activated, this, [this] {
        // Space still presses the button that has the focus, as keyboard
        // users expect; elsewhere (the lists) it plays or stops.
        if (auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
            button != nullptr && button->window() == this) {
            button->click();
            return;
        }
        OnPlayStop();
    });

    // The program's menu, also where desktops keep Alt+Space for themselves.
    m_menuButton = new QToolButton(this);
    m_menuButton->setText(QStringLiteral("Menu"));
    m_menuButton->setToolTip(QStringLiteral("Minimize, Close, About (F1)"));
    connect(m_menuButton, &QToolButton::clicked, this, [this] {
        ShowSystemMenu(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
    });
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this] { OnSysCommand(IDM_ABOUTBOX, 0); });

    m_filterEdit = new QLineEdit(this);
    m_filterEdit->setPlaceholderText(QStringLiteral("Filter by name (Ctrl+F)"));
    m_filterEdit->setToolTip(
        QStringLiteral("Shows only the programs and samples whose name holds this text; "
                       "Escape empties it"));
    m_filterEdit->setClearButtonEnabled(true);

    m_waveform = new CWaveformStrip(this);
    m_keyMap =
        new CKeyMapStrip([this](KeyMapPoint point) { m_presenter->OnKeyMapClicked(point); }, this);
    m_keyMap->hide();
}

void CBrowserDlg::ArrangeControls()
{
    const CDialogUnits& units = m_controls.Units();
    const QSize button(units.ToPixelsX(kButtonWidth), units.ToPixelsY(kButtonHeight));
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_reloadButton, m_saveButton, m_exportButton,
                                         m_closeButton, m_playButton, m_openButton, m_menuButton})
        widget->setMinimumSize(button);
    m_deviceCombo->setMinimumWidth(units.ToPixelsX(kDeviceWidth));
    m_akaiTypeText->setMinimumWidth(units.ToPixelsX(kAkaiTypeWidth));

    const int gap = units.ToPixelsX(kGap);
    auto* top = new QGridLayout;
    top->setHorizontalSpacing(gap);
    top->setVerticalSpacing(units.ToPixelsY(1));
    top->addWidget(TemplateLabel(m_controls, "Device"), 0, 0);
    top->addWidget(m_deviceCombo, 1, 0);
    top->addWidget(m_reloadButton, 1, 1);
    top->addWidget(m_openButton, 1, 2);
    top->addWidget(m_saveButton, 1, 3);
    top->addWidget(m_exportButton, 1, 4);
    top->setColumnStretch(5, 1);
    // The disk's type sits on the caption row, which leaves the button row
    // room for Export... within the template's width.
    auto* type = new QHBoxLayout;
    type->setSpacing(units.ToPixelsX(4));
    type->addStretch(1);
    type->addWidget(TemplateLabel(m_controls, "Akai type:"));
    type->addWidget(m_akaiTypeText);
    top->addLayout(type, 0, 1, 1, 5);

    auto* lists = new QGridLayout;
    lists->setHorizontalSpacing(gap);
    lists->setVerticalSpacing(units.ToPixelsY(1));
    const char* captions[] = {"Partitions", "Volumes", "Programs / samples", "Information"};
    CListBox* boxes[] = {m_partitionsBox, m_volumesBox, m_filesBox, m_infoBox};
    for (int column = 0; column < 4; ++column) {
        lists->addWidget(TemplateLabel(m_controls, captions[column]), 0, column);
        if (boxes[column] == m_filesBox) {
            // The filter sits right above the list it narrows.
            auto* files = new QVBoxLayout;
            files->setSpacing(units.ToPixelsY(1));
            files->addWidget(m_filterEdit);
            files->addWidget(m_filesBox, 1);
            lists->addLayout(files, 1, column);
        } else {
            lists->addWidget(boxes[column], 1, column);
        }
        lists->setColumnStretch(column, kListShares[column]);
        boxes[column]->setMinimumSize(units.ToPixelsX(kListShares[column]) / 2,
                                      units.ToPixelsY(24));
    }
    lists->setRowStretch(1, 1);

    auto* wave = new QHBoxLayout;
    wave->setSpacing(gap);
    wave->addWidget(m_waveform, 1);
    wave->addWidget(m_keyMap, 1);
    wave->addWidget(m_playButton, 0, Qt::AlignTop);
    m_waveform->setMinimumHeight(units.ToPixelsY(20));
    m_keyMap->setMinimumHeight(units.ToPixelsY(20));

    auto* message = new QHBoxLayout;
    message->setSpacing(units.ToPixelsX(4));
    message->addWidget(TemplateLabel(m_controls, "Message:"));
    message->addWidget(m_messageLine, 1);
    m_messageLine->setMinimumHeight(units.ToPixelsY(10));

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_menuButton);
    bottom->addStretch(1);
    bottom->addWidget(m_closeButton);

    auto* window = new QVBoxLayout(this);
    const int margin = units.ToPixelsX(kMargin);
    window->setContentsMargins(margin, margin, margin, margin);
    window->setSpacing(units.ToPixelsY(4));
    window->addLayout(top);
    // Extra height goes mostly to the lists, a quarter of it to the strip.
    window->addLayout(lists, 3);
    window->addLayout(wave, 1);
    window->addLayout(message);
    window->addLayout(bottom);
}

void CBrowserDlg::RestoreGeometry()
{
    // The template fixed the size; the window may now grow and shrink down to
    // what its layout needs.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const DialogTemplate& dialogTemplate = BrowserDialogTemplate();
    resize(m_controls.Units().ToPixelsX(dialogTemplate.width),
           m_controls.Units().ToPixelsY(dialogTemplate.height));
    QSettings settings(SettingsOrganization(), SettingsApplication());
    const QByteArray geometry = settings.value(kGeometryKey).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
}

void CBrowserDlg::SaveGeometry() const
{
    QSettings settings(SettingsOrganization(), SettingsApplication());
    settings.setValue(kGeometryKey, saveGeometry());
}

void CBrowserDlg::done(int result)
{
    SaveGeometry();
    // The files dragged out this run go with the window.
    m_dragFolder.reset();
    QDialog::done(result);
}
