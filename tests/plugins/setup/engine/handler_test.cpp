#include "setuptest.h"

#include "qeltapppath.h"
#include "qeltglobals.h"
#include "qeltpluginaction.h"
#include "qeltpluginpage.h"

#include <QDir>
#include <QSignalSpy>

namespace {

class Handler : public SetupTest {
protected:
    // The only handler of a setup.xml that holds one fake component with children.
    TStpHandler& handlerWith(const QString& children, const QString& attributes = QString(),
                             const QString& setupChildren = QString())
    {
        QString component = fakeComponent("a", children);
        component.replace("name=\"a\"", "name=\"a\" " + attributes);
        TStpManager& setup = loadSetup(setupChildren + component);
        EXPECT_EQ(1, setup.handlerCount());
        return *setup.handler(0);
    }
};

TEST_F(Handler, TheUiStyleComesFromTheTextThenTheStyleAttributeThenFull)
{
    const struct {
        QString children;
        STP::eUiStyle style;
        bool interactive;
    } cases[] = {
        {"", STP::eUiFull, true},
        {"<ui>none</ui>", STP::eUiNone, true},
        {"<ui>full</ui>", STP::eUiFull, true},
        {"<ui>quiet</ui>", STP::eUiQuiet, false},
        {"<ui>silent</ui>", STP::eUiSilent, false},
        {"<ui>Silent</ui>", STP::eUiFull, true},
        {"<ui>other</ui>", STP::eUiFull, true},
        {"<ui style=\"quiet\"/>", STP::eUiQuiet, false},
        {"<ui style=\"quiet\">none</ui>", STP::eUiNone, true},
        {"<ui>{mode}</ui><mode>silent</mode>", STP::eUiSilent, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.children.toStdString());
        TStpHandler& handler = handlerWith(c.children);
        EXPECT_EQ(c.style, handler.uiStyle());
        EXPECT_EQ(c.interactive, handler.interactive());
    }
    TStpHandler& handler = handlerWith("<ui>quiet</ui>");
    handler.setUiStyle(STP::eUiNone);
    EXPECT_EQ(STP::eUiNone, handler.uiStyle());
}

TEST_F(Handler, TheRoleIsAProductUnlessItSaysOtherwise)
{
    const struct {
        QString children;
        STP::eRole role;
    } cases[] = {
        {"", STP::eRoleProduct},
        {"<role>product</role>", STP::eRoleProduct},
        {"<role>anything</role>", STP::eRoleProduct},
        {"<role>none</role>", STP::eRoleNone},
        {"<role>system</role>", STP::eRoleSystem},
        {"<role>support</role>", STP::eRoleSupport},
        {"<role>Support</role>", STP::eRoleProduct},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.children.toStdString());
        EXPECT_EQ(c.role, handlerWith(c.children).role());
    }
}

