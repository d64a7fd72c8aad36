#include "setupplugintest.h"

#include "qeltglobals.h"
#include "qeltlog.h"
#include "qeltpluginmanager.h"
#include "qeltstpinstallaction.h"
#include "qeltstpplugin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

void SetupPluginTest::SetUp()
{
    IsolatedTest::SetUp();
    // The plug-in manager opens the log that the symbol names, or closes it.
    qeltSetString("log", path("run.log"), false);
    qeltLog().open(path("run.log"));
}

void SetupPluginTest::TearDown()
{
    fManager.reset();
    qeltLog().close();
    IsolatedTest::TearDown();
}

QStringList SetupPluginTest::loggedMessages() const
{
    return qelttest::logMessages(path("run.log"));
}

TStpPlugin& SetupPluginTest::createPlugin()
{
    fManager = std::make_unique<TQeltPluginManager>(nullptr, nullptr, 0);
    return *new TStpPlugin(fManager.get(), "Setup");
}

TStpInstallAction& SetupPluginTest::action() const
{
    auto* plugin = static_cast<TStpPlugin*>(fManager->findPlugin("Setup"));
    return *static_cast<TStpInstallAction*>(plugin->findAction("SetupInstallAction"));
}

QString SetupPluginTest::writeProgramWithPayload(const QString& relative, const QStringList& files) const
{
    const QString program = path(relative);
    QDir().mkpath(QFileInfo(program).absolutePath());
    QStringList arguments{"create", "--stub", QFileInfo("/proc/self/exe").symLinkTarget(), "-o", program};
    for (const QString& file : files)
        arguments << "--file" << file;
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.start(QStringLiteral(QELT_PAYLOAD_TOOL), arguments);
    if (!tool.waitForFinished(60000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        ADD_FAILURE() << "payload create failed for " << program.toStdString();
        return QString();
    }
    return program;
}

int SetupPluginTest::runCurrentTestIn(const QString& program, const QString& argument0) const
{
    QString started = program;
    if (!argument0.isEmpty() && argument0 != program) {
        started = path(argument0);
        QDir().mkpath(QFileInfo(started).absolutePath());
        QFile::link(program, started);
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QELT_TEST_CHILD", "1");
    environment.insert("QELT_TEST_SHARED_ROOT", tempPath());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(started, {QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    if (!child.waitForStarted() || !child.waitForFinished(120000))
        return -1;
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}
