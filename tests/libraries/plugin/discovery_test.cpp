// Plug-in discovery with real plug-in libraries built as fixtures.
#include "fixturelibraries.h"
#include "pluginfakes.h"

#include "qeltapppath.h"
#include "qeltglobals.h"
#include "qeltpluginlibrary.h"
#include "qeltsettings.h"
#include "qeltxmlnode.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>

#include <algorithm>

namespace {

class DiscoveryTest : public PluginTest {
protected:
    void SetUp() override
    {
        PluginTest::SetUp();
        qeltSetString(QStringLiteral("PluginPaths"), pluginDir(), false);
    }

    QString pluginDir() const { return path("plugins"); }
    QString install(const QString& fixture, const QString& fileName)
    {
        return installFixture(fixture, pluginDir() + QLatin1Char('/') + fileName);
    }

    QStringList registeredNames() const
    {
        QStringList names;
        for (const TQeltPlugin* plugin : fManager->plugins())
            names << plugin->objectName();
        return names;
    }

    int loggedCount(const QString& start) const
    {
        int count = 0;
        for (const QString& message : loggedMessages())
            count += message.startsWith(start) ? 1 : 0;
        return count;
    }
};

struct SLoadCase {
    const char* name;
    QList<QPair<QString, QString>> files; // fixture, file name in the plug-in folder
    QStringList registered;
    QStringList kept; // file names of the libraries the manager keeps
    QStringList resident; // file names still loaded afterwards
    QStringList unloaded;
};

TEST_F(DiscoveryTest, WhatIsRegisteredKeptAndLoaded)
{
    const QList<SLoadCase> cases = {
        {"a good plug-in", {{"good", "kfw_good.so"}}, {"Good"}, {"kfw_good.so"}, {"kfw_good.so"}, {}},
        {"no entry point", {{"noentry", "kfw_noentry.so"}}, {}, {}, {}, {"kfw_noentry.so"}},
        {"an entry point that registers nothing: its code stays",
         {{"empty", "kfw_empty.so"}}, {}, {}, {"kfw_empty.so"}, {}},
        {"a refused twin: its plug-in still lives as the manager's child",
         {{"good", "kfw_good.so"}, {"twin", "kfw_twin.so"}}, {"Good"}, {"kfw_good.so"},
         {"kfw_good.so", "kfw_twin.so"}, {}},
        {"upper-case names are listed and skipped",
         {{"good", "KFW_UPPER.SO"}, {"good", "kfw_lower.SO"}}, {}, {}, {}, {"KFW_UPPER.SO", "kfw_lower.SO"}},
    };
    for (const SLoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(pluginDir()).removeRecursively();
        for (const auto& file : c.files)
            ASSERT_FALSE(install(file.first, file.second).isEmpty());
        resetManager();
        fManager->loadPlugins();

        EXPECT_EQ(c.registered, registeredNames());
        QStringList kept;
        for (const QString& key : fManager->libraries().keys())
            kept << QFileInfo(key.section(QStringLiteral("::"), 1)).fileName();
        EXPECT_EQ(c.kept, kept);
        for (const QString& file : c.resident)
            EXPECT_TRUE(isResident(pluginDir() + QLatin1Char('/') + file)) << file.toStdString();
        for (const QString& file : c.unloaded)
            EXPECT_FALSE(isResident(pluginDir() + QLatin1Char('/') + file)) << file.toStdString();
    }
}

TEST_F(DiscoveryTest, EachPluginGivesItsNameAndThenItsFirstFile)
{
    install("good", "kfw_good.so");
    install("good", "KFW_UPPER.SO");
    writeFile("plugins/kfw_good.xml", "<plugin/>");
    writeFile("plugins/kfw_a.b.xml", "<plugin/>");
    QDir().mkpath(path("plugins/kfw_dir.so"));
    fManager->buildSearchPaths();
    QStringList entries;
    EXPECT_EQ(4, fManager->buildPluginList(entries));
    const QString dir = QFileInfo(pluginDir()).absoluteFilePath() + QLatin1Char('/');
    // Sorted ignoring case; the upper-case file is skipped by the pattern and
    // the directory by the filter; kfw_good.xml only repeats a known name.
    EXPECT_EQ((QStringList{"a.b", dir + "kfw_a.b.xml", "good", dir + "kfw_good.so"}), entries);
    EXPECT_TRUE(loggedMessages().contains("buildPluginList: considering " + dir + "KFW_UPPER.SO"));
}

TEST_F(DiscoveryTest, SearchPathsAreAbsoluteAgainstTheProgramsDirectory)
{
    qeltSetStringList(QStringLiteral("PluginPaths"), {"relative/dir", "/abs/one"}, false);
    const QString app = qeltAppPath();
    QDir::setCurrent(tempPath());
    fManager->buildSearchPaths();
    QStringList expected{app + "/relative/dir", "/abs/one", app, app + "/lib", QDir::cleanPath(app + "/../lib")};
    for (const QString& qtPath : QCoreApplication::libraryPaths())
        expected << QDir::cleanPath(qtPath);
    expected << app;
    EXPECT_EQ(expected, fManager->searchPaths());
}

TEST_F(DiscoveryTest, ALibraryInTheWorkingDirectoryIsNotLoaded)
{
    const QString planted = installFixture("good", path("cwd/kfw_good.so"));
    QDir::setCurrent(path("cwd"));
    fManager->loadPlugins();
    EXPECT_EQ(0, fManager->pluginCount());
    EXPECT_FALSE(isResident(planted));
}

TEST_F(DiscoveryTest, ADescriptorNamesTheDriverThatIsLoaded)
{
    install("drv", "kfw_drv.so");
    writeFile("plugins/kfw_desc.xml", R"(<plugin driver="drv" name="Described" label="From the descriptor"/>)");
    fManager->loadPlugins();

    EXPECT_EQ(QStringList{"Described"}, registeredNames()) << "the second read of the descriptor is refused";
    EXPECT_EQ(QStringList{"kfw_desc.xml::kfw_drv.so"}, fManager->libraries().keys());
    TQeltPlugin* plugin = fManager->findPlugin("Described");
    ASSERT_NE(nullptr, plugin);
    ASSERT_NE(nullptr, plugin->configNode());
    EXPECT_EQ("From the descriptor", plugin->configNode()->attribute("label"));

    // Translations come before the entry point, once per module.
    const QStringList messages = loggedMessages();
    const auto firstInit = std::find_if(messages.begin(), messages.end(),
                                        [](const QString& m) { return m.startsWith("fixture driver init:"); });
    const auto firstTranslation = std::find_if(messages.begin(), messages.end(), [](const QString& m) {
        return m.startsWith("**** Could not load translation:kfw_drv.");
    });
    EXPECT_LT(firstTranslation - messages.begin(), firstInit - messages.begin());
    EXPECT_EQ(1, loggedCount("**** Could not load translation:kfw_desc."));
    EXPECT_EQ(1, loggedCount("**** Could not load translation:kfw_drv."));
}

TEST_F(DiscoveryTest, ALibraryOfAKeyAlreadyKeptIsNeitherInitialisedNorKept)
{
    install("good", "kfw_good.so");
    fManager->loadPlugins();
    const TQeltPluginManager* manager = fManager.get();
    QPointer<TQeltPlugin> good = fManager->findPlugin("Good");
    ASSERT_FALSE(good.isNull());
    fManager->loadPlugins();
    EXPECT_EQ(1, manager->pluginCount());
    EXPECT_EQ(1, manager->libraries().size());
    EXPECT_EQ(good.data(), fManager->findPlugin("Good"));
}

TEST_F(DiscoveryTest, KeptLibrariesOutliveTheirManager)
{
    const QString file = install("good", "kfw_good.so");
    fManager->loadPlugins();
    QPointer<TQeltPlugin> good = fManager->findPlugin("Good");
    resetManager();
    EXPECT_TRUE(good.isNull()) << "the plug-in goes with its manager";
    EXPECT_TRUE(isResident(file)) << "its library stays";
    fManager->loadPlugins();
    EXPECT_NE(nullptr, fManager->findPlugin("Good")) << "another manager initialises it again";
}

struct SOverrideCase {
    const char* name;
    QString setting; // "@" stands for the test's directory
    bool loaded;
};

TEST_F(DiscoveryTest, TheSettingMayMoveALibraryToAnAbsoluteFile)
{
    const QString elsewhere = installFixture("good", path("elsewhere/kfw_good.so"));
    QFile::link(elsewhere, path("elsewhere/link.so"));
    writeFile("plugins/kfw_good.xml", "<plugin/>");
    const QList<SOverrideCase> cases = {
        {"an absolute file", elsewhere, true},
        {"a relative path", "elsewhere/kfw_good.so", false},
        {"a missing file", path("elsewhere/missing.so"), false},
        {"a directory", path("elsewhere"), false},
        {"a symbolic link", path("elsewhere/link.so"), false},
    };
    QDir::setCurrent(tempPath());
    for (const SOverrideCase& c : cases) {
        SCOPED_TRACE(c.name);
        qeltWriteSetting("/qvkfw/plugins/good/path", c.setting, true);
        resetManager();
        fManager->loadPlugins();
        EXPECT_EQ(c.loaded, fManager->findPlugin("Good") != nullptr);
        EXPECT_EQ(c.loaded, loggedMessages().contains("-------------------------- Library: " + c.setting));
    }
}

TEST_F(DiscoveryTest, TheLibraryObjectNamesItsKeyAndTranslations)
{
    const QString good = install("good", "kfw_good.so");
    install("drv", "kfw_drv.so");
    writeFile("plugins/kfw_x.xml", R"(<plugin driver="drv"/>)");
    writeFile("plugins/kfw_plain.xml", R"(<plugin/>)");
    const QStringList search{QFileInfo(pluginDir()).absoluteFilePath()};

    struct SCase {
        QString entry;
        bool loads;
        QString key;
        QStringList modules;
    };
    const QList<SCase> cases = {
        {good, true, "::" + good, {"kfw_good"}},
        {"x", true, "kfw_x.xml::kfw_drv.so", {"kfw_x", "kfw_drv"}},
        {"plain", false, "kfw_plain.xml::plain", {"plain"}},
        {"kfw_good", true, "kfw_kfw_good.xml::kfw_good", {"kfw_good"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        TQeltPluginLibrary library(c.entry, search);
        EXPECT_EQ(c.loads, library.load());
        EXPECT_EQ(c.key, library.key());
        EXPECT_EQ(c.modules, library.translationModules());
    }
}

TEST_F(DiscoveryTest, ADescriptorWithAnotherRootConfiguresNothing)
{
    install("drv", "kfw_drv.so");
    QDir::setCurrent(pluginDir());
    const QStringList search{QFileInfo(pluginDir()).absoluteFilePath()};
    const struct {
        const char* root;
        bool configured;
        QString libraryName;
    } cases[] = {
        {"plugin", true, "kfw_drv.so"},
        {"notaplugin", false, "x"},
        {"Plugin", false, "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        writeFile("plugins/kfw_x.xml", QString(R"(<%1 driver="drv" name="X"/>)").arg(c.root).toUtf8());
        TQeltPluginLibrary library("x", search);
        EXPECT_EQ(c.configured, library.configure());
        EXPECT_EQ(c.libraryName, library.libraryName());
        EXPECT_EQ(c.configured, library.configNode() != nullptr);
    }
}

TEST_F(DiscoveryTest, ALibraryWhoseEntryPointRanIsNotUnloaded)
{
    const QString file = install("empty", "kfw_empty.so");
    {
        TQeltPluginLibrary library(file, {});
        ASSERT_TRUE(library.load());
        EXPECT_TRUE(library.init(fManager.get()));
        EXPECT_FALSE(library.unload());
    }
    EXPECT_TRUE(isResident(file));
}

} // namespace
