#include "app/TemplateControls.h"

#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "app/ElidedLabel.h"
#include "app/ListBox.h"

namespace {

QString Caption(const ControlTemplate& control)
{
    return QString::fromLatin1(control.caption != nullptr ? control.caption : "");
}

QLabel* CreateStaticText(QWidget* parent, const QString& text)
{
    auto* label = new QLabel(text, parent);
    // Shown as written: no markup, and an "&" stays an "&".
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(false);
    return label;
}

QComboBox* CreateDropDown(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    // Typing into the edit field is not a choice: the typed text never adds
    // an entry, completes to one or selects one. The field's own signals would
    // let the combo box select an entry whose text was typed, so they stay off.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setCompleter(nullptr);
    combo->lineEdit()->blockSignals(true);
    return combo;
}

}  // namespace

CTemplateControls::CTemplateControls(QDialog& dialog, const DialogTemplate& dialogTemplate,
                                     const QIcon& icon)
    : m_units(TemplateFont(dialogTemplate))
{
    dialog.setFont(TemplateFont(dialogTemplate));
    dialog.setWindowTitle(QString::fromLatin1(dialogTemplate.caption));
    dialog.setFixedSize(m_units.ToPixelsX(dialogTemplate.width),
                        m_units.ToPixelsY(dialogTemplate.height));
    for (const ControlTemplate& control : dialogTemplate.controls)
        m_controls.push_back({control.id, control.kind, Create(dialog, control, icon)});
}

QWidget* CTemplateControls::Find(int id) const
{
    for (const Control& control : m_controls) {
        if (control.id == id)
            return control.widget;
    }
    return nullptr;
}

QFont CTemplateControls::TemplateFont(const DialogTemplate& dialogTemplate)
{
    QFont font(QString::fromLatin1(dialogTemplate.fontName), dialogTemplate.fontPointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QWidget* CTemplateControls::Create(QDialog& dialog, const ControlTemplate& control,
                                   const QIcon& icon) const
{
    const QRect place = m_units.ToPixels(control.x, control.y, control.width, control.height);
    QWidget* widget = nullptr;
    switch (control.kind) {
    case ControlKind::DefaultPushButton:
    case ControlKind::PushButton: {
        auto* button = new QPushButton(Caption(control), &dialog);
        button->setDefault(control.kind == ControlKind::DefaultPushButton);
        widget = button;
        break;
    }
    case ControlKind::ListBox:
        widget = new CListBox(&dialog);
        break;
    case ControlKind::DropDownCombo: {
        QComboBox* combo = CreateDropDown(&dialog);
        // The template's height is that of the opened list; the closed box
        // keeps its natural height and the list shows as many entries as fit.
        const int closedHeight = combo->sizeHint().height();
        const int rowHeight = std::max(1, combo->fontMetrics().height() + 2);
        combo->setMaxVisibleItems(std::max(1, (place.height() - closedHeight) / rowHeight));
        combo->setGeometry(place.x(), place.y(), place.width(), closedHeight);
        return combo;
    }
    case ControlKind::Label:
    case ControlKind::Text: {
        QLabel* label = CreateStaticText(&dialog, Caption(control));
        // A caption wider than its place in this font is shown whole.
        label->setGeometry(place.x(), place.y(), std::max(place.width(), label->sizeHint().width()),
                           place.height());
        return label;
    }
    case ControlKind::SunkenText: {
        // A status line: read whole, shortened in the middle when too long.
        auto* label = new CElidedLabel(&dialog);
        label->SetFullText(Caption(control));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        widget = label;
        break;
    }
    case ControlKind::Icon: {
        // An icon control takes the icon's own size at its place.
        QLabel* label = CreateStaticText(&dialog, QString());
        const QPixmap pixmap = icon.pixmap(32, 32);
        label->setPixmap(pixmap);
        label->setGeometry(place.x(), place.y(), pixmap.width(), pixmap.height());
        return label;
    }
    }
    if (widget != nullptr)
        widget->setGeometry(place);
    return widget;
}
