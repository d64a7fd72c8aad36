#include "xmltesttools.h"

#include <QCoreApplication>
#include <QTranslator>

#include <vector>

using xmltest::describe;

namespace {

class XmlFindTest : public xmltest::XmlTest {};

struct PlatformCase {
    const char* title;
    const char* components;
    const char* chosen; // id of the chosen component, or "" for none
};

void PrintTo(const PlatformCase& value, std::ostream* out)
{
    *out << value.title;
}

class XmlPlatformTest : public XmlFindTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(XmlPlatformTest, PrefersWin32OverNoPlatformAndNeverTakesAnother)
{
    ASSERT_TRUE(parse(QByteArray("<setup>") + GetParam().components + "</setup>"));
    TQeltXmlNode* found = fDocument.find("setup.component");
    EXPECT_EQ(QString(GetParam().chosen), found->attribute("id"));
    EXPECT_EQ(*GetParam().chosen == 0, found->isNull());
}

INSTANTIATE_TEST_SUITE_P(Siblings, XmlPlatformTest, ::testing::ValuesIn(std::vector<PlatformCase>{
    {"Win32WinsOverAnEarlierPlainOne",
     "<component id='1'/><component id='2' platform='win32'/><component id='3' platform='win64'/>", "2"},
    {"PlainOneWithoutWin32", "<component id='1'/><component id='3' platform='win64'/>", "1"},
    {"OnlyAnotherPlatform", "<component id='3' platform='win64'/>", ""},
    {"PlatformWordIsCaseSensitive", "<component id='1' platform='WIN32'/>", ""},
    {"FirstOfSeveralPlainOnes", "<component id='1'/><component id='2'/>", "1"},
    {"EmptyPlatformCountsAsNone", "<component id='1' platform=''/><component id='2'/>", "1"},
    {"FirstOfSeveralWin32", "<component id='1' platform='win32'/><component id='2' platform='win32'/>", "1"},
    {"HostWordIsNotThePlatformWord", "<component id='1' platform='amd64'/><component id='2'/>", "2"},
    {"NoComponentAtAll", "<handler id='1'/>", ""},
}), [](const auto& info) { return std::string(info.param.title); });

struct PathCase {
    const char* title;
    const char* path;
    const char* found; // describe() of the node found, "" for the null node
};

void PrintTo(const PathCase& value, std::ostream* out)
{
    *out << value.title;
}

class XmlPathTest : public XmlFindTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(XmlPathTest, ResolvesSegmentsAndFilters)
{
    ASSERT_TRUE(parse("<setup><component id='1' name='core' ui='full'/>"
                      "<component id='2' name='core' ui='min'/>"
                      "<component id='3' name='doc'><handler id='h'/></component>"
                      "<a><b id='ab'/></a></setup>"));
    TQeltXmlNode* found = fDocument.find(GetParam().path);
    EXPECT_EQ(GetParam().found, found->isNull() ? QString() : describe(found));
}

INSTANTIATE_TEST_SUITE_P(Paths, XmlPathTest, ::testing::ValuesIn(std::vector<PathCase>{
    {"TwoPairFilter", "setup.component(name=core;ui=full)", "component#1{}"},
    {"OtherPairValue", "setup.component(name=core;ui=min)", "component#2{}"},
    {"PairOrderDoesNotMatter", "setup.component(ui=full;name=core)", "component#1{}"},
    {"FilterThenChild", "setup.component(name=doc).handler", "handler#h{}"},
    {"FilterWithoutMatch", "setup.component(name=none)", ""},
    {"FilterWithoutPairIsNoFilter", "setup.component(bogus)", "component#1{}"},
    {"Nested", "setup.a.b", "b#ab{}"},
    {"EmptySegmentsAreDropped", "setup.a..b.", "b#ab{}"},
    {"MissingMiddle", "setup.missing.b", ""},
    {"EmptyPath", "", ""},
    {"OnlyADot", ".", ""},
    {"PlainContainerIgnoresTheFirstName", "anything.a.b", "b#ab{}"},
}), [](const auto& info) { return std::string(info.param.title); });

TEST_F(XmlFindTest, FindStartsBelowAnElement)
{
    ASSERT_TRUE(parse("<setup><component id='3' name='doc'><handler id='h'/></component></setup>"));
    EXPECT_EQ("handler#h{}", describe(root()->find("component(name=doc).handler")));
    EXPECT_TRUE(root()->find("setup")->isNull());
    EXPECT_TRUE(root()->find("")->isNull());
}

TEST_F(XmlFindTest, ValueIsTheTextAtThePath)
{
    ASSERT_TRUE(parse("<setup><product>Qelt <!-- x -->Suite</product><empty></empty>"
                      "<blank> </blank></setup>"));
    EXPECT_EQ("Qelt Suite", fDocument.value("setup.product"));
    EXPECT_TRUE(fDocument.value("setup.empty").isNull());
    EXPECT_EQ(" ", fDocument.value("setup.blank"));
    EXPECT_TRUE(fDocument.value("setup.missing").isNull());
}

// The catalogue built from xmltest_de.ts translates "Install" in the context
// TQeltSetupTitles and in "@default" differently, and a non-ASCII source text.
class XmlLocalizedTextTest : public XmlFindTest {
protected:
    void SetUp() override
    {
        XmlFindTest::SetUp();
        ASSERT_NE(nullptr, QCoreApplication::instance());
        ASSERT_TRUE(parse("<setup>"
                          "<title i18n='TQeltSetupTitles'>Install"
                          "<localization locale='de_DE'>Hallo</localization>"
                          "<localization locale='en_US'>Hello</localization></title>"
                          "<other>Install</other>"
                          "<blankcontext i18n=''>Install</blankcontext>"
                          "<unicode>Gr\xc3\xbc\xc3\x9f" "e</unicode>"
                          "<untranslated i18n='TQeltSetupTitles'>Nothing</untranslated>"
                          "<empty i18n='TQeltSetupTitles'></empty>"
                          "</setup>"));
    }

