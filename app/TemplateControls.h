// Builds a dialog's window and controls from its template: caption, font,
// fixed client size and every control at its place, in template order (which
// is also the tab order).
#pragma once

#include <QDialog>
#include <vector>

#include "app/DialogUnits.h"
#include "res/DialogTemplates.h"

class QIcon;

class CTemplateControls {
public:
    struct Control {
        int id;
        ControlKind kind;
        QWidget* widget;
    };

    // Creates the controls as children of the dialog. The icon is shown by
    // icon controls.
    CTemplateControls(QDialog& dialog, const DialogTemplate& dialogTemplate, const QIcon& icon);

    // The control with that id (the first, for ids several controls share),
    // or null.
    QWidget* Find(int id) const;
    const std::vector<Control>& All() const { return m_controls; }
    const CDialogUnits& Units() const { return m_units; }

    // The template's font, or the nearest one the system has.
    static QFont TemplateFont(const DialogTemplate& dialogTemplate);

private:
    QWidget* Create(QDialog& dialog, const ControlTemplate& control, const QIcon& icon) const;

    CDialogUnits m_units;
    std::vector<Control> m_controls;
};
