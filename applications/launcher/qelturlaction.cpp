#include "qelturlaction.h"

#include "shellexecute.h"
#include "winstring.h"

#include <QWidget>

TQeltUrlAction::TQeltUrlAction(TQeltXmlNode* action, QWidget* parent, const char* name)
    : TQeltAction(action, parent, name)
{
}

bool TQeltUrlAction::execute()
{
    // The element's text also holds the line breaks around its localization
    // children, which are no part of an address.
    const QString url = localizedValue(QStringLiteral("url")).trimmed();
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    // effectiveWinId() names the window without creating one.
    const HWND window = owner ? reinterpret_cast<HWND>(owner->effectiveWinId()) : nullptr;
    ShellExecuteW(window, nullptr, qeltwin::wide(url), nullptr, nullptr, SW_SHOW);
    return true;
}
