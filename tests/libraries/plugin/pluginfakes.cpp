/*
 * Implements fakes that count the calls they get and answer as their public fields say, and the
 * fixture that gives each test its own manager and log. A test sets the fields, lets the framework
 * call the overrides, then reads the counters.
 */
#include "pluginfakes.h"

#include "qeltglobals.h"
#include "qeltlog.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>

TScriptedPage::TScriptedPage(TQeltPluginAction* action, const QString& name, const QString& nextPages)
    : TQeltPluginPage(action, name, name, nextPages.isNull() ? nullptr : nextPages.toUtf8().constData())
{
}

bool TScriptedPage::prepare()
{
    ++prepared;
    const QCursor* cursor = QGuiApplication::overrideCursor();
    sawWaitCursor = cursor && cursor->shape() == Qt::WaitCursor;
    // These requests go out whatever the answer is; DeclinesAsking then asks for the next pages as
    // well.
    if (!alsoRequests.isEmpty())
        requestPages(alsoRequests);
    if (answer == DeclinesAsking)
        requestNextPages();
    return answer == Shows;
}

TScriptedAction::TScriptedAction(TQeltPlugin* plugin, const QString& name, int priority)
    : TQeltPluginAction(plugin, name)
    , nextPriority(priority)
{
    fLabel = name;
    fDescription = QStringLiteral("About %1").arg(name);
    plugin->addAction(this);
}

void TScriptedAction::updatePriority()
{
    // The constructor's priority stays in nextPriority until this call.
    fPriority = nextPriority;
}

bool TScriptedAction::relax()
{
    ++relaxCalls;
    if (refusesRelax)
        return false;
    return TQeltPluginAction::relax();
}

bool TScriptedAction::initialize()
{
    ++initialized;
    return TQeltPluginAction::initialize();
}

TNoticePlugin::TNoticePlugin(QObject* manager, const char* name, const QString& notice)
    : TQeltPlugin(manager, nullptr, name)
    , fNotice(notice)
{
}

void PluginTest::SetUp()
{
    IsolatedTest::SetUp();
    // The manager's constructor opens the log named by this string, so it must be set first.
    qeltSetString(QStringLiteral("log"), logFile(), false);
    fManager = std::make_unique<TQeltPluginManager>(nullptr, "Manager", 0);
}

void PluginTest::resetManager()
{
    fManager.reset();
    // The log is closed between the two managers, so the new one opens it afresh.
    qeltLog().close();
    fManager = std::make_unique<TQeltPluginManager>(nullptr, "Manager", 0);
}

void PluginTest::TearDown()
{
    fManager.reset();
    qeltLog().close();
    IsolatedTest::TearDown();
}
