#include "xmltesttools.h"

#include <QTextStream>

#include <vector>

using xmltest::describe;

namespace {

class XmlWriteTest : public xmltest::XmlTest {
protected:
    static QString saved(const TQeltXmlNode& node)
    {
        QString text;
        QTextStream stream(&text);
        EXPECT_TRUE(node.save(stream));
        return text;
    }
};

TEST_F(XmlWriteTest, WritesDeclarationAttributesInNameOrderAndLongFormOnly)
{
    TQeltXmlElement setup(nullptr, "setup");
    setup.setAttribute("z", "1");
    setup.setAttribute("a", "x&y<>\"'");
    new TQeltXmlElement(&setup, "empty");
    new TQeltXmlData(&setup, "t<&>\"'");
    auto* plain = new TQeltXmlNode(&setup);
    new TQeltXmlElement(plain, "inner");

    EXPECT_EQ("<?xml version='1.0' encoding='utf-8' ?>\n"
              "<setup a=\"x&amp;y&lt;&gt;&quot;'\" z=\"1\"><empty></empty>t&lt;&amp;&gt;\"'"
              "<inner></inner></setup>",
              saved(setup));
    setup.deleteChildren();
}

TEST_F(XmlWriteTest, WritesUtf8Bytes)
{
    TQeltXmlElement element(nullptr, "a");
    new TQeltXmlData(&element, QString::fromUtf8("\xc3\xa9\xf0\x9d\x84\x9e"));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextStream stream(&buffer);
    ASSERT_TRUE(element.save(stream));
    EXPECT_EQ(QByteArray("<?xml version='1.0' encoding='utf-8' ?>\n<a>\xc3\xa9\xf0\x9d\x84\x9e</a>"),
              buffer.data());
    element.deleteChildren();
}

TEST_F(XmlWriteTest, ReportsAStreamThatCannotBeWritten)
{
    TQeltXmlElement element(nullptr, "a");
    QByteArray bytes;
    QBuffer readOnly(&bytes);
    readOnly.open(QIODevice::ReadOnly);
    QTextStream stream(&readOnly);
    EXPECT_FALSE(element.save(stream));
}

// Texts that must come back unchanged from a written document, as an
// attribute value and as character data.
class XmlRoundTripTest : public XmlWriteTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(XmlRoundTripTest, ValueAndTextComeBackUnchanged)
{
    const QString value = QString::fromUtf8(GetParam());
    TQeltXmlElement element(nullptr, "a");
    element.setAttribute("v", value);
    new TQeltXmlData(&element, value);
    const QString written = saved(element);
    element.deleteChildren();

    ASSERT_TRUE(parse(written.toUtf8())) << written.toStdString();
    EXPECT_EQ(value, root()->attribute("v"));
    EXPECT_EQ(value, root()->text());
}

INSTANTIATE_TEST_SUITE_P(Texts, XmlRoundTripTest,
                         ::testing::Values("<&>\"'", "&amp; is already escaped", "]]>",
                                           "line\nbreak\ttab\rreturn\r\n", "  blanks  ",
                                           "\xc3\xa9\xe2\x98\xba\xf0\x9d\x84\x9e"));

TEST_F(XmlWriteTest, ParsedDocumentWritesItselfAgainUnchanged)
{
    const QByteArray document("<setup version=\"2\">\n  <component name=\"core\" platform=\"win32\">"
                              "Core &amp; tools<!-- c --></component>\n  <empty/>\n</setup>");
    ASSERT_TRUE(parse(document));
    const QString first = saved(fDocument);
    EXPECT_EQ("<?xml version='1.0' encoding='utf-8' ?>\n<setup version=\"2\">\n  "
              "<component name=\"core\" platform=\"win32\">Core &amp; tools</component>\n  "
              "<empty></empty>\n</setup>",
              first);
    fDocument.deleteChildren();
    ASSERT_TRUE(parse(first.toUtf8()));
    EXPECT_EQ(first, saved(fDocument));
}

} // namespace
