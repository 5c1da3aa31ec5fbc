// The main window's construction from its template, set-up and the texts and
// list boxes it shows.
#include "app/BrowserDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>

#include "app/ListBox.h"
#include "app/WindowIcon.h"
#include "res/ResourceIds.h"
#include "res/Strings.h"
#include "sound/SoundLibrary.h"

namespace {

constexpr char kNoAspiText[] = "Aspi driver not found, please install aspi driver";
constexpr char kSelectDeviceEntry[] = ">> Select device <<";

// Lengths of the INQUIRY identifications, with room for the terminating zero.
constexpr int kVendorIdBytes = 8 + 1;
constexpr int kProductIdBytes = 16 + 1;

template <typename Widget>
Widget* ControlAs(const CTemplateControls& controls, int id)
{
    return dynamic_cast<Widget*>(controls.Find(id));
}

void SetControlText(const CTemplateControls& controls, int id, const std::string& text)
{
    // The texts are ASCII but for the paths the user chose, which are in the
    // file system's encoding.
    if (auto* label = ControlAs<QLabel>(controls, id))
        label->setText(QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace

CBrowserDlg::CBrowserDlg(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_hIcon(LoadAppIcon()),
      m_controls(*this, BrowserDialogTemplate(), m_hIcon)
{
    DoDataExchange();
    CreateSystemMenu();

    if (auto* close = ControlAs<QPushButton>(m_controls, IDOK))
        connect(close, &QPushButton::clicked, this, &QDialog::accept);
    if (auto* reload = ControlAs<QPushButton>(m_controls, IDC_RELOAD))
        connect(reload, &QPushButton::clicked, this, [this] { OnReload(); });
    if (auto* save = ControlAs<QPushButton>(m_controls, IDC_SAVE_SAMPLE))
        connect(save, &QPushButton::clicked, this, [this] { OnSaveSample(); });
    // Only the user's pick emits activated; the program's own selection of an
    // entry does not.
    if (m_deviceCombo != nullptr) {
        connect(m_deviceCombo, &QComboBox::activated, this, [this] { OnSelchangeDevice(); });
    }
    if (m_partitionsBox != nullptr)
        m_partitionsBox->SetSelchangeHandler([this] { OnSelchangePartitions(); });
    if (m_volumesBox != nullptr)
        m_volumesBox->SetSelchangeHandler([this] { OnSelchangeVolumes(); });
    if (m_filesBox != nullptr)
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
    m_infoBox = ControlAs<CListBox>(m_controls, IDC_INFO);
    m_filesBox = ControlAs<CListBox>(m_controls, IDC_FILES);
    m_deviceCombo = ControlAs<QComboBox>(m_controls, IDC_DEVICE);
    m_volumesBox = ControlAs<CListBox>(m_controls, IDC_VOLUMES);
    m_partitionsBox = ControlAs<CListBox>(m_controls, IDC_PARTITIONS);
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
    if (m_systemMenu != nullptr && aboutText[0] != '\0') {
        m_systemMenu->addSeparator();
        AppendSystemMenuCommand(QString::fromLatin1(aboutText), IDM_ABOUTBOX);
    }

    setWindowIcon(m_hIcon);

    if (!m_disk.IsAspiLoaded()) {
        m_message = kNoAspiText;
        PushTexts();
        return true;
    }

    if (m_deviceCombo != nullptr) {
        m_deviceCombo->addItem(QString::fromLatin1(kSelectDeviceEntry), -1);
        for (int i = 0; i < m_disk.GetDeviceCount(); ++i) {
            m_disk.SelectDevice(i);
            char vendor[kVendorIdBytes] = {};
            char product[kProductIdBytes] = {};
            if (m_disk.GetVendorId(vendor) && m_disk.GetProductId(product)) {
                // The entry keeps its device's index, so a device whose
                // identification cannot be read shifts no other entry.
                const std::string entry = std::string(vendor) + product;
                m_deviceCombo->addItem(QString::fromLatin1(entry.c_str()), i);
            }
        }
        m_deviceCombo->setCurrentIndex(0);
    }
    UpdateStatus(true);
    return true;
}

void CBrowserDlg::PushTexts()
{
    SetControlText(m_controls, IDC_MESSAGE, m_message);
    SetControlText(m_controls, IDC_AKAI_TYPE, m_akaiType);
}

void CBrowserDlg::ClearPartitions()
{
    if (m_partitionsBox != nullptr)
        m_partitionsBox->ResetContent();
}

void CBrowserDlg::ClearVolumes()
{
    if (m_volumesBox != nullptr)
        m_volumesBox->ResetContent();
}

void CBrowserDlg::ClearFiles()
{
    if (m_filesBox != nullptr)
        m_filesBox->ResetContent();
}

void CBrowserDlg::ClearInformation()
{
    if (m_infoBox != nullptr)
        m_infoBox->ResetContent();
}
