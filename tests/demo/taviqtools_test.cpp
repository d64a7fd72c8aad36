// Where the demo's Taviq Tools installer puts the tools: its --target comes
// from the component's command line, filled as setup fills it, and the
// installer itself runs.
#include "demotesttools.h"

#include "qeltglobals.h"
#include "qeltplatform.h"
#include "qeltsettings.h"
#include "qeltstphandler.h"
#include "qeltstpinstexehandler.h"
#include "qeltstpmanager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

using demotest::run;
using demotest::sourceFile;

namespace {

class DemoTaviqToolsTest : public IsolatedTest {
protected:
    // The Taviq Tools component's command line as the setup manager fills it.
    QString toolsCommandLine()
    {
        QDir().mkpath(path("disc"));
        QFile::copy(sourceFile("setup.xml"), path("disc/setup.xml"));
        TStpHandler::registerHandler();
        TStpInstExeHandler::registerHandler();
        fManager = std::make_unique<TStpManager>(QString(), path("disc"), nullptr, "");
        fManager->setConfigPath(QString());
        for (int i = 0; i < fManager->handlerCount(); ++i) {
            TStpHandler* handler = fManager->handler(i);
            if (handler->componentName() == "taviqtools")
                return handler->configText("command_line", "");
        }
        return QString();
    }

    std::unique_ptr<TStpManager> fManager;
};

TEST_F(DemoTaviqToolsTest, TheToolsGoWhereTheSetupManagersOwnSettingSays)
{
    const struct {
        const char* what;
        bool managerSetting;
        bool globalSymbol;
        const char* target; // relative to the test's directory
    } cases[] = {
        {"the manager's setting", true, false, "chosen"},
        // A global symbol, as -ptaviqtools_dir=DIR makes it, does not reach
        // a component's text: the tools go below the Windows Installer root.
        {"a global symbol only", false, true, "msi/Korvale/Taviq Tools"},
        {"neither", false, false, "msi/Korvale/Taviq Tools"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        qputenv("QELT_MSI_ROOT", QFile::encodeName(path("msi")));
        if (c.managerSetting)
            qeltWriteSetting("/StpManager/taviqtools_dir", path("chosen"), true);
        if (c.globalSymbol)
            qeltSetString("taviqtools_dir", path("global"), false);
        const QString commandLine = toolsCommandLine();
        ASSERT_FALSE(commandLine.isEmpty());
        EXPECT_EQ(c.managerSetting, !commandLine.contains("{taviqtools_dir}")) << commandLine.toStdString();

        QString output;
        ASSERT_EQ(0, run("sh", QStringList{sourceFile("installers/taviqtools-setup")} + qeltSplitCommandLine(commandLine),
                         &output, path(".")))
            << output.toStdString();
        EXPECT_TRUE(QFileInfo(path(QString(c.target) + "/bin/tidecalc")).isExecutable()) << output.toStdString();
        EXPECT_FALSE(QFileInfo::exists(path("global")));
        fManager.reset();
    }
}

} // namespace
