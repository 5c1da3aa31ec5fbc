/*
 * Builds the About box from its compiled-in dialog template and the application icon, then makes
 * the template's OK button accept the modal box.
 */
#include "app/AboutDlg.h"

#include <QAbstractButton>

#include "app/WindowIcon.h"
#include "res/ResourceIds.h"

// Fixed size, with a title bar, system menu and close button but no minimise or maximise buttons.
CAboutDlg::CAboutDlg()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      m_controls(*this, AboutDialogTemplate(), LoadAppIcon())
{
    setModal(true);
    // The template's OK button exists from construction on.
    connect(static_cast<QAbstractButton*>(m_controls.Find(IDOK)), &QAbstractButton::clicked, this,
            &QDialog::accept);
}

CAboutDlg::~CAboutDlg() = default;
