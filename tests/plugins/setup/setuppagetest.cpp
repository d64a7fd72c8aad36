#include "setuppagetest.h"

#include "qeltfreediskspacemonitorcollection.h"
#include "qeltframe.h"
#include "qeltglobals.h"
#include "qeltlog.h"
#include "qeltpayload.h"
#include "qeltplugin.h"
#include "qeltpluginaction.h"
#include "qeltpluginmanager.h"
#include "qeltpluginpage.h"
#include "qeltsetuppictures.h"
#include "qeltstpmanager.h"
#include "qeltxmlnode.h"

#include <QDir>
#include <QFile>
#include <QProcess>

TStpFakeKind::TStpFakeKind(TQeltXmlNode* component, TStpManager* manager)
    : TStpHandler(component, manager, "fake")
{
    enable(component->child("fake_disabled")->isNull());
}

TStpHandler* TStpFakeKind::create(TStpManager* manager, TQeltXmlNode* component)
{
    return new TStpFakeKind(component, manager);
}

STP::eStatus TStpFakeKind::status()
{
    if (TStpHandler::status() == STP::eUnknown) {
        storeStatus(STP::eStatus(option("fake_status").toInt()));
        if (!option("fake_status_message").isEmpty())
            reportMessage(STP::eWarning, option("fake_status_message"));
    }
    return TStpHandler::status();
}

bool TStpFakeKind::setup()
{
    const QString how = option("fake_setup");
    journal() << "setup:" + componentName();
    emit progressUpdate(1, 2);
    emit progressMessage("installing " + componentName());
    if (component()->child("fake_reboot")->isValid())
        setupManager()->setNeedReboot();
    if (how == "fail") {
        reportMessage(STP::eError, componentName() + " broke");
        setStatus(STP::eFailed);
        return false;
    }
    setStatus(how == "quietfail" ? STP::eFailed : STP::eDone);
    return true;
}

QStringList& TStpFakeKind::journal()
{
    static QStringList entries;
    return entries;
}

QString TStpFakeKind::option(const QString& key) const
{
    return component()->child(key)->text();
}

void SetupPageTest::SetUp()
{
    IsolatedTest::SetUp();
    qeltRegisterSetupPictures();
    qeltSetString("log", path("run.log"), false);
    TStpHandler::registerHandler();
    TStpManager::registerHandlerFactory("fake", &TStpFakeKind::create);
    TStpFakeKind::journal().clear();
    fHost = std::make_unique<TQeltPluginManager>(nullptr, "Manager", 0);
    fPlugin = new TQeltPlugin(fHost.get(), nullptr, "Setup");
    fSetup = new TStpManager(QString(), QString(), fPlugin, "");
    fPlugin->setPointer("SetupManager", fSetup);
    fAction = new TQeltPluginAction(fPlugin, "SetupInstallAction");
    fPlugin->addAction(fAction);
}

void SetupPageTest::TearDown()
{
    fFrame.reset();
    fHost.reset();
    fMonitors.reset();
    fPayload.reset();
    qeltLog().close();
    IsolatedTest::TearDown();
}

void SetupPageTest::loadConfig(const QString& body, const QString& dir)
{
    const QString file = writeFile(dir + "/setup.xml", setupXml(body).toUtf8());
    fSetup->setConfigPath(file);
}

QString SetupPageTest::packPayload(const QMap<QString, QByteArray>& files, const QString& name)
{
    const QString stub = writeFile("stub/" + name, "#!/bin/sh\nexit 0\n");
    QStringList arguments{"create", "--stub", stub, "-o", path(name), "--search-path", path("src/" + name),
                          "--group", "payload"};
    for (auto it = files.begin(); it != files.end(); ++it) {
        writeFile("src/" + name + "/" + it.key(), it.value());
        QString key = QFileInfo(it.key()).fileName();
        if (key == "setup.xml")
            key = "config";
        else if (key == "MID.txt")
            key = "midfile";
        arguments << "--file" << "payload:" + key + "=" + it.key();
    }
    QProcess tool;
    tool.start(PAYLOAD_TOOL, arguments);
    EXPECT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(0, tool.exitCode()) << tool.readAllStandardError().toStdString();
    return path(name);
}

TPayload& SetupPageTest::publishPayload(const QString& archive)
{
    fPayload = std::make_unique<TPayload>(TStr("pAyLodE"));
    EXPECT_TRUE(fPayload->open(TStr(archive)));
    fAction->setPointer("__payload__", fPayload.get());
    return *fPayload;
}

TQeltFreeDiskSpaceMonitorCollection& SetupPageTest::publishMonitors()
{
    fMonitors = std::make_unique<TQeltFreeDiskSpaceMonitorCollection>();
    fAction->setPointer("FreeSpaceMonitors", fMonitors.get());
    return *fMonitors;
}

void SetupPageTest::buildPage(TQeltPluginPage* page)
{
    fFrame = std::make_unique<TQeltFrame>(nullptr, page);
    fFrame->resize(560, 400);
    ASSERT_TRUE(page->build(fFrame.get()));
}

QStringList SetupPageTest::loggedMessages() const
{
    return qelttest::logMessages(path("run.log"));
}

QString setupXml(const QString& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<setup>" + body + "</setup>\n";
}

QString fakeComponent(const QString& name, const QString& children)
{
    return QString("<component name=\"%1\"><handler>fake</handler><display_name>%1 component</display_name>%2</component>")
        .arg(name, children);
}
