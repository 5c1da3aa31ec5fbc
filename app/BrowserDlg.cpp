// The main window's construction from its template, its set-up, and the
// user's actions forwarded to the presenter.
#include "app/BrowserDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>

#include "app/ElidedLabel.h"
#include "app/ListBox.h"
#include "app/WaveformStrip.h"
#include "app/WindowIcon.h"
#include "platform/ProviderImages.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"

namespace {

// How often the playhead moves: smooth to the eye, light on the processor.
constexpr int kPlayheadMilliseconds = 30;

// A control the template is known to hold, as its own type. The template is
// compiled in, so a missing or different control is a fault of the program.
template <typename Widget>
Widget* TemplateControl(const CTemplateControls& controls, int id)
{
    auto* widget = dynamic_cast<Widget*>(controls.Find(id));
    if (widget == nullptr)
        qFatal("The window's template has no control %d of the expected kind", id);
    return widget;
}

}  // namespace

CBrowserDlg::CBrowserDlg(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinMaxButtonsHint),
      m_hIcon(LoadAppIcon()),
      m_controls(*this, BrowserDialogTemplate(), m_hIcon),
      // The images the provider was given when it was loaded, as it reads
      // them.
      m_presenter(std::make_unique<CBrowserPresenter>(
          static_cast<BrowserView&>(*this), m_preview, m_imageList,
          SplitPathList(ImageListForProvider().c_str())))
{
    DoDataExchange();
    CreateSystemMenu();
    CreateExtraControls();
    ArrangeControls();
    RestoreGeometry();
    SetUpKeyboard();
    setAcceptDrops(true);

    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
    // The playhead follows the sound; a click on the strip plays from there.
    m_waveform->SetClickHandler([this](double fraction) { m_presenter->OnPlayFrom(fraction); });
    auto* playhead = new QTimer(this);
    playhead->setInterval(kPlayheadMilliseconds);
    connect(playhead, &QTimer::timeout, this,
            [this] { m_waveform->SetPlayhead(m_presenter->Playhead()); });
    playhead->start();
    connect(m_reloadButton, &QPushButton::clicked, this,
            [this] { m_presenter->OnReload(m_deviceCombo->currentIndex()); });
    connect(m_saveButton, &QPushButton::clicked, this,
            [this] { m_presenter->OnSaveSample(Files()); });
    connect(m_exportButton, &QPushButton::clicked, this,
            [this] { m_presenter->OnExport(Files()); });
    m_filesBox->AllowSeveral();
    m_filesBox->SetDragSource([this] { return DragOutData(); });
    // Only the user's pick emits activated; the program's own selection of an
    // entry does not.
    connect(m_deviceCombo, &QComboBox::activated, this,
            [this] { m_presenter->OnDeviceChosen(m_deviceCombo->currentIndex()); });
    m_partitionsBox->SetSelchangeHandler(
        [this] { m_presenter->OnPartitionSelected(m_partitionsBox->GetCurSel()); });
    m_volumesBox->SetSelchangeHandler([this] {
        const int row = m_volumesBox->GetCurSel();
        m_presenter->OnVolumeSelected(row >= 0 ? m_volumesBox->GetItemData(row) : -1);
    });
    m_filesBox->SetSelchangeHandler([this] { m_presenter->OnFileSelected(Files()); });
    connect(m_filterEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_presenter->OnFilterChanged(text.toLatin1().toStdString());
    });
    // Selecting or double-clicking in the Information list does nothing.
}

CBrowserDlg::~CBrowserDlg() = default;

QWidget* CBrowserDlg::GetDlgItem(int id) const
{
    return m_controls.Find(id);
}

void CBrowserDlg::DoDataExchange()
{
    m_infoBox = TemplateControl<CListBox>(m_controls, IDC_INFO);
    m_filesBox = TemplateControl<CListBox>(m_controls, IDC_FILES);
    m_deviceCombo = TemplateControl<QComboBox>(m_controls, IDC_DEVICE);
    m_volumesBox = TemplateControl<CListBox>(m_controls, IDC_VOLUMES);
    m_partitionsBox = TemplateControl<CListBox>(m_controls, IDC_PARTITIONS);
    m_messageLine = TemplateControl<CElidedLabel>(m_controls, IDC_MESSAGE);
    m_akaiTypeText = TemplateControl<QLabel>(m_controls, IDC_AKAI_TYPE);
    m_closeButton = TemplateControl<QPushButton>(m_controls, IDOK);
    m_reloadButton = TemplateControl<QPushButton>(m_controls, IDC_RELOAD);
    m_saveButton = TemplateControl<QPushButton>(m_controls, IDC_SAVE_SAMPLE);
}

void CBrowserDlg::showEvent(QShowEvent* event)
{
    // Set up once, before the window is first on screen.
    if (!m_initialized && !event->spontaneous()) {
        m_initialized = true;
        // The focus starts where a person starts: choosing a device.
        if (OnInitDialog())
            m_deviceCombo->setFocus();
    }
    QDialog::showEvent(event);
}

bool CBrowserDlg::OnInitDialog()
{
    const char* aboutText = LoadResourceString(IDS_ABOUTBOX);
    if (aboutText[0] != '\0') {
        m_systemMenu->addSeparator();
        AppendSystemMenuCommand(QString::fromLatin1(aboutText), IDM_ABOUTBOX);
    }

    setWindowIcon(m_hIcon);
    m_presenter->Start();
    if (m_openFirstImage)
        m_presenter->ChooseFirstImage();
    return true;
}

FileSelection CBrowserDlg::Files() const
{
    FileSelection files;
    const int current = m_filesBox->GetCurSel();
    files.current = current >= 0 ? m_filesBox->GetItemData(current) : -1;
    for (const int row : m_filesBox->SelectedRows())
        files.rows.push_back(m_filesBox->GetItemData(row));
    return files;
}

void CBrowserDlg::OnPlayStop()
{
    m_presenter->OnPlayStop(Files());
}
