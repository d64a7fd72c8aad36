#include "enginetest.h"

#include "qeltlog.h"
#include "qeltpluginaction.h"
#include "qeltpluginpage.h"
#include "qeltstpinstexehandler.h"
#include "qeltxmlnode.h"

#include <QDir>
#include <QFile>

TStpFakeHandler::TStpFakeHandler(TQeltXmlNode* component, TStpManager* manager)
    : TStpHandler(component, manager, "fake")
{
    setInstallEarly(component->child("fake_early")->isValid());
    enable(component->child("fake_disabled")->isNull());
    if (component->child("fake_page")->isValid())
        addPage(pageAction(), new TQeltPluginPage(pageAction(), "Page_" + componentName(), "title"));
}

TStpHandler* TStpFakeHandler::create(TStpManager* manager, TQeltXmlNode* component)
{
    return new TStpFakeHandler(component, manager);
}

STP::eStatus TStpFakeHandler::status()
{
    if (TStpHandler::status() == STP::eUnknown) {
        if (!option("fake_warning").isEmpty())
            reportMessage(STP::eWarning, option("fake_warning"));
        storeStatus(STP::eStatus(option("fake_status").toInt()));
    }
    return TStpHandler::status();
}

bool TStpFakeHandler::setup()
{
    const QString how = option("fake_setup");
    journal() << "setup:" + componentName();
    emit progressUpdate(1, 2);
    if (how == "cancel")
        setupManager()->cancel();
    if (how == "fail" || how == "bad")
        setStatus(STP::eFailed);
    else if (how != "false")
        setStatus(STP::eDone);
    return how != "fail" && how != "false";
}

QStringList& TStpFakeHandler::journal()
{
    static QStringList entries;
    return entries;
}

TQeltPluginAction*& TStpFakeHandler::pageAction()
{
    static TQeltPluginAction* action = nullptr;
    return action;
}

QString TStpFakeHandler::option(const QString& key) const
{
    return component()->child(key)->text();
}

void EngineTest::SetUp()
{
    IsolatedTest::SetUp();
    qeltLog().open(path("run.log"));
    TStpHandler::registerHandler();
    TStpInstExeHandler::registerHandler();
    TStpManager::registerHandlerFactory("fake", &TStpFakeHandler::create);
    TStpFakeHandler::journal().clear();
}

void EngineTest::TearDown()
{
    fManager.reset();
    qeltLog().close();
    IsolatedTest::TearDown();
}

QStringList EngineTest::loggedMessages() const
{
    return qelttest::logMessages(path("run.log"));
}

QString EngineTest::writeConfig(const QString& body, const QString& name) const
{
    return writeFile(name, body.toUtf8());
}

TStpManager& EngineTest::loadManager(const QString& body)
{
    writeConfig(body);
    fManager = std::make_unique<TStpManager>(QString(), tempPath(), nullptr, "");
    fManager->setConfigPath(QString());
    return *fManager;
}

void EngineTest::journalManagerSignals()
{
    QObject::connect(fManager.get(), &TStpManager::stateChange, fManager.get(),
                     [](STP::eStatus state, TStpHandler* handler) {
                         TStpFakeHandler::journal()
                             << QString("state:%1:%2").arg(handler->componentName()).arg(int(state));
                     });
    QObject::connect(fManager.get(), &TStpManager::enableCancel, fManager.get(), [](bool enable) {
        TStpFakeHandler::journal() << QString("cancel:%1").arg(enable ? 1 : 0);
    });
}

QString setupXml(const QString& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<setup>" + body + "</setup>\n";
}

QString fakeComponent(const QString& name, const QString& children)
{
    return QString("<component name=\"%1\"><handler>fake</handler>%2</component>").arg(name, children);
}
