#include "setuptest.h"

#include "qeltglobals.h"
#include "qeltlog.h"
#include "qeltplugin.h"
#include "qeltpluginpage.h"
#include "qeltregkey.h"
#include "qeltresourcemonitor.h"
#include "qeltstpinstexehandler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

void SetupTest::SetUp()
{
    IsolatedTest::SetUp();
    // The plug-in manager opens the log that the symbol names.
    qeltSetString("log", path("run.log"), false);
    qeltLog().open(path("run.log"));
    TStpHandler::registerHandler();
    TStpInstExeHandler::registerHandler();
    TStpManager::registerHandlerFactory("fake", &TStpFakeKind::create);
    TStpFakeKind::journal().clear();
    dialogAnswer() = nullptr;
}

void SetupTest::TearDown()
{
    // With the plug-in go its action and pages first, then the setup manager with its handlers.
    dropTask();
    fOwnManager.reset();
    fMonitors.reset();
    fPayload.reset();
    qeltLog().close();
    IsolatedTest::TearDown();
}

void SetupTest::dropTask()
{
    qDeleteAll(fFrames);
    fFrames.clear();
    TStpFakeKind::pageAction() = nullptr;
    fPluginManager.reset();
    fPlugin = nullptr;
    fSetupManager = nullptr;
    fAction = nullptr;
}

TQeltPluginManager* SetupTest::freshPluginManager()
{
    dropTask();
    fPluginManager = std::make_unique<TQeltPluginManager>(nullptr, "Manager", 0);
    return fPluginManager.get();
}

void SetupTest::createTask(const QString& rootPath)
{
    fPlugin = new TQeltPlugin(freshPluginManager(), nullptr, "Setup");
    fSetupManager = new TStpManager(QString(), rootPath, fPlugin, "");
    fPlugin->setPointer("SetupManager", fSetupManager);
    fAction = new TQeltPluginAction(fPlugin, "SetupInstallAction");
    fPlugin->addAction(fAction);
    TStpFakeKind::pageAction() = fAction;
}

void SetupTest::adoptTask(TQeltPlugin& plugin)
{
    fPlugin = &plugin;
    fSetupManager = static_cast<TStpManager*>(plugin.lookupPointer("SetupManager"));
    fAction = plugin.findAction("SetupInstallAction");
    ASSERT_NE(nullptr, fSetupManager);
    ASSERT_NE(nullptr, fAction);
    TStpFakeKind::pageAction() = fAction;
}

TStpManager& SetupTest::loadSetup(const QString& body, const QString& dir)
{
    const QString file = writeFile(QDir(dir).filePath("setup.xml"), setupXml(body).toUtf8());
    if (!fPlugin) {
        fOwnManager = std::make_unique<TStpManager>(QString(), QString(), nullptr, "");
        fSetupManager = fOwnManager.get();
    }
    // Found by its default name below the root, as the installer finds it.
    fSetupManager->setRootPath(QFileInfo(file).absolutePath());
    fSetupManager->setConfigPath(QString());
    EXPECT_NE(nullptr, fSetupManager->configRoot()) << file.toStdString();
    return *fSetupManager;
}

QString SetupTest::writeSetup(const QString& text, const QString& name) const
{
    return writeFile(name, text.toUtf8());
}

QString SetupTest::writePayload(const QStringList& createArguments, const QString& name)
{
    const QString stub = writeFile("stub/" + name, "#!/bin/sh\nexit 0\n");
    const QString output = path(name);
    QProcess tool;
    tool.setWorkingDirectory(tempPath());
    tool.start(QStringLiteral(QELT_PAYLOAD_TOOL), QStringList{"create", "--stub", stub, "-o", output} + createArguments);
    EXPECT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(0, tool.exitCode()) << tool.readAllStandardError().toStdString();
    return output;
}

QString SetupTest::packPayload(const QMap<QString, QByteArray>& files, const QString& name)
{
    QStringList arguments{"--search-path", path("src/" + name), "--group", "payload"};
    for (auto it = files.begin(); it != files.end(); ++it) {
        writeFile("src/" + name + "/" + it.key(), it.value());
        QString key = QFileInfo(it.key()).fileName();
        if (key == "setup.xml")
            key = "config";
        else if (key == "MID.txt")
            key = "midfile";
        arguments << "--file" << "payload:" + key + "=" + it.key();
    }
    return writePayload(arguments, name);
}

