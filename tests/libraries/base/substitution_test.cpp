#include "logmessages.h"
#include "qeltglobals.h"
#include "qeltlocale.h"
#include "qeltlog.h"
#include "qeltpluginbase.h"
#include "qeltsettings.h"
#include "qeltsubstitution.h"
#include "qelttestenvironment.h"
#include "textcompare.h"
#include "qeltxmlnode.h"

#include <QBuffer>


namespace {

// Values for the placeholders: global symbols and settings, and a page whose
// parent is a plug-in object, beside an orphan whose parent is no plug-in object.
class SubstitutionTest : public IsolatedTest {
protected:
    void SetUp() override
    {
        IsolatedTest::SetUp();
        qeltSetString("where", "global", false);
        qeltSetString("nothing", "", false);
        qeltSetString("chain-a", "{chain_b}", false);
        qeltSetString("chain_b", "x", false);
        qeltSetString("self", "<{self}>", false);
        qeltSetString("ping", "{pong}", false);
        qeltSetString("pong", "{ping}", false);
        qeltSetString("twice", "{where}{where}", false);
        qeltSetString("open", "{wh", false);
        qeltGlobalSymbols().define("bare");
        qeltWriteSetting("stored", "from the settings", true);

        fRoot = std::make_unique<TQeltPluginBase>(nullptr, "Root");
        fRoot->setString("owner", "root's", false);
        fRoot->setString("shadow", "root", false);
        fPage = new TQeltPluginBase(fRoot.get(), "Page");
        fPage->setString("shadow", "page", false);
        fPage->setString("blank", "", false);
        fPlain = new QObject(fRoot.get());
        fOrphan = new TQeltPluginBase(fPlain, "Orphan");
    }

