#include "app/AlertBox.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "log/Log.h"

void ShowAlertBox(const std::string& caption, const std::string& text)
{
    // Without an application object no box can be shown; the text must not
    // be lost all the same.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QString::fromLocal8Bit(caption),
                    QString::fromLocal8Bit(text), QMessageBox::Ok);
    // The text is shown as it was formatted, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void InstallAlertBox()
{
    SetAlertPresenter(ShowAlertBox);
}