QString SetupTest::writeProgramWithPayload(const QString& relative, const QStringList& files) const
{
    QStringList arguments;
    for (const QString& file : files)
        arguments << "--file" << file;
    const QString program = path(relative);
    if (!qelttest::writeProgramWithPayload(QStringLiteral(QELT_PAYLOAD_TOOL), QFileInfo("/proc/self/exe").symLinkTarget(),
                                           program, arguments)) {
        ADD_FAILURE() << "payload create failed for " << program.toStdString();
        return QString();
    }
    return program;
}

int SetupTest::runCurrentTestIn(const QString& program, const QString& argument0) const
{
    QString started = program;
    if (!argument0.isEmpty() && argument0 != program) {
        started = path(argument0);
        QDir().mkpath(QFileInfo(started).absolutePath());
        QFile::link(program, started);
    }
    return qelttest::runCurrentTestIn(started);
}

TPayload& SetupTest::publishPayload(const QString& archive)
{
    fPayload = std::make_unique<TPayload>(TStr("pAyLodE"));
    EXPECT_TRUE(fPayload->open(TStr(archive))) << archive.toStdString();
    fAction->setPointer("__payload__", fPayload.get());
    return *fPayload;
}

TQeltFreeDiskSpaceMonitorCollection& SetupTest::publishMonitors()
{
    fMonitors = std::make_unique<TQeltFreeDiskSpaceMonitorCollection>();
    fMonitors->tick();
    fAction->setPointer("FreeSpaceMonitors", fMonitors.get());
    TQeltResourceMonitor::setInterval(1000);
    return *fMonitors;
}

TQeltFrame& SetupTest::buildPage(TQeltPluginPage& page)
{
    auto* frame = new TQeltFrame(nullptr, &page, "frame");
    fFrames << frame;
    frame->resize(560, 400);
    EXPECT_TRUE(page.build(frame)) << page.objectName().toStdString();
    frame->show();
    return *frame;
}

TQeltFrame& SetupTest::showPage(TQeltPluginPage& page)
{
    TQeltFrame& frame = buildPage(page);
    page.showing();
    page.shown();
    QCoreApplication::processEvents();
    return frame;
}

TQeltPluginPage* SetupTest::requirePage(const QString& name) const
{
    TQeltPluginPage* found = fAction->findPage(name);
    EXPECT_NE(nullptr, found) << name.toStdString();
    return found;
}

QStringList SetupTest::loggedMessages() const
{
    return qelttest::logMessages(path("run.log"));
}

void SetupTest::restartLog()
{
    qeltLog().close();
    qeltLog().open(path("run.log"));
}

void SetupTest::journalManagerSignals()
{
    QObject::connect(fSetupManager, &TStpManager::stateChange, fSetupManager,
                     [](STP::eStatus state, TStpHandler* handler) {
                         TStpFakeKind::journal()
                             << QString("state:%1:%2").arg(handler->componentName()).arg(int(state));
                     });
    QObject::connect(fSetupManager, &TStpManager::enableCancel, fSetupManager, [](bool enable) {
        TStpFakeKind::journal() << QString("cancel:%1").arg(enable ? 1 : 0);
    });
}

void SetupTest::writeMachineString(const QString& key, const QString& name, const QString& value)
{
    TRegKey machine(HKEY_LOCAL_MACHINE);
    TRegKey out;
    ASSERT_EQ(0, machine.open());
    ASSERT_EQ(0, machine.createPath(key, out));
    ASSERT_EQ(0, out.open());
    ASSERT_EQ(0, out.writeString(name, value));
}

QString SetupTest::readMachineString(const QString& key, const QString& name)
{
    TRegKey in(HKEY_LOCAL_MACHINE, key, KEY_READ);
    QString value;
    if (in.open() != 0 || in.readString(name, value) != 0)
        return QString();
    return value;
}

QString SetupTest::answerDialog(QFileDialog& dialog)
{
    auto& answer = dialogAnswer();
    return answer ? answer(dialog) : QString();
}

std::function<QString(QFileDialog&)>& SetupTest::dialogAnswer()
{
    static std::function<QString(QFileDialog&)> answer;
    return answer;
}

QString setupXml(const QString& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<setup>" + body + "</setup>\n";
}