    std::unique_ptr<TQeltPluginBase> fRoot;
    TQeltPluginBase* fPage = nullptr;
    QObject* fPlain = nullptr;
    TQeltPluginBase* fOrphan = nullptr;
};

TEST_F(SubstitutionTest, PlainPlaceholders)
{
    enum EScope { NoScope, Page, PageAlone, Orphan };
    struct SCase {
        const char* what;
        EScope scope;
        QString text;
        QString expected;
    };
    const SCase cases[] = {
        {"no braces", NoScope, "nothing to fill", "nothing to fill"},
        {"no names", NoScope, "{} {1} {a1} {a b} {where", "{} {1} {a1} {a b} {where"},
        {"a name without value stays, the scan goes on", NoScope, "{unknown} {where}", "{unknown} global"},
        {"an empty value removes its placeholder", NoScope, "[{nothing}]", "[]"},
        {"a Defined symbol is no value", NoScope, "[{bare}]", "[{bare}]"},
        {"a setting serves when there is no symbol", NoScope, "{stored}", "from the settings"},
        {"values expand in turn", NoScope, "({chain-a})", "(x)"},
        {"a value refers to itself", NoScope, "{self}", "<{self}>"},
        {"two values refer to each other", NoScope, "{ping}", "{ping}"},
        {"a name may repeat side by side", NoScope, "{twice}|{twice}", "globalglobal|globalglobal"},
        {"the brace before a value is not scanned again", NoScope, "{{where}}", "{global}"},
        {"a value may open a placeholder that the text closes", NoScope, "{open}ere}", "global"},
        {"the own value first", Page, "{shadow}", "page"},
        {"then the plug-in ancestors", Page, "{owner}", "root's"},
        {"then the globals", Page, "{where} {stored}", "global from the settings"},
        {"an empty own value defers to the null global one", Page, "[{blank}]", "[{blank}]"},
        {"without recursion an empty own value removes", PageAlone, "[{blank}]", "[]"},
        {"without recursion nothing but the own value", PageAlone, "{owner} {where}", "{owner} {where}"},
        {"the climb stops at an object of another class", Orphan, "{owner} {where}", "{owner} global"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        TQeltPluginBase* scope = c.scope == NoScope ? nullptr : c.scope == Orphan ? fOrphan : fPage;
        EXPECT_EQ(str(c.expected), str(qeltSubstitute(c.text, scope, c.scope != PageAlone)));
    }
}

TEST_F(SubstitutionTest, NullAndEmptyTextsStayWhatTheyAre)
{
    EXPECT_TRUE(qeltSubstitute(QString(), nullptr, true).isNull());
    const QString empty = qeltSubstitute(QString(""), nullptr, true);
    EXPECT_FALSE(empty.isNull());
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_FALSE(qeltSubstitute("{nothing}", nullptr, true).isNull());
}

TEST_F(SubstitutionTest, ScopedLookupAnswersNullOnlyWhenNothingHasAValue)
{
    EXPECT_TRUE(qeltLookupScoped("unknown", fPage, true).isNull());
    EXPECT_TRUE(qeltLookupScoped("blank", fPage, true).isNull());
    const QString own = qeltLookupScoped("blank", fPage, false);
    EXPECT_FALSE(own.isNull());
    EXPECT_TRUE(own.isEmpty());
    EXPECT_EQ("global", qeltLookupScoped("where", nullptr, false)) << "without a scope the globals serve";
}

// Each level doubles the text: 2^20 copies of the last value if nothing stopped it.
TEST_F(SubstitutionTest, ValuesThatMultiplyEachOtherAreCappedAndLogged)
{
    const QString logFile = path("run.log");
    qeltLog().open(logFile);
    for (char level = 'a'; level < 'u'; ++level)
        qeltSetString(QString("level-%1").arg(level), QString("{level-%1}{level-%1}").arg(QChar(level + 1)), false);
    qeltSetString("level-u", "0123456789", false);

    const QString result = qeltSubstitute("start {level-a} end", nullptr, true);
    qeltLog().close();

    EXPECT_TRUE(result.startsWith("start 0123456789"));
    EXPECT_TRUE(result.endsWith("} end")) << "the rest stays as written";
    EXPECT_TRUE(result.contains("{level-"));
    EXPECT_LT(result.size(), 100000);
    const QStringList messages = logMessages(logFile);
    ASSERT_EQ(1, messages.size());
    EXPECT_TRUE(messages[0].startsWith("ERROR placeholder expansion stopped after 1000 replacements"));
}

TEST_F(SubstitutionTest, AHugeValueIsNotInsertedWithoutBound)
{
    const QString big(300000, QChar('x'));
    qeltSetString("big", big, false);
    qeltSetString("many", "{big}{big}{big}{big}", false);
    EXPECT_EQ(big.size() + 2, qeltSubstitute("[{big}]", nullptr, true).size()) << "one large value is fine";
    const QString result = qeltSubstitute("{many}", nullptr, true);
    EXPECT_LT(result.size(), 4 * big.size());
    EXPECT_TRUE(result.endsWith("{big}"));
}

TEST_F(SubstitutionTest, WhiteSpaceFlags)
{
    const QString text = "  one \t two\n\n three  ";
    struct SCase {
        int flags;
        QString expected;
    };
    const SCase cases[] = {
        {QeltKeepWhiteSpace, text},
        {QeltSimplifyWhiteSpace, "one two three"},
        {QeltRemoveWhiteSpace, "onetwothree"},
        {QeltSimplifyWhiteSpace | QeltRemoveWhiteSpace, "onetwothree"},
        {4, text},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(str(c.expected), str(qeltNormalizeWhiteSpace(text, c.flags)));
    }
}

// A page of a configuration file: values in attributes, in child elements,
// per locale, and in the ancestors.
class XmlSubstitutionTest : public SubstitutionTest {
protected:
    void SetUp() override
    {
        SubstitutionTest::SetUp();
        const QByteArray document = R"(<setup product="attribute product" title="Setup">
  <product>Element product</product>
  <component name="core">Core files</component>
  <component name="ui">User interface</component>
  <page name="first" note="a note" empty="">
    <greeting>Hello {product}</greeting>
    <label>{note} / {title} / {missing} / {where}</label>
    <word><localization locale="de_DE">Hallo</localization><localization locale="en_US">Hi</localization>fallback</word>
    <nested><deep><deeper>{product} {name}</deeper></deep></nested>
  </page>
</setup>)";
        QBuffer buffer;
        buffer.setData(document);
        buffer.open(QIODevice::ReadOnly);
        fContainer.parse(&buffer);
        fSetup = fContainer.take("setup");
        fPageNode = fSetup->find("page");
        ASSERT_TRUE(fPageNode->isValid());
        qeltSetLocale("en_US");
    }
    void TearDown() override
    {
        TQeltXmlNode::deleteTree(fSetup);
        SubstitutionTest::TearDown();
    }

    TQeltXmlNode fContainer;
    TQeltXmlNode* fSetup = nullptr;
    TQeltXmlNode* fPageNode = nullptr;
};

TEST_F(XmlSubstitutionTest, XmlPlaceholders)
{
    enum ENode { NoNode, SetupNode, PageNode };
    struct SCase {
        const char* what;
        ENode node;
        bool withScope;
        bool recursive;
        QString text;
        QString expected;
    };
    const SCase cases[] = {
        {"an attribute", PageNode, false, true, "{note}", "a note"},
        {"an element wins over an attribute", SetupNode, false, true, "{product}", "Element product"},
        {"the ancestors when recursive", PageNode, false, true, "{product}: {title}", "Element product: Setup"},
        {"only the node without recursion", PageNode, false, false, "{product} {note}", "{product} a note"},
        {"the text for the locale", PageNode, false, true, "{word}", "Hi"},
        {"a path with a filter", PageNode, false, true, "{component(name=ui)}", "User interface"},
        {"an empty attribute removes without recursion", PageNode, false, false, "[{empty}]", "[]"},
        {"recursion turns an empty attribute into the ancestors' null", PageNode, false, true, "[{empty}]",
         "[{empty}]"},
        {"then the scope", PageNode, true, true, "{where} {owner}", "global root's"},
        {"the scope's answer replaces an empty attribute", PageNode, true, false, "[{empty}] {shadow}",
         "[{empty}] page"},
        {"no node: the scope alone", NoNode, true, true, "{product} {shadow}", "{product} page"},
        {"digits are no name", PageNode, false, true, "{a1} {2}", "{a1} {2}"},
        {"a dotted path whose value expands in turn", SetupNode, false, true, "{page.greeting}!",
         "Hello Element product!"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        TQeltXmlNode* node = c.node == NoNode ? nullptr : c.node == SetupNode ? fSetup : fPageNode;
        EXPECT_EQ(str(c.expected), str(qeltSubstituteXml(c.text, node, c.withScope ? fPage : nullptr, c.recursive)));
    }
}

TEST_F(XmlSubstitutionTest, ElementTextsFillFromTheElementsSurroundings)
{
    struct SCase {
        const char* path;
        TQeltPluginBase* scope;
        QString expected;
    };
    const SCase cases[] = {
        {"page.greeting", nullptr, "Hello Element product"},
        {"page.nested.deep.deeper", nullptr, "Element product first"},
        {"page.label", nullptr, "a note / Setup / {missing} / {where}"},
        {"page.label", fPage, "a note / Setup / {missing} / global"},
        {"component(name=core)", nullptr, "Core files"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(str(c.expected), str(qeltElementText(c.path, fSetup, c.scope)));
    }
    EXPECT_TRUE(qeltElementText("page.nowhere", fSetup, fPage).isNull());
    EXPECT_TRUE(qeltElementText("page", TQeltXmlNode::nullNode(), fPage).isNull());
    EXPECT_TRUE(qeltElementText("page", nullptr, fPage).isNull());
}

TEST_F(XmlSubstitutionTest, EachLookupLevelIsLogged)
{
    const QString logFile = path("run.log");
    qeltLog().open(logFile);
    EXPECT_EQ("Setup", qeltLookupXml("title", fPageNode, true));
    EXPECT_TRUE(qeltLookupXml("title", fPageNode, false).isNull());
    qeltLog().close();

    const QStringList messages = logMessages(logFile);
    const QStringList expected = {
        "looking for substitution: title (in locale en_US)",
        "looking for substitution: title (in locale en_US)",
        " --- Found: Setup",
        "looking for substitution: title (in locale en_US)",
        " --- Found: ",
    };
    EXPECT_EQ(str(expected), str(messages));
}

} // namespace
