#pragma once

// What the tests that drive the installer's real start-up look for: its
// window among the application's, and the window's buttons.
#include "frmtabekowiz.h"

#include <QApplication>
#include <QPushButton>

// The installer's window; null while there is none.
inline frmTabekoWiz* installerWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* wizard = qobject_cast<frmTabekoWiz*>(window))
            return wizard;
    }
    return nullptr;
}

// The window's button of that name (pbBack, pbNext, pbCancel).
inline QPushButton* button(frmTabekoWiz& window, const char* name)
{
    return window.findChild<QPushButton*>(name);
}
