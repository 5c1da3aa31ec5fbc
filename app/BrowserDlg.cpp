// The main window's construction from its template, set-up and the texts and
// list boxes it shows.
#include "app/BrowserDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdlib>

#include "app/ElidedLabel.h"
#include "app/ImagePaths.h"
#include "app/ListBox.h"
#include "app/WaveformStrip.h"
#include "app/WindowIcon.h"
#include "platform/ProviderImages.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "sound/SoundLibrary.h"

namespace {

constexpr char kNoAspiText[] = "Aspi driver not found, please install aspi driver";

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

void SetLabelText(QLabel* label, const std::string& text)
{
    // The texts are ASCII but for the paths the user chose, which are in the
    // file system's encoding.
    label->setText(QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace

CBrowserDlg::CBrowserDlg(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinMaxButtonsHint),
      m_disk(std::make_unique<CAkaiDisk>()),
      m_hIcon(LoadAppIcon()),
      m_controls(*this, BrowserDialogTemplate(), m_hIcon)
{
    // The images the provider was given when it was loaded, as it reads them.
    m_imagePaths = SplitImagePaths(ImageListForProvider().c_str());

    DoDataExchange();
    CreateSystemMenu();
    CreateExtraControls();
    ArrangeControls();
    RestoreGeometry();
    setAcceptDrops(true);

    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_reloadButton, &QPushButton::clicked, this, [this] { OnReload(); });
    connect(m_saveButton, &QPushButton::clicked, this, [this] { OnSaveSample(); });
    connect(m_exportButton, &QPushButton::clicked, this, [this] { OnExport(); });
    m_filesBox->AllowSeveral();
    m_filesBox->SetDragSource([this] { return DragOutData(); });
    // Only the user's pick emits activated; the program's own selection of an
    // entry does not.
    connect(m_deviceCombo, &QComboBox::activated, this, [this] { OnSelchangeDevice(); });
    m_partitionsBox->SetSelchangeHandler([this] { OnSelchangePartitions(); });
    m_volumesBox->SetSelchangeHandler([this] { OnSelchangeVolumes(); });
    m_filesBox->SetSelchangeHandler([this] { OnSelchangeFiles(); });
    // Selecting or double-clicking in the Information list does nothing.
}

CBrowserDlg::~CBrowserDlg()
{
    // The preview goes before the disk object; its sound stops with it.
    if (m_sample != nullptr) {
        FSOUND_Sample_Free(m_sample);
        m_sample = nullptr;
    }
}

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
        if (OnInitDialog()) {
            for (const CTemplateControls::Control& control : m_controls.All()) {
                if (control.widget->focusPolicy() & Qt::TabFocus) {
                    control.widget->setFocus();
                    break;
                }
            }
        }
    }
    QDialog::showEvent(event);
}

bool CBrowserDlg::OnInitDialog()
{
    PushTexts();

    const char* aboutText = LoadResourceString(IDS_ABOUTBOX);
    if (aboutText[0] != '\0') {
        m_systemMenu->addSeparator();
        AppendSystemMenuCommand(QString::fromLatin1(aboutText), IDM_ABOUTBOX);
    }

    setWindowIcon(m_hIcon);

    if (!m_disk->IsAspiLoaded()) {
        m_message = kNoAspiText;
        PushTexts();
        return true;
    }

    FillDeviceList();
    UpdateStatus(true);
    return true;
}

void CBrowserDlg::PushTexts()
{
    // The texts are ASCII but for the paths the user chose, which are in the
    // file system's encoding.
    m_messageLine->SetFullText(
        QString::fromLocal8Bit(m_message.data(), static_cast<qsizetype>(m_message.size())));
    SetLabelText(m_akaiTypeText, m_akaiType);
}

void CBrowserDlg::ClearPartitions()
{
    m_partitionsBox->ResetContent();
}

void CBrowserDlg::ClearVolumes()
{
    m_volumesBox->ResetContent();
}

void CBrowserDlg::ClearFiles()
{
    m_filesBox->ResetContent();
}

void CBrowserDlg::ClearInformation()
{
    m_infoBox->ResetContent();
    m_waveform->Clear();
}