    void TearDown() override
    {
        QCoreApplication::removeTranslator(&fTranslator);
        XmlFindTest::TearDown();
    }

    void installCatalogue()
    {
        ASSERT_TRUE(fTranslator.load(QStringLiteral(QELT_XML_TEST_CATALOGUE)));
        ASSERT_TRUE(QCoreApplication::installTranslator(&fTranslator));
    }

    QTranslator fTranslator;
};

struct LocalizedCase {
    const char* path;
    const char* locale;
    const char* text; // nullptr: a null string
};

void PrintTo(const LocalizedCase& value, std::ostream* out)
{
    *out << value.path << " " << value.locale;
}

class XmlLocalizedTextTableTest : public XmlLocalizedTextTest,
                                  public ::testing::WithParamInterface<LocalizedCase> {};

TEST_P(XmlLocalizedTextTableTest, TakesTheLocaleChildElseTheCatalogue)
{
    installCatalogue();
    const QString text = fDocument.localizedText(GetParam().path, GetParam().locale);
    if (GetParam().text) {
        EXPECT_EQ(QString::fromUtf8(GetParam().text), text);
    } else {
        EXPECT_TRUE(text.isNull()) << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, XmlLocalizedTextTableTest, ::testing::ValuesIn(std::vector<LocalizedCase>{
    {"setup.title", "de_DE", "Hallo"},
    {"setup.title", "en_US", "Hello"},
    {"setup.title", "de", "Installieren"},
    {"setup.title", "fr_FR", "Installieren"},
    {"setup.other", "fr_FR", "Einrichten"},
    {"setup.blankcontext", "fr_FR", "Einrichten"},
    {"setup.unicode", "fr_FR", "Greetings"},
    {"setup.untranslated", "fr_FR", "Nothing"},
    {"setup.empty", "fr_FR", nullptr},
    {"setup.missing", "de_DE", nullptr},
}));

TEST_F(XmlLocalizedTextTest, WithoutACatalogueTheSourceTextStays)
{
    EXPECT_EQ("Install", fDocument.localizedText("setup.title", "fr_FR"));
    EXPECT_EQ(QString::fromUtf8("Gr\xc3\xbc\xc3\x9f" "e"), fDocument.localizedText("setup.unicode", "fr_FR"));
    EXPECT_EQ("Hallo", fDocument.localizedText("setup.title", "de_DE"));
}

} // namespace
