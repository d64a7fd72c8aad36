#include "logmessages.h"
#include "qeltglobals.h"
#include "qeltlocale.h"
#include "qeltlog.h"
#include "qeltmessagefactory.h"
#include "qeltpluginbase.h"
#include "qelttestenvironment.h"
#include "qeltxmlnode.h"
#include "textcompare.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QTranslator>

#include <functional>

namespace {

// A page of a configuration file read with the German catalogue installed;
// its texts use "{product}", which the plug-in object's ancestors provide.
class MessageFactoryTest : public IsolatedTest {
protected:
    void SetUp() override
    {
        IsolatedTest::SetUp();
        ASSERT_TRUE(fGerman.load(QStringLiteral(QELT_TEST_L10N_DIR "/kfwtest.de.qm")));
        QCoreApplication::installTranslator(&fGerman);
        qeltSetLocale("de_DE");

        const QByteArray document = R"(<page>
  <welcome>Welcome to {product}</welcome>
  <title><localization locale="de_DE">Titel für {product}</localization>Title</title>
  <plain i18n="Page">Plain text</plain>
  <spaced>   lots   of
    room   </spaced>
</page>)";
        QBuffer buffer;
        buffer.setData(document);
        buffer.open(QIODevice::ReadOnly);
        fContainer.parse(&buffer);
        fNode = fContainer.take("page");
        fPlugin.setString("product", "Suite", false);
        fPage = new TQeltPluginBase(&fPlugin, "Page");
    }
    void TearDown() override
    {
        TQeltXmlNode::deleteTree(fNode);
        IsolatedTest::TearDown();
    }

    QTranslator fGerman;
    TQeltXmlNode fContainer;
    TQeltXmlNode* fNode = nullptr;
    TQeltPluginBase fPlugin{nullptr, "Setup"};
    TQeltPluginBase* fPage = nullptr;
};

TEST_F(MessageFactoryTest, TextsAreTranslatedFilledAndNormalised)
{
    using TCall = std::function<QString(TQeltMessageFactory&)>;
    struct SCase {
        const char* what;
        int flags;
        TCall call;
        QString expected;
    };
    const SCase cases[] = {
        {"a message in the \"@default\" context", 0, [](TQeltMessageFactory& f) { return f.message("welcome"); },
         "Willkommen bei Suite"},
        {"the locale's own text", 0, [](TQeltMessageFactory& f) { return f.message("title"); }, "Titel für Suite"},
        {"the element's own context first", 0, [](TQeltMessageFactory& f) { return f.message("plain"); },
         "Seitentext"},
        {"flag 1 simplifies", 1, [](TQeltMessageFactory& f) { return f.message("spaced"); }, "lots of room"},
        {"a null context is the factory's", 0,
         [](TQeltMessageFactory& f) { return f.translate("Plain text", QString()); }, "Schlichter Text"},
        {"a named context", 0, [](TQeltMessageFactory& f) { return f.translate("Plain text", "Page"); },
         "Seitentext"},
        {"an empty context translates nothing", 0,
         [](TQeltMessageFactory& f) { return f.translate("Plain text", ""); }, "Plain text"},
        {"an unknown source stays", 0, [](TQeltMessageFactory& f) { return f.translate("Unknown", QString()); },
         "Unknown"},
        {"format never translates", 0, [](TQeltMessageFactory& f) { return f.format("Plain text"); }, "Plain text"},
        {"format fills and normalises", 1, [](TQeltMessageFactory& f) { return f.format("  Welcome to  {product} "); },
         "Welcome to Suite"},
        {"flag 2 removes every blank and keeps an unset placeholder", 2,
         [](TQeltMessageFactory& f) { return f.translate(" a {unset} b ", ""); }, "a{unset}b"},
        {"the raw text of an element", 0, [](TQeltMessageFactory& f) { return f.text("welcome"); },
         "Willkommen bei {product}"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        TQeltMessageFactory factory(fPage, fNode, "@default", c.flags, true);
        EXPECT_EQ(str(c.expected), str(c.call(factory)));
    }
}

TEST_F(MessageFactoryTest, WithoutRecursionOnlyTheObjectItselfFillsPlaceholders)
{
    TQeltMessageFactory factory(fPage, fNode, "@default", 0, false);
    EXPECT_EQ("Willkommen bei {product}", str(factory.message("welcome")));
    fPage->setString("product", "Page product", false);
    EXPECT_EQ("Willkommen bei Page product", str(factory.message("welcome")));
}

TEST_F(MessageFactoryTest, WithoutANodeOrElementTheTextIsNull)
{
    TQeltMessageFactory factory(fPage, nullptr, "@default", 1, true);
    EXPECT_TRUE(factory.text("welcome").isNull());
    factory.setNode(fNode);
    EXPECT_TRUE(factory.text("missing").isNull());
    EXPECT_TRUE(factory.message("missing").isEmpty());
}

TEST_F(MessageFactoryTest, CopiesAreIndependent)
{
    TQeltMessageFactory original(fPage, fNode, "@default", 1, true);
    TQeltMessageFactory copy = original;
    copy.setContext("Page");
    copy.setFlags(2);
    EXPECT_EQ("Schlichter Text", str(original.translate("Plain text", QString())));
    EXPECT_EQ("Seitentext", str(copy.translate("Plain text", QString())));
    EXPECT_EQ(fNode, copy.node());
    EXPECT_EQ(fPage, copy.plugin());
    EXPECT_TRUE(copy.isRecursive());
}

TEST_F(MessageFactoryTest, EachTranslationIsLoggedWithItsSource)
{
    const QString logFile = path("run.log");
    qeltLog().open(logFile);
    TQeltMessageFactory factory(nullptr, nullptr, "@default", 0, true);
    factory.format("100%1 {x} %2");
    qeltLog().close();
    EXPECT_EQ("MESSAGE: 100%1 {x} %2", str(logMessages(logFile)));
}

} // namespace
