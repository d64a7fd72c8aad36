// Plug-in libraries named on the command line.
#include "fixturelibraries.h"
#include "qelttestenvironment.h"

#include "qeltglobals.h"
#include "qeltlog.h"
#include "qeltplugin.h"
#include "qeltpluginmanager.h"

#include <QApplication>
#include <QDir>

#include <memory>
#include <vector>

namespace {

class CommandLineDiscoveryTest : public IsolatedTest {
protected:
    void TearDown() override
    {
        qeltLog().close();
        IsolatedTest::TearDown();
    }

    // Runs discovery in a program started with arguments, with the test's
    // plug-in folder as PluginPaths; answers the registered plug-ins' names.
    QStringList discover(const QStringList& arguments)
    {
        std::vector<QByteArray> texts{"setup"};
        for (const QString& argument : arguments)
            texts.push_back(QFile::encodeName(argument));
        std::vector<char*> argv;
        for (QByteArray& text : texts)
            argv.push_back(text.data());
        argv.push_back(nullptr);
        int argc = int(texts.size());
        QApplication application(argc, argv.data());
        qeltSetString(QStringLiteral("PluginPaths"), pluginDir(), false);
        TQeltPluginManager manager(nullptr, "Manager", 0);
        manager.loadPlugins();
        QStringList names;
        for (const TQeltPlugin* plugin : manager.plugins())
            names << plugin->objectName();
        return names;
    }

    QString pluginDir() const { return path("plugins"); }
};

struct SArgumentCase {
    const char* name;
    QStringList arguments; // "@" stands for the test's directory
    QStringList registered;
};

TEST_F(CommandLineDiscoveryTest, OnlyNamesAndFilesOfTheSearchPathsAreLoaded)
{
    installFixture("good", pluginDir() + "/kfw_good.so");
    installFixture("drv", pluginDir() + "/kfw_drv.so");
    writeFile("plugins/kfw_other.xml", R"(<plugin driver="drv" name="Other"/>)");
    installFixture("drv", path("cwd/kfw_planted.so"));
    writeFile("cwd/kfw_planted.xml", R"(<plugin driver="planted" name="Planted"/>)");
    writeFile("cwd/kfw_local.xml", R"(<plugin driver="drv" name="Local"/>)");
    QDir::setCurrent(path("cwd"));

    const QList<SArgumentCase> cases = {
        {"a bare library name, twice", {"kfw_good", "kfw_good"}, {"Good"}},
        {"a descriptor name; nothing else is scanned", {"other"}, {"Other"}},
        {"an absolute file of a search path", {"@/plugins/kfw_good.so"}, {"Good"}},
        {"an absolute file elsewhere", {"@/cwd/kfw_planted.xml"}, {}},
        {"a path relative to the working directory", {"./kfw_planted.xml"}, {}},
        {"a relative path to a file of a search path", {"../plugins/kfw_good.so"}, {}},
        {"a name of the working directory only", {"planted", "local"}, {}},
        {"a climbing path", {"@/plugins/../cwd/kfw_local.xml"}, {}},
    };
    for (const SArgumentCase& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList arguments;
        for (const QString& argument : c.arguments)
            arguments << QString(argument).replace("@", tempPath());
        EXPECT_EQ(c.registered, discover(arguments));
    }
}

} // namespace
