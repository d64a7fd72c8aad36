/*
 * Passes focus on to the page it holds, whether it comes by call or by event; the page is not
 * owned and may vanish.
 */
#include "qeltframe.h"

#include "qeltpluginpage.h"

TQeltFrame::TQeltFrame(QWidget* parent, TQeltPluginPage* page, const char* name, Qt::WindowFlags f)
    : QFrame(parent, f)
    , fPage(page)
{
    if (name)
        setObjectName(QString::fromUtf8(name));
    setFrameStyle(QFrame::NoFrame | QFrame::Plain);
}

TQeltFrame::~TQeltFrame() = default;

TQeltPluginPage* TQeltFrame::page() const
{
    return fPage;
}

void TQeltFrame::setPage(TQeltPluginPage* pPage)
{
    fPage = pPage;
}

void TQeltFrame::setFocus()
{
    if (fPage)
        fPage->setFocus();
}

void TQeltFrame::focusInEvent(QFocusEvent* event)
{
    // The base class sees the event before the page takes the focus.
    QFrame::focusInEvent(event);
    setFocus();
}