TEST_F(Handler, FailShortAndDisabledReadOnlyTheComponent)
{
    const struct {
        QString children;
        QString attributes;
        bool failShort;
        bool disabled;
    } cases[] = {
        {"", "", false, false},
        {"<fail>short</fail>", "", true, false},
        {"<fail>Short</fail>", "", false, false},
        {"<fail>{x}</fail>", "x=\"short\"", true, false},
        {"<fail>{product}</fail>", "", false, false},
        {"", "disabled=\"True\"", false, true},
        {"", "disabled=\"true\"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.children + " " + c.attributes).toStdString());
        TStpHandler& handler = handlerWith(c.children, c.attributes, "<product>short</product>");
        EXPECT_EQ(c.failShort, handler.failShort());
        EXPECT_EQ(c.disabled, handler.isDisabled());
    }
}

TEST_F(Handler, TheBaseTextsAndFlags)
{
    TStpHandler& handler = handlerWith("<display_name>Name</display_name><group>G</group>"
                                       "<description>  spaced   text </description>");
    EXPECT_EQ("a", handler.componentName());
    EXPECT_EQ("Name", handler.displayName());
    EXPECT_EQ("G", handler.group());
    EXPECT_TRUE(handler.hasGroup());
    EXPECT_EQ("  spaced   text ", handler.description());
    EXPECT_TRUE(handler.isEnabled());
    handler.enable(false);
    EXPECT_FALSE(handler.isEnabled());
    EXPECT_TRUE(handler.userFlag());
    handler.setUserFlag(false);
    EXPECT_FALSE(handler.userFlag());
    EXPECT_EQ(0, handler.progressWeight());
    EXPECT_EQ("default", handler.kindName());
    EXPECT_EQ("fake", handler.paramName());
    EXPECT_FALSE(handler.remove());
    EXPECT_TRUE(handler.needsInstall()) << "status 0";
    EXPECT_TRUE(handlerWith("").displayName().isNull());
}

TEST_F(Handler, FormatMessageFillsFromTheComponentTheHandlerItsParentsAndTheGlobals)
{
    qeltSetString("who", "everyone", false);
    TStpHandler& handler = handlerWith("<display_name>Qelt</display_name>", "", "<product>P</product>");
    handler.setString("mine", "own", false);
    EXPECT_EQ("Qelt own P everyone {nothing}",
              handler.formatMessage("  {display_name}   {mine} {product}\n{who} {nothing} "));
}

TEST_F(Handler, ErrorTextsComeFromTheTablesThenTheSystemThenAGenericText)
{
    static const TStpErrorText kMine[] = {{5, "Mine for {display_name}."}, {2, "shadowed"}, {0, nullptr}};
    TStpHandler& handler = handlerWith("<display_name>Qelt</display_name>");
    EXPECT_EQ("The specified installer could not be found.", handler.errorText(2));
    EXPECT_EQ("Access is denied.\r\n", handler.errorText(5));
    EXPECT_EQ("Unknown error code: (424242)", handler.errorText(424242));
    handler.addErrorTable(kMine);
    EXPECT_EQ("The specified installer could not be found.", handler.errorText(2)) << "tables in the order added";
    EXPECT_EQ("Mine for Qelt.", handler.errorText(5));
}

TEST_F(Handler, StateActionsInstallHoldOrFail)
{
    const struct {
        QString children;
        STP::eStatus status;
        QString log;
    } cases[] = {
        {"", STP::eInstallWanted, "Installing \"Qelt\" as directed. (why)"},
        {"<act>hold</act>", STP::eDone, "Not Installing \"Qelt\" as directed. (why)"},
        {"<act>fail</act>", STP::eFailed, "Failing \"Qelt\" as directed. (why)"},
        {"<act>Install</act>", STP::eFailed, "Failing \"Qelt\" as directed. (why)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.children.toStdString());
        TStpHandler& handler = handlerWith("<display_name>Qelt</display_name>" + c.children);
        QSignalSpy messages(&handler, &TStpHandler::exceptionMessage);
        EXPECT_EQ(c.status, handler.applyStateAction("act", "install", "why", "{display_name}  failed", ""));
        EXPECT_EQ(c.log, loggedMessages().last());
        EXPECT_EQ(c.status == STP::eFailed ? 1 : 0, messages.count());
        if (c.status == STP::eFailed) {
            EXPECT_EQ(STP::eFatal, messages[0][0].value<STP::eMessageType>());
            EXPECT_EQ("Qelt failed", handler.lastMessage());
        }
    }
}

TEST_F(Handler, AFatalMessageAbortsTheBaseKindWithoutAStateChange)
{
    TStpManager& setup = loadSetup("<component name=\"d\"/>");
    TStpHandler& handler = *setup.handler(0);
    QSignalSpy aborting(&handler, &TStpHandler::aborting);
    QSignalSpy states(&handler, &TStpHandler::stateChange);
    handler.reportMessage(STP::eError, "bad");
    EXPECT_EQ(0, aborting.count());
    EXPECT_EQ(STP::eUnknown, handler.status());
    handler.reportMessage(STP::eFatal, "worse");
    EXPECT_EQ(1, aborting.count());
    EXPECT_EQ(STP::eFailed, handler.status());
    EXPECT_EQ(0, states.count());
    EXPECT_EQ("worse", handler.lastMessage());
}

TEST_F(Handler, LocateFileTriesTheProgramTheRootPathAndWithARootElementTheBrowsePath)
{
    writeFile("root/inroot.exe", "x");
    writeFile("root/sub/insub.exe", "x");
    writeFile("cwd/incwd/incwdsub.exe", "x");
    writeFile("browse/inbrowse.exe", "x");
    writeFile("root/both.exe", "x");
    writeFile("root/sub/both.exe", "x");
    ASSERT_TRUE(QDir::setCurrent(path("cwd")));
    const struct {
        const char* what;
        QString rootElement;
        QString name;
        QString found;
    } cases[] = {
        {"below the root path", "", "inroot.exe", "root/inroot.exe"},
        {"a configuration path with backslashes", "", "sub\\insub.exe", "root/sub/insub.exe"},
        {"the browse path needs a root element", "", "inbrowse.exe", ""},
        {"the browse path with a root element", "<root>sub</root>", "inbrowse.exe", "browse/inbrowse.exe"},
        {"root relative to the current directory", "<root>incwd</root>", "incwdsub.exe",
         "cwd/incwd/incwdsub.exe"},
        {"root below the root path", "<root>sub</root>", "insub.exe", "root/sub/insub.exe"},
        {"the root path comes before the root element", "<root>sub</root>", "both.exe", "root/both.exe"},
        {"an absolute name", "", "@browse/inbrowse.exe", "browse/inbrowse.exe"},
        {"an empty name finds nothing", "<root>sub</root>", "", ""},
        {"nowhere", "<root>sub</root>", "gone.exe", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeSetup(setupXml(c.rootElement + fakeComponent("a")));
        TStpManager setup(QString(), path("root"), nullptr, "");
        setup.setBrowsePath(path("browse"));
        setup.setConfigPath(path("setup.xml"));
        ASSERT_EQ(1, setup.handlerCount());
        const QString name = c.name.startsWith('@') ? path(c.name.mid(1)) : c.name;
        EXPECT_EQ(c.found.isEmpty() ? QString() : QDir::toNativeSeparators(path(c.found)),
                  setup.handler(0)->locateFile(name));
    }
}

TEST_F(Handler, LocateFileLooksBesideTheProgramFirst)
{
    TStpHandler& handler = handlerWith("");
    const QString program = QDir::toNativeSeparators(qeltAppPath() + "/setupengine-test");
    EXPECT_EQ(program, handler.locateFile("setupengine-test"));
}

TEST_F(Handler, PagesThatHandlersAddJoinTheActionAndTheManagersPageNames)
{
    TQeltPluginAction action(nullptr, "SetupInstallAction");
    TStpFakeKind::pageAction() = &action;
    TStpManager& setup =
        loadSetup(fakeComponent("a", "<fake_page/>") + fakeComponent("b") + fakeComponent("c", "<fake_page/>"));
    ASSERT_EQ(3, setup.handlerCount());
    EXPECT_EQ(QStringList({"Page_a"}), setup.handler(0)->pageNames());
    EXPECT_TRUE(setup.handler(1)->pageNames().isEmpty());
    EXPECT_EQ(QStringList({"Page_a", "Page_c"}), setup.handlerPageNames());
    ASSERT_EQ(2, action.pageCount());
    EXPECT_EQ("Page_c", action.findPage("Page_c")->objectName());
    TStpFakeKind::pageAction() = nullptr;
}

} // namespace
