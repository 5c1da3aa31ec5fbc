// Drawing what the presenter tells the window: the device entries, the rows
// and current rows of the lists, the message line and the Akai type, and the
// waveform with its loop marks.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "app/BrowserDlg.h"
#include "app/ElidedLabel.h"
#include "app/KeyMapStrip.h"
#include "app/ListBox.h"
#include "app/WaveformStrip.h"

namespace {

// The texts are ASCII but for the paths the user chose, which are in the
// file system's encoding.
QString FromLocal(const std::string& text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void CBrowserDlg::ShowDevices(const std::vector<DeviceListEntry>& entries)
{
    m_deviceCombo->clear();
    for (const DeviceListEntry& entry : entries) {
        // The identification is the device's own bytes; the rest is a path.
        m_deviceCombo->addItem(QString::fromLatin1(entry.name.c_str()) +
                                   QFile::decodeName(QByteArray::fromStdString(entry.distinction)),
                               entry.device);
        if (!entry.path.empty()) {
            m_deviceCombo->setItemData(m_deviceCombo->count() - 1,
                                       QFile::decodeName(QByteArray::fromStdString(entry.path)),
                                       Qt::ToolTipRole);
        }
    }
    m_deviceCombo->setCurrentIndex(0);
}

void CBrowserDlg::SelectDevice(int entry)
{
    m_deviceCombo->setCurrentIndex(entry);
}

CListBox* CBrowserDlg::ListOf(BrowserList list) const
{
    switch (list) {
    case BrowserList::Partitions:
        return m_partitionsBox;
    case BrowserList::Volumes:
        return m_volumesBox;
    case BrowserList::Files:
        return m_filesBox;
    case BrowserList::Information:
        break;
    }
    return m_infoBox;
}

void CBrowserDlg::ShowRows(BrowserList list, const std::vector<std::string>& rows)
{
    CListBox* box = ListOf(list);
    box->ResetContent();
    for (const std::string& text : rows) {
        // Each row names itself to the presenter by its data.
        const int row = box->AddString(text);
        box->SetItemData(row, row);
    }
}

void CBrowserDlg::ShowFileRows(const std::vector<std::string>& rows, const std::vector<int>& files)
{
    m_filesBox->ResetContent();
    for (size_t i = 0; i < rows.size() && i < files.size(); ++i)
        m_filesBox->SetItemData(m_filesBox->AddString(rows[i]), files[i]);
}

void CBrowserDlg::SelectRow(BrowserList list, int row)
{
    // Every list's rows carry the row the presenter names them by: for the
    // files list the file, which a filter may leave out.
    CListBox* box = ListOf(list);
    box->SetCurSel(box->RowOfData(row));
}

void CBrowserDlg::ShowFileFilter(const std::string& text)
{
    // setText does not emit textEdited, so the presenter is not told again.
    m_filterEdit->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void CBrowserDlg::ShowTexts(const std::string& message, const std::string& detail,
                            const std::string& akaiType)
{
    // The line's tooltip is its whole text, unless more stands behind it.
    m_messageLine->SetFullText(FromLocal(message));
    if (!detail.empty())
        m_messageLine->setToolTip(FromLocal(detail));
    m_akaiTypeText->setText(FromLocal(akaiType));
}

void CBrowserDlg::ShowWaveform(const WaveformSource& source)
{
    if (source.words == nullptr || source.frames == 0 || source.channels <= 0) {
        m_waveform->Clear();
        return;
    }
    m_waveform->SetSample(
        std::vector<int16_t>(source.words,
                             source.words + source.frames * static_cast<size_t>(source.channels)),
        source.channels);
}

void CBrowserDlg::ShowLoopMarks(std::vector<uint32_t> marks)
{
    m_waveform->SetMarks(std::move(marks));
}

void CBrowserDlg::ShowKeyMap(const KeyMap& map)
{
    // One of the two has the place: the key map while it has boxes.
    const bool shown = !map.boxes.empty();
    m_keyMap->SetMap(map);
    m_keyMap->setVisible(shown);
    m_waveform->setVisible(!shown);
}
