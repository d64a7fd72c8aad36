#include "testpage.h"

#include "qeltframe.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

TTestPage::TTestPage(QObject* action)
    : TQeltPluginPage(action, QStringLiteral("TestPage"), QStringLiteral("A page of the test"))
{
}

bool TTestPage::build(TQeltFrame* pParent)
{
    if (!TQeltPluginPage::build(pParent))
        return false;
    auto* layout = new QVBoxLayout(pParent);
    auto* text = new QLabel(QStringLiteral("This page stands in for the setup pages. "
                                           "Next and Back are the wizard's, Close ends it."),
                            pParent);
    text->setObjectName(QStringLiteral("testText"));
    text->setWordWrap(true);
    layout->addWidget(text);
    layout->addStretch();
    return true;
}

bool TTestPage::showing()
{
    if (asksForTheWindow)
        emit background(false);
    return true;
}

bool TTestPage::shown()
{
    if (onShown)
        QTimer::singleShot(0, this, onShown);
    return true;
}

void TTestPage::cancel()
{
    ++fCancels;
    TQeltPluginPage::cancel();
}

TTestAction::TTestAction(TQeltPlugin* plugin)
    : TQeltPluginAction(plugin, QStringLiteral("TestAction"))
    , fPage(new TTestPage(this))
{
    fTitle = QStringLiteral("A task of the test");
    addPage(fPage);
    plugin->addAction(this);
}

void TTestAction::updatePriority()
{
    fPriority = 50000;
}
