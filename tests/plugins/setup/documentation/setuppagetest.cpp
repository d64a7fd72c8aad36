#include "setuppagetest.h"

#include "qeltframe.h"
#include "qeltglobals.h"
#include "qeltlog.h"
#include "qeltpluginmanager.h"
#include "qeltpluginpage.h"
#include "qeltregkey.h"
#include "qeltstpfiledialog.h"
#include "qeltstphandler.h"
#include "qeltstpinstallaction.h"
#include "qeltstpinstexehandler.h"
#include "qeltstpmanager.h"
#include "qeltstpplugin.h"
#include "qeltstptaviqdocshandler.h"

#include <QFile>

namespace {

QString answerDialog(QFileDialog& dialog)
{
    auto& answer = SetupPageTest::dialogAnswer();
    return answer ? answer(dialog) : QString();
}

} // namespace

void SetupPageTest::SetUp()
{
    IsolatedTest::SetUp();
    // The plug-in manager opens the log that the symbol names.
    qeltSetString("log", path("run.log"), false);
    qeltLog().open(path("run.log"));
    TStpHandler::registerHandler();
    TStpTaviqDocsHandler::registerHandler();
    TStpInstExeHandler::registerHandler();
    dialogAnswer() = nullptr;
    stpSetFileDialogRunner(&answerDialog);
    fPluginManager = std::make_unique<TQeltPluginManager>(nullptr, "Manager", 0);
    fPlugin = new TStpPlugin(fPluginManager.get(), "Setup");
    fPlugin->setRootPath(tempPath());
    fSetup = fPlugin->setupManager();
    fAction = fSetup->installAction();
}

void SetupPageTest::TearDown()
{
    qDeleteAll(fFrames);
    // With the plug-in go its action and pages first, then the setup manager with its handlers.
    fPluginManager.reset();
    stpSetFileDialogRunner(nullptr);
    qeltLog().close();
    IsolatedTest::TearDown();
}

void SetupPageTest::loadSetup(const QString& body)
{
    fSetup->setConfigPath(writeFile("setup.xml", docsSetupXml(body).toUtf8()));
}

TQeltPluginPage* SetupPageTest::requirePage(const QString& name)
{
    TQeltPluginPage* found = fAction->findPage(name);
    EXPECT_NE(nullptr, found) << name.toStdString();
    return found;
}

TQeltFrame& SetupPageTest::buildPage(TQeltPluginPage& page)
{
    auto* frame = new TQeltFrame(nullptr, nullptr);
    frame->resize(560, 360);
    fFrames << frame;
    page.build(frame);
    frame->show();
    return *frame;
}

QStringList SetupPageTest::loggedMessages() const
{
    QFile in(path("run.log"));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QStringList messages;
    for (const QString& line : QString::fromUtf8(in.readAll()).split('\n', Qt::SkipEmptyParts))
        messages << line.section(" : ", 1);
    return messages;
}

void SetupPageTest::restartLog()
{
    qeltLog().close();
    qeltLog().open(path("run.log"));
}

void SetupPageTest::writeMachineString(const QString& key, const QString& name, const QString& value)
{
    TRegKey machine(HKEY_LOCAL_MACHINE);
    TRegKey out;
    ASSERT_EQ(0, machine.open());
    ASSERT_EQ(0, machine.createPath(key, out));
    ASSERT_EQ(0, out.open());
    ASSERT_EQ(0, out.writeString(name, value));
}

QString SetupPageTest::readMachineString(const QString& key, const QString& name)
{
    TRegKey in(HKEY_LOCAL_MACHINE, key, KEY_READ);
    QString value;
    if (in.open() != 0 || in.readString(name, value) != 0)
        return QString();
    return value;
}

std::function<QString(QFileDialog&)>& SetupPageTest::dialogAnswer()
{
    static std::function<QString(QFileDialog&)> answer;
    return answer;
}

QString docsSetupXml(const QString& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<setup><product>Docs</product><version>2.1</version>" + body
        + "</setup>\n";
}
