#include "setuptest.h"

#include "qeltapppath.h"
#include "qeltglobals.h"
#include "qeltlocale.h"
#include "qeltsubstitution.h"
#include "qeltxmlnode.h"

#include <QDir>

#include <cstdlib>
#include <vector>

namespace {

class Manager : public SetupTest {};

// Registered during static initialisation, before the application object
// exists, as the installer's start-up does.
TStpHandler* createEarlyKind(TStpManager* manager, TQeltXmlNode* component)
{
    return new TStpHandler(component, manager, "early");
}
const bool kEarlyKindRegistered = [] {
    TStpManager::registerHandlerFactory("early", &createEarlyKind);
    return true;
}();

QString product(const QString& name)
{
    return setupXml("<product>" + name + "</product>");
}

TEST_F(Manager, TheConfigurationIsLookedForUnderTheRootPathBeforeTheCurrentDirectory)
{
    const struct {
        const char* what;
        QStringList files; // "where/name=product": where is root or cwd
        QString path;
        QString setupConfig;
        QString product; // null: no configuration
    } cases[] = {
        {"setup.xml under the root path", {"root/setup.xml=R"}, "", "", "R"},
        {"setup.xml in the current directory", {"cwd/setup.xml=C"}, "", "", "C"},
        {"the root path wins over the current directory", {"root/setup.xml=R", "cwd/setup.xml=C"}, "", "", "R"},
        {"the given name", {"root/other.xml=O", "root/setup.xml=R"}, "other.xml", "", "O"},
        {"the symbol setup_config", {"root/named.xml=N", "root/setup.xml=R"}, "", "named.xml", "N"},
        {"the given name wins over setup_config", {"root/a.xml=A", "root/b.xml=B"}, "a.xml", "b.xml", "A"},
        {"an absolute name", {"cwd/abs.xml=X"}, "@cwd/abs.xml", "", "X"},
        {"no file anywhere", {}, "", "", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString root = path(QString("case-%1/root").arg(&c - cases));
        const QString cwd = path(QString("case-%1/cwd").arg(&c - cases));
        QDir().mkpath(root);
        QDir().mkpath(cwd);
        for (const QString& file : c.files) {
            const QString where = file.section('/', 0, 0) == "root" ? root : cwd;
            writeFile(where.mid(tempPath().size() + 1) + "/" + file.section('/', 1).section('=', 0, 0),
                      product(file.section('=', 1)).toUtf8());
        }
        ASSERT_TRUE(QDir::setCurrent(cwd));
        qeltSetString("setup_config", c.setupConfig, false);
        TStpManager setup(QString(), root, nullptr, "");
        setup.setConfigPath(QString(c.path).replace("@cwd", cwd));
        EXPECT_EQ(!c.product.isNull(), setup.isConfigured());
        EXPECT_EQ(c.product, setup.lookupString("product"));
    }
}

TEST_F(Manager, AComponentIsAcceptedOnThePlatformsItsArchitectureListNames)
{
    const struct {
        QString architecture;
        bool onIa32;
        bool onAmd64;
    } cases[] = {
        {"<cpu_architecture>ia32 amd64</cpu_architecture>", true, true},
        {"<cpu_architecture>AMD64</cpu_architecture>", false, true},
        {"<cpu_architecture>IA32</cpu_architecture>", true, false},
        {"<cpu_architecture>ia32</cpu_architecture>", true, false},
        {"<cpu_architecture>ia64</cpu_architecture>", false, false},
        {"<cpu_architecture/>", true, true},
        {"", true, true},
        {"<cpu_architecture platform=\"win32\">amd64</cpu_architecture><cpu_architecture>ia32</cpu_architecture>",
         false, true},
    };
    for (const auto& c : cases) {
        for (const char* wow64 : {"0", "1"}) {
            SCOPED_TRACE((c.architecture + " with QELT_WOW64=" + wow64).toStdString());
            ::setenv("QELT_WOW64", wow64, 1);
            TStpManager& setup = loadSetup(fakeComponent("a", c.architecture));
            EXPECT_EQ(wow64[0] == '1' ? c.onAmd64 : c.onIa32, setup.handlerCount() == 1);
        }
    }
}

TEST_F(Manager, HandlersAreBuiltInDocumentOrderAndUnknownKindsAreLeftOut)
{
    TStpManager& setup = loadSetup(
        fakeComponent("a", "<group>G</group>") + "<component name=\"u\"><handler>unknown</handler></component>"
        + "<component name=\"e\"><handler/></component>" + "<component name=\"d\"/>"
        + fakeComponent("b", "<group/>") + fakeComponent("c"));
    ASSERT_EQ(4, setup.handlerCount());
    QStringList names;
    for (int i = 0; i < setup.handlerCount(); ++i)
        names << setup.handler(i)->componentName() + ":" + setup.handler(i)->objectName();
    EXPECT_EQ(QStringList({"a:fake", "d:default", "b:fake", "c:fake"}), names);
    EXPECT_EQ(nullptr, setup.handler(4));
    EXPECT_EQ(nullptr, setup.handler(-1));
    EXPECT_EQ(2, setup.groupCount());
    const QStringList log = loggedMessages();
    EXPECT_TRUE(log.contains("instantiating handler: unknown"));
    EXPECT_FALSE(log.contains("adding handler: unknown to fHandlerList"));
    EXPECT_TRUE(log.contains("adding handler: default to fHandlerList"));
    EXPECT_EQ(3, log.count("adding handler: fake to fHandlerList"));
}

TEST_F(Manager, ParametersBecomeTheManagersValuesWithNullAndEmptyKeptApart)
{
    TStpManager& setup = loadSetup("<title>T</title><version>2.1</version><variant/>"
                                              "<root>sub</root><display_status>always</display_status>");
    EXPECT_EQ("T", setup.lookupString("title"));
    EXPECT_TRUE(setup.symbols().contains("product"));
    EXPECT_TRUE(setup.lookupString("product").isNull());
    EXPECT_EQ("2.1", setup.lookupString("version"));
    EXPECT_FALSE(setup.lookupString("variant").isNull());
    EXPECT_TRUE(setup.lookupString("variant").isEmpty());
    EXPECT_TRUE(setup.lookupString("osversion").isNull());
    EXPECT_EQ("sub", setup.lookupString("root"));
    EXPECT_EQ("always", setup.lookupString("display_status"));
    EXPECT_TRUE(setup.readSetting("title").isNull()) << "not persisted";
    EXPECT_TRUE(loggedMessages().contains(
        "Found a configuration at " + QDir::toNativeSeparators(path("setup.xml")) + ", setting parameters."));

    EXPECT_EQ("Welcome to {product} 2.1  Setup",
              qeltSubstitute("Welcome to {product} {version} {variant} Setup", &setup, false))
        << "a null product keeps its placeholder";
    TStpManager& named = loadSetup("<product>Qelt</product><version>5</version>");
    EXPECT_EQ("Welcome to Qelt 5  Setup", qeltSubstitute("Welcome to {product} {version} {variant} Setup", &named, false));
}

TEST_F(Manager, ComponentTextsPreferTheirLocaleAndFillPlaceholdersFromTheComponentAndTheManager)
{
    TStpManager& setup = loadSetup(
        "<product>Qelt</product><chooser><heading>Choose {product}</heading></chooser>"
        + fakeComponent("a", "<display_name>Plain {product}</display_name><description>{who} {name}</description>"
                             "<who>Someone</who><locale name=\"de_DE\"><display_name>Deutsch {product}</display_name>"
                             "</locale><locale name=\"fr_FR\"><display_name>Fr</display_name></locale>"));
    TStpHandler* handler = setup.handler(0);
    ASSERT_NE(nullptr, handler);
    const struct {
        QString locale;
        QString key;
        QString text;
    } cases[] = {
        {"en_US", "display_name", "Plain Qelt"},
        {"de_DE", "display_name", "Deutsch Qelt"},
        {"de", "display_name", "Plain Qelt"},
        {"de_DE", "description", "Someone a"},
        {"de_DE", "missing", "fallback"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.locale + " " + c.key).toStdString());
        qeltSetLocale(c.locale);
        EXPECT_EQ(c.text, setup.componentText(handler->configNode(), c.key, "fallback"));
    }
    qeltSetLocale("de_DE");
    EXPECT_EQ("Plain Qelt", setup.componentTextUnlocalized(handler->configNode(), "display_name", "x"));
    EXPECT_EQ("Choose Qelt", setup.sectionText("chooser", "heading", "x"));
    EXPECT_EQ("x", setup.sectionText("browser", "heading", "x"));
    EXPECT_TRUE(setup.hasSetupElement("chooser"));
    EXPECT_FALSE(setup.hasSetupElement("browser"));
}

TEST_F(Manager, AMalformedFileKeepsWhatWasReadBeforeTheFault)
{
    writeSetup("this is not XML");
    TStpManager setup(QString(), tempPath(), nullptr, "");
    setup.setConfigPath(QString());
    EXPECT_FALSE(setup.isConfigured());
    EXPECT_EQ(nullptr, setup.configRoot());

    writeSetup("<?xml version=\"1.0\"?><other><product>P</product></other>");
    setup.setConfigPath(QString());
    EXPECT_FALSE(setup.isConfigured()) << "no <setup> element";

    writeSetup("<setup><product>P</product>" + fakeComponent("a") + "<comp");
    setup.setConfigPath(QString());
    EXPECT_TRUE(setup.isConfigured());
    EXPECT_EQ("P", setup.lookupString("product"));
    EXPECT_EQ(1, setup.handlerCount());
}

TEST_F(Manager, ALaterLoadThatFindsNothingDropsTheConfigurationButStaysConfigured)
{
    TStpManager& setup = loadSetup(fakeComponent("a"));
    ASSERT_EQ(1, setup.handlerCount());
    setup.setConfigPath("missing.xml");
    EXPECT_EQ(nullptr, setup.configRoot());
    EXPECT_EQ(0, setup.handlerCount());
    EXPECT_TRUE(setup.isConfigured());
    EXPECT_EQ(2, setup.start()) << "nothing to install";
}

TEST_F(Manager, AKindRegisteredBeforeTheApplicationExistsBuildsHandlers)
{
    ASSERT_TRUE(kEarlyKindRegistered);
    TStpManager& setup = loadSetup("<component name=\"e\"><handler>early</handler></component>");
    ASSERT_EQ(1, setup.handlerCount());
    EXPECT_EQ("early", setup.handler(0)->objectName());
}

TEST_F(Manager, RegisteringAFactoryLogsItsAddressInDecimal)
{
    TStpManager::registerHandlerFactory("another", &TStpFakeKind::create);
    const QString address = QString::number(reinterpret_cast<quintptr>(&TStpFakeKind::create));
    EXPECT_TRUE(loggedMessages().contains("TStpManager registered handler factory: another, " + address));
}

TEST_F(Manager, TheManagersOwnValuesAndSettingsPrefix)
{
    TStpManager setup(QString(), "/root", nullptr, "");
    EXPECT_EQ("/StpManager", setup.paramName());
    EXPECT_EQ(nullptr, setup.manager());
    EXPECT_TRUE(setup.symbols().contains("browsepath"));
    EXPECT_TRUE(setup.browsePath().isNull());
    EXPECT_TRUE(setup.symbols().contains("browsevalidator"));
    EXPECT_EQ("/root", setup.rootPath());
    EXPECT_FALSE(setup.cancelled());
    EXPECT_FALSE(setup.needReboot());
    setup.cancel();
    setup.setNeedReboot();
    EXPECT_TRUE(setup.cancelled());
    EXPECT_TRUE(setup.needReboot());
}

TEST_F(Manager, TheSideBarPictureIsInlineOrAFileThatExists)
{
    writeFile("pictures/side.png", "png");
    writeFile("work/here.png", "png");
    ASSERT_TRUE(QDir::setCurrent(path("work")));
    const QString picture = QDir::toNativeSeparators(path("pictures/side.png"));
    const struct {
        const char* what;
        QString body;
        QString image;
    } cases[] = {
        {"inline", "<product>Q</product><sidebar>PNG:{product}</sidebar>", "PNG:Q"},
        {"none", "", QString()},
        {"in the current directory", "<sidebar>here.png</sidebar>", "here.png"},
        {"below root", "<sidebar>side.png</sidebar><root>" + path("pictures") + "</root>", picture},
        {"a relative root is taken against the current and the program's directory",
         "<sidebar>side.png</sidebar><root>pictures</root>", "side.png"},
        {"not found", "<sidebar>gone.png</sidebar><root>pictures</root>", "gone.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TStpManager& setup = loadSetup(c.body);
        EXPECT_EQ(c.image, setup.sideBarImage());
    }
    TStpManager& unrooted = loadSetup("<sidebar>side.png</sidebar>");
    unrooted.setRootPath(QString());
    EXPECT_EQ(QDir::toNativeSeparators(qeltAppPath() + "/side.png"), unrooted.sideBarImage());
}

} // namespace
