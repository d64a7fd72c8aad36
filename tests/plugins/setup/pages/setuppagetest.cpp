/*
 * Builds the surroundings of an install page in steps: SetUp makes the log and the plug-in
 * manager, createTask the plug-in, setup manager and action, configure loads setup.xml, and
 * showFrame makes the page visible. createTask must run before configure, which works on the setup
 * manager made there. The monitors and the payload belong to the fixture and are published on the
 * action as bare pointers, so TearDown releases them after the window and the plug-in manager.
 */
#include "setuppagetest.h"

#include "qeltglobals.h"
#include "qeltlog.h"
#include "qeltpluginpage.h"
#include "qeltresourcemonitor.h"

#include <QCoreApplication>

#include <QFile>
#include <QProcess>
#include <QVBoxLayout>

void SetupPageTest::SetUp()
{
    IsolatedTest::SetUp();
    qeltSetString(QStringLiteral("log"), logFile(), false);
    fPluginManager = std::make_unique<TQeltPluginManager>(nullptr, "Manager", 0);
}

void SetupPageTest::TearDown()
{
    fWindow.reset();
    fPluginManager.reset();
    fPayload.reset();
    fMonitors.reset();
    qeltLog().close();
    IsolatedTest::TearDown();
}

void SetupPageTest::createTask(const QString& rootPath, const QString& payloadPath)
{
    fPlugin = new TQeltPlugin(fPluginManager.get(), nullptr, "Setup");
    fSetupManager = new TStpManager(QString(), rootPath, fPlugin, nullptr);
    fPlugin->setPointer(QStringLiteral("SetupManager"), fSetupManager);
    fAction = new TQeltPluginAction(fPlugin, QStringLiteral("SetupInstallAction"));
    fPlugin->addAction(fAction);
    fMonitors = std::make_unique<TQeltFreeDiskSpaceMonitorCollection>();
    // Ticked once by hand, so the collection has a first reading before it is published.
    fMonitors->tick();
    fAction->setPointer(QStringLiteral("FreeSpaceMonitors"), fMonitors.get());
    // The interval is shared by all tests, so this also undoes a shorter one set by an earlier
    // test.
    TQeltResourceMonitor::setInterval(1000);
    if (!payloadPath.isEmpty()) {
        fPayload = std::make_unique<TPayload>(TStr(QStringLiteral("pAyLodE")));
        // A failed assertion leaves the function here, so the archive is published only when it
        // could be opened.
        ASSERT_TRUE(fPayload->open(TStr(payloadPath)));
        fAction->setPointer(QStringLiteral("__payload__"), fPayload.get());
    }
}

void SetupPageTest::configure(const QString& setupXml)
{
    const QString file = writeFile(QStringLiteral("program/setup.xml"), setupXml.toUtf8());
    fSetupManager->setRootPath(path(QStringLiteral("program")));
    fSetupManager->setConfigPath(file);
    ASSERT_TRUE(fSetupManager->configRoot());
}

QString SetupPageTest::writePayload(const QStringList& createArguments)
{
    const QString stub = writeFile(QStringLiteral("stub"), "#!/bin/sh\nexit 0\n");
    const QString output = path(QStringLiteral("setup"));
    QProcess tool;
    tool.setWorkingDirectory(tempPath());
    // The caller's arguments follow the fixed ones, for example "--custom-text" and its text after
    // the output path.
    tool.start(QStringLiteral(QELT_PAYLOAD_TOOL), QStringList{"create", "--stub", stub, "-o", output} + createArguments);
    EXPECT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(0, tool.exitCode()) << tool.readAllStandardError().toStdString();
    return output;
}

TQeltFrame* SetupPageTest::showFrame(TQeltPluginPage* page)
{
    fWindow = std::make_unique<QWidget>();
    fWindow->resize(480, 360);
    auto* layout = new QVBoxLayout(fWindow.get());
    auto* frame = new TQeltFrame(fWindow.get(), page, "frame");
    layout->addWidget(frame);
    page->build(frame);
    fWindow->show();
    // No navigation runs here, so the two calls it would make are made by hand, in this order,
    // once the widgets exist. Pending events are then processed before the caller looks at the
    // frame.
    page->showing();
    page->shown();
    QCoreApplication::processEvents();
    return frame;
}

QStringList SetupPageTest::loggedMessages() const
{
    return qelttest::logMessages(logFile());
}

QString setupXml(const QString& body)
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n<setup>%1</setup>\n").arg(body);
}
