// The About box, dialog 100: the icon, the program's name and version, OK.
#pragma once

#include <QDialog>

#include "app/TemplateControls.h"

class CAboutDlg : public QDialog {
public:
    // No owner: the box is a window of its own, modal to the application
    // while it runs.
    CAboutDlg();
    ~CAboutDlg() override;

    QWidget* GetDlgItem(int id) const { return m_controls.Find(id); }

private:
    CTemplateControls m_controls;
};
