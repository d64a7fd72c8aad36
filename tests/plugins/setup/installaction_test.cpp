#include "setuptest.h"

#include "qeltfreediskspacemonitorcollection.h"
#include "qeltglobals.h"
#include "qeltpayload.h"
#include "qeltpluginmanager.h"
#include "qeltpluginpage.h"
#include "qeltresourcemonitor.h"
#include "qeltstpinstallaction.h"
#include "qeltstpmanager.h"
#include "qeltstpplugin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {

class SetupPluginTest : public SetupTest {};

// Each page as "name>next pages".
QStringList pageNames(const TStpInstallAction& action)
{
    QStringList names;
    for (TQeltPluginPage* page : action.pages())
        names << page->objectName() + ">" + page->nextPages().join(';');
    return names;
}

// One start of the installer's task: whether its program carries an
// archive, and the pages the task then has, in the order walked.
struct SChainCase {
    const char* name;
    bool payload;
    QStringList pages;
};

void PrintTo(const SChainCase& c, std::ostream* out)
{
    *out << c.name;
}

class PageChainTest : public SetupPluginTest, public ::testing::WithParamInterface<SChainCase> {};

INSTANTIATE_TEST_SUITE_P(Chains, PageChainTest,
                         ::testing::Values(SChainCase{"WithPayload", true,
                                                      {"StpRequirementsPage>StpTmpPathPage",
                                                       "StpTmpPathPage>StpAgreementPage",
                                                       "StpAgreementPage>StpUnpackPage",
                                                       "StpUnpackPage>StpComponentPage",
                                                       "StpComponentPage>StpBrowsePage", "StpBrowsePage>StpListPage",
                                                       "StpListPage>StpRebootPage", "StpRebootPage>"}},
                                           SChainCase{"WithoutPayload", false,
                                                      {"StpRequirementsPage>StpAgreementPage",
                                                       "StpAgreementPage>StpComponentPage",
                                                       "StpComponentPage>StpBrowsePage", "StpBrowsePage>StpListPage",
                                                       "StpListPage>StpRebootPage", "StpRebootPage>"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PageChainTest, FollowsTheProgramsOwnArchive)
{
    const SChainCase& c = GetParam();
    if (!qelttest::isChildRun()) {
        QString program = path("disc/setup");
        if (c.payload) {
            program = writeProgramWithPayload("disc/setup", {"readme=" + writeFile("source/readme.txt", "hello\n")});
        } else {
            QDir().mkpath(path("disc"));
            ASSERT_TRUE(QFile::copy(QFileInfo("/proc/self/exe").symLinkTarget(), program));
            QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        ASSERT_FALSE(program.isEmpty());
        // Started through a link elsewhere: the archive is read from the real file all the same.
        EXPECT_EQ(0, runCurrentTestIn(program, "elsewhere/Setup_link"));
        return;
    }

    createPlugin<TStpPlugin>();
    EXPECT_EQ(pageNames(action<TStpInstallAction>()), c.pages);
    // Each page leads to the one after it, so the walk reaches the last page.
    const QList<TQeltPluginPage*> pages = action<TStpInstallAction>().pages();
    for (qsizetype i = 0; i + 1 < pages.size(); ++i)
        EXPECT_EQ(pages[i]->nextPages(), QStringList{pages[i + 1]->objectName()}) << pages[i]->objectName().toStdString();
    EXPECT_EQ(action<TStpInstallAction>().payload() != nullptr, c.payload);
    EXPECT_EQ(action<TStpInstallAction>().lookupPointer("__payload__"), static_cast<void*>(action<TStpInstallAction>().payload()));
    EXPECT_TRUE(action<TStpInstallAction>().symbols().contains("__payload__") == c.payload);

    const QStringList logged = loggedMessages();
    EXPECT_TRUE(logged.contains(QString("stpinstall payload at %1").arg(QDir(tempPath()).filePath("disc/setup"))))
        << logged.join('\n').toStdString();
    EXPECT_TRUE(logged.contains(c.payload ? "stpinstall payload loaded" : "stpinstall payload not loaded"));
}

// The archive library's notices go to the log.
TEST_F(SetupPluginTest, PayloadNoticesAreLogged)
{
    if (!qelttest::isChildRun()) {
        const QString program =
            writeProgramWithPayload("disc/setup", {"readme=" + writeFile("source/readme.txt", "hello\n")});
        ASSERT_FALSE(program.isEmpty());
        EXPECT_EQ(0, runCurrentTestIn(program));
        return;
    }
    createPlugin<TStpPlugin>();
    ASSERT_NE(action<TStpInstallAction>().payload(), nullptr);
    ASSERT_TRUE(action<TStpInstallAction>().payload()->unpack("readme", path("unpacked")));
    EXPECT_TRUE(QFileInfo::exists(path("unpacked/readme.txt")));
    bool noticed = false;
    for (const QString& message : loggedMessages())
        noticed = noticed || message.startsWith("payload unpacking file: ");
    EXPECT_TRUE(noticed) << loggedMessages().join('\n').toStdString();
}

// How many plug-ins the manager holds, and the task's priority then.
struct SPriorityCase {
    const char* name;
    int otherPlugins;
    int priority;
};

void PrintTo(const SPriorityCase& c, std::ostream* out)
{
    *out << c.name;
}

class PriorityTest : public SetupPluginTest, public ::testing::WithParamInterface<SPriorityCase> {};

INSTANTIATE_TEST_SUITE_P(Plugins, PriorityTest,
                         ::testing::Values(SPriorityCase{"AloneStartsAtOnce", 0, 50000},
                                           SPriorityCase{"BesideAnotherWaitsOnTheHomePage", 1, 1000},
                                           SPriorityCase{"BesideTwoOthers", 2, 1000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(PriorityTest, DependsOnThePluginCount)
{
    createPlugin<TStpPlugin>();
    for (int i = 0; i < GetParam().otherPlugins; ++i)
        new TQeltPlugin(&pluginManager(), nullptr, QString("Other%1").arg(i).toLatin1().constData());
    action<TStpInstallAction>().updatePriority();
    EXPECT_EQ(action<TStpInstallAction>().priority(), GetParam().priority);
}

TEST_F(SetupPluginTest, PublishesTheSetupManagerAndTheMonitors)
{
    TStpPlugin& plugin = createPlugin<TStpPlugin>();
    EXPECT_EQ(plugin.objectName(), "Setup");
    EXPECT_EQ(plugin.lookupPointer("SetupManager"), static_cast<void*>(plugin.setupManager()));
    EXPECT_EQ(plugin.setupManager()->parent(), &plugin);
    EXPECT_EQ(plugin.setupManager()->installAction(), &action<TStpInstallAction>());
    EXPECT_EQ(plugin.actions(), QList<TQeltPluginAction*>{&action<TStpInstallAction>()});
    EXPECT_EQ(action<TStpInstallAction>().objectName(), "SetupInstallAction");
    EXPECT_EQ(action<TStpInstallAction>().paramName(), "/qvkfw/Setup/SetupInstallAction");

    EXPECT_EQ(action<TStpInstallAction>().lookupPointer("FreeSpaceMonitors"), static_cast<void*>(action<TStpInstallAction>().monitors()));
    ASSERT_NE(action<TStpInstallAction>().monitors(), nullptr);
    EXPECT_FALSE(action<TStpInstallAction>().monitors()->monitors().isEmpty());
    EXPECT_EQ(TQeltResourceMonitor::interval(), 1000);
    ASSERT_NE(TQeltResourceMonitor::timer(), nullptr);
    EXPECT_TRUE(TQeltResourceMonitor::timer()->isActive());
}

TEST_F(SetupPluginTest, TextsAndPicture)
{
    createPlugin<TStpPlugin>();
    EXPECT_EQ(action<TStpInstallAction>().label(), "Install Software");
    EXPECT_EQ(action<TStpInstallAction>().description(), "Install Software");
    EXPECT_EQ(action<TStpInstallAction>().pixmap().size(), QSize(32, 32));
    EXPECT_EQ(action<TStpInstallAction>().category(), "Administrative Tasks");
}

TEST_F(SetupPluginTest, RootPathReachesTheSetupManager)
{
    TStpPlugin& plugin = createPlugin<TStpPlugin>();
    EXPECT_EQ(plugin.setupManager()->rootPath(), pluginManager().appPath());
    plugin.setRootPath(path("disc"));
    EXPECT_EQ(plugin.setupManager()->rootPath(), path("disc"));
}

// The configuration that the symbol SETUP names, and the title it gives.
struct STitleCase {
    const char* name;
    const char* parameters;
    const char* title;
};

void PrintTo(const STitleCase& c, std::ostream* out)
{
    *out << c.name;
}

class TitleTest : public SetupPluginTest, public ::testing::WithParamInterface<STitleCase> {};

INSTANTIATE_TEST_SUITE_P(
    Configurations, TitleTest,
    ::testing::Values(
        STitleCase{"EmptyVariantLeavesSingleBlanks", "<product>Tabeko</product><version>2.1</version>",
                   "Welcome to Tabeko 2.1 Setup"},
        STitleCase{"WithVariant", "<product>Tabeko</product><version>2.1</version><variant>Pro</variant>",
                   "Welcome to Tabeko 2.1 Pro Setup"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(TitleTest, ComesFromTheFileThatSetupNames)
{
    const QString config = writeFile("conf/other.xml", QString("<?xml version=\"1.0\"?>\n<setup>%1</setup>\n")
                                                           .arg(GetParam().parameters)
                                                           .toUtf8());
    qeltSetString("SETUP", config, false);
    TStpPlugin& plugin = createPlugin<TStpPlugin>();
    EXPECT_TRUE(plugin.setupManager()->isConfigured());
    EXPECT_EQ(action<TStpInstallAction>().title(), GetParam().title);
}

TEST_F(SetupPluginTest, WithoutConfigurationTheManagerWaits)
{
    qeltSetString("SETUP", path("absent.xml"), false);
    TStpPlugin& plugin = createPlugin<TStpPlugin>();
    EXPECT_FALSE(plugin.setupManager()->isConfigured());
}

} // namespace
