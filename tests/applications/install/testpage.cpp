#include "testpage.h"

#include "qeltframe.h"

#include <QLabel>
#include <QLineEdit>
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
    auto* label = new QLabel(text.isEmpty() ? QStringLiteral("This page stands in for the setup pages. "
                                                             "Next and Back are the wizard's, Close ends it.")
                                            : text,
                             pParent);
    label->setObjectName(QStringLiteral("testText"));
    label->setWordWrap(true);
    layout->addWidget(label);
    if (hasInput) {
        fInput = new QLineEdit(pParent);
        fInput->setObjectName(QStringLiteral("testInput"));
        layout->addWidget(fInput);
    }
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
    if (nextWhenShown != NextUntouched)
        emit enableNext(nextWhenShown == NextOn);
    if (onShown)
        QTimer::singleShot(0, this, onShown);
    return true;
}

void TTestPage::setFocus()
{
    if (fInput)
        fInput->setFocus(Qt::OtherFocusReason);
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
