/*
 * Sets up the common ground of the page tests: SetUp opens a log and registers the pagefake kind,
 * loadSetup writes setup.xml and builds manager, plug-in and action, and buildInFrame gives a page
 * its widgets. The fake handlers are made by a factory that receives only the manager and the
 * component, so they reach the test's action and the journal of setup() calls through static
 * storage. SetUp empties the journal and TearDown the action, so that nothing is carried into the
 * next test.
 */
#include "handlerkindpagetest.h"

#include "qeltframe.h"
#include "qeltglobals.h"
#include "qeltlog.h"
#include "qeltplugin.h"
#include "qeltpluginaction.h"
#include "qeltpluginmanager.h"
#include "qeltpluginpage.h"
#include "qeltstpmanager.h"
#include "qeltxmlnode.h"

#include <QFile>

TStpPageFakeHandler::TStpPageFakeHandler(TQeltXmlNode* component, TStpManager* manager)
    : TStpHandler(component, manager, "pagefake")
{
    if (component->child("fake_page")->isValid())
        addPage(pageAction(), new TQeltPluginPage(pageAction(), "Page_" + componentName(), "title"));
}

TStpHandler* TStpPageFakeHandler::create(TStpManager* manager, TQeltXmlNode* component)
{
    return new TStpPageFakeHandler(component, manager);
}

STP::eStatus TStpPageFakeHandler::status()
{
    // fake_status counts only while the base class reports eUnknown, so a status set later by
    // setup() is kept. The text 6 is not stored and leaves the base status as it is.
    if (TStpHandler::status() == STP::eUnknown) {
        const QString status = component()->child("fake_status")->text();
        if (status != "6")
            storeStatus(STP::eStatus(status.toInt()));
    }
    return TStpHandler::status();
}

bool TStpPageFakeHandler::setup()
{
    journal() << "setup:" + componentName();
    setStatus(STP::eDone);
    return true;
}

QStringList& TStpPageFakeHandler::journal()
{
    static QStringList entries;
    return entries;
}

TQeltPluginAction*& TStpPageFakeHandler::pageAction()
{
    static TQeltPluginAction* action = nullptr;
    return action;
}

void HandlerKindPageTest::SetUp()
{
    IsolatedTest::SetUp();
    qeltSetString("log", path("run.log"), false);
    TStpHandler::registerHandler();
    TStpManager::registerHandlerFactory("pagefake", &TStpPageFakeHandler::create);
    TStpPageFakeHandler::journal().clear();
}

void HandlerKindPageTest::TearDown()
{
    // The frame is released while the manager still exists. The static action pointer outlives the
    // fixture, so it must not keep pointing at this test's action.
    fFrame.reset();
    fManager.reset();
    TStpPageFakeHandler::pageAction() = nullptr;
    qeltLog().close();
    IsolatedTest::TearDown();
}

QStringList HandlerKindPageTest::loggedMessages() const
{
    QFile in(path("run.log"));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QStringList messages;
    // Only the text before the first separator is dropped: "10:00 : a : b" gives "a : b".
    for (const QString& line : QString::fromUtf8(in.readAll()).split('\n', Qt::SkipEmptyParts))
        messages << line.section(" : ", 1);
    return messages;
}

void HandlerKindPageTest::loadSetup(const QString& body)
{
    writeFile("setup.xml", ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<setup>" + body + "</setup>\n").toUtf8());
    fManager = std::make_unique<TQeltPluginManager>(nullptr, "Manager", 0);
    auto* plugin = new TQeltPlugin(fManager.get(), nullptr, "Setup");
    fSetupManager = new TStpManager(QString(), tempPath(), plugin, "");
    plugin->setPointer("SetupManager", fSetupManager);
    fAction = new TQeltPluginAction(plugin, "SetupInstallAction");
    plugin->addAction(fAction);
    // Stored before the configuration is loaded, because a handler reads it in its constructor
    // when its component has a fake_page.
    TStpPageFakeHandler::pageAction() = fAction;
    fSetupManager->setConfigPath(QString());
}

TQeltFrame* HandlerKindPageTest::buildInFrame(TQeltPluginPage* page)
{
    fFrame = std::make_unique<TQeltFrame>(nullptr, page);
    fFrame->resize(480, 320);
    page->build(fFrame.get());
    return fFrame.get();
}

QString fakeComponent(const QString& name, const QString& children)
{
    return QString("<component name=\"%1\"><handler>pagefake</handler>%2</component>").arg(name, children);
}
