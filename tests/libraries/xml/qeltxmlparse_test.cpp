#include "xmltesttools.h"

#include <QFile>
#include <QTextStream>

#include <vector>

using xmltest::describe;

namespace {

struct ParseCase {
    const char* title;
    QByteArray input;
    const char* tree;  // describe() of the container
    bool parsed;
    const char* error; // what the one reported message holds, or nullptr for none
};

void PrintTo(const ParseCase& value, std::ostream* out)
{
    *out << value.title;
}

class XmlParseTableTest : public xmltest::XmlTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(XmlParseTableTest, BuildsTheTreeAndAnswersTheResult)
{
    xmltest::ReportedErrors errors;
    EXPECT_EQ(GetParam().parsed, parse(GetParam().input));
    EXPECT_EQ(GetParam().tree, describe(&fDocument));
    if (GetParam().error) {
        ASSERT_EQ(1, errors.messages().size()) << errors.messages().join('\n').toStdString();
        EXPECT_TRUE(errors.messages().first().startsWith("XML parse error: "));
        EXPECT_TRUE(errors.messages().first().contains(GetParam().error))
            << errors.messages().first().toStdString();
    } else {
        EXPECT_TRUE(errors.messages().isEmpty()) << errors.messages().join('\n').toStdString();
    }
}

const std::vector<ParseCase> kParseCases = {
    {"MixedContentAroundAComment", "<a>x<!--c-->y<b/>z</a>", "#{a{'xy' b{} 'z'}}", true, nullptr},
    {"WhiteSpaceBecomesDataNodes", "<a>\n  <b/>\n</a>", "#{a{'\\n  ' b{} '\\n'}}", true, nullptr},
    {"CdataIsOrdinaryText", "<a>p<![CDATA[<x> & y]]>q</a>", "#{a{'p<x> & yq'}}", true, nullptr},
    {"ReferencesAreResolved", "<a>&amp;&lt;&gt;&quot;&apos;&#65;&#x263A;</a>",
     "#{a{'&<>\"'A\u263A'}}", true, nullptr},
    {"DeclarationDoctypeAndInstructionsAreSkipped",
     "<?xml version='1.0'?>\n<!DOCTYPE a>\n<?pi x?><a>x<?pi y?>z</a>\n<!-- after -->\n",
     "#{a{'xz'}}", true, nullptr},
    {"DeclaredEncodingIsOverriddenByUtf8",
     "<?xml version='1.0' encoding='ISO-8859-1'?><a>\xc3\xa9</a>", "#{a{'\u00e9'}}", true, nullptr},
    {"Latin1BytesAreNotUtf8", "<?xml version='1.0' encoding='ISO-8859-1'?><a>\xe9</a>", "#{a{}}",
     false, "not well-formed (invalid token) at line 1, column"},
    {"CutInsideContentKeepsTheOpenedElements", "<a><b>x</b><c>y", "#{a{b{'x'} c{'y'}}}", false,
     "at line 1, column"},
    {"CutInsideATagKeepsWhatCameBefore", "<a><b>x</b><c", "#{a{b{'x'}}}", false, "at line 1, column"},
    {"EmptyInput", "", "#{}", false, "no element found at line 1, column 0"},
    {"JunkAfterTheRoot", "<a/><b/>", "#{a{}}", false, "junk after document element at line 1, column 4"},
    {"MismatchedTagNamesItsPlace", "<a>\n<b>\n</a>", "#{a{'\\n' b{'\\n'}}}", false,
     "mismatched tag at line 3, column 2"},
    {"UndeclaredEntity", "<a>x&nope;</a>", "#{a{'x'}}", false, "undefined entity"},
};

INSTANTIATE_TEST_SUITE_P(Documents, XmlParseTableTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.title); });

class XmlParseTest : public xmltest::XmlTest {};

TEST_F(XmlParseTest, AttributesArriveDecodedAndKeepEmptyValues)
{
    ASSERT_TRUE(parse("<a empty='' text=\"1 &amp; 2\" quote='x\"y' ume='\xc3\xbc'/>"));
    TQeltXmlNode* a = root();
    EXPECT_TRUE(a->attribute("empty").isEmpty());
    EXPECT_FALSE(a->attribute("empty").isNull());
    EXPECT_TRUE(a->attribute("missing").isNull());
    EXPECT_EQ("1 & 2", a->attribute("text"));
    EXPECT_EQ("x\"y", a->attribute("quote"));
    EXPECT_EQ(QString::fromUtf8("\xc3\xbc"), a->attribute("ume"));
}

TEST_F(XmlParseTest, ElementChildCountsFollowTheDocument)
{
    ASSERT_TRUE(parse("<a>\n  <b/>\n</a>"));
    auto* a = dynamic_cast<TQeltXmlElement*>(root());
    ASSERT_NE(nullptr, a);
    EXPECT_EQ(1, a->childCount("b"));
    EXPECT_EQ(3, a->childCount(QString()));
    EXPECT_EQ(2, a->childCount("__data__"));
}

TEST_F(XmlParseTest, TextAcrossBlockBoundariesStaysOneRun)
{
    // Two-byte characters from an odd offset: some block ends inside a character.
    const QString text(20000, QChar(0xe9));
    ASSERT_TRUE(parse("<a>" + text.toUtf8() + "<b/>" + QByteArray(9000, 'x') + "</a>"));
    EXPECT_EQ("#{a{'" + text + "' b{} '" + QString(9000, 'x') + "'}}", describe(&fDocument));
}

TEST_F(XmlParseTest, ReadsFilesAndStreams)
{
    const QByteArray document("<setup><product>Gr\xc3\xbc\xc3\x9f" "e</product></setup>");
    const QString expected = QString::fromUtf8("#{setup{product{'Gr\xc3\xbc\xc3\x9f" "e'}}}");

    QFile file(writeFile("setup.xml", document));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(fDocument.parse(&file));
    EXPECT_EQ(expected, describe(&fDocument));
    fDocument.deleteChildren();

    ASSERT_TRUE(file.seek(0));
    QTextStream fileStream(&file);
    EXPECT_TRUE(fDocument.parse(fileStream));
    EXPECT_EQ(expected, describe(&fDocument));
    fDocument.deleteChildren();

    QString text = QString::fromUtf8(document);
    QTextStream stringStream(&text, QIODevice::ReadOnly);
    EXPECT_TRUE(fDocument.parse(stringStream));
    EXPECT_EQ(expected, describe(&fDocument));
}

TEST_F(XmlParseTest, ParsingIntoAnElementAppendsTheRootAsAChild)
{
    TQeltXmlElement container(nullptr, QString());
    QByteArray document("<setup><component/></setup>");
    QBuffer buffer(&document);
    buffer.open(QIODevice::ReadOnly);
    ASSERT_TRUE(container.parse(&buffer));
    EXPECT_EQ(1, container.childCount("setup"));
    TQeltXmlNode* setup = container.take("setup");
    EXPECT_EQ("setup{component{}}", describe(setup));
    EXPECT_EQ(0, container.childCount());
    TQeltXmlNode::deleteTree(setup);
}

// Hands out its data once, then fails every further read.
class FailingDevice : public QIODevice {
public:
    explicit FailingDevice(const QByteArray& data) : fData(data) { open(ReadOnly | Unbuffered); }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return false; }

protected:
    qint64 readData(char* data, qint64 maximum) override
    {
        if (fData.isEmpty()) {
            setErrorString("medium removed");
            return -1;
        }
        const qint64 count = qMin<qint64>(maximum, fData.size());
        memcpy(data, fData.constData(), size_t(count));
        fData.remove(0, count);
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray fData;
};

TEST_F(XmlParseTest, ReadErrorEndsTheInputAndIsReported)
{
    xmltest::ReportedErrors errors;
    FailingDevice device("<a><b>x");
    EXPECT_FALSE(fDocument.parse(&device));
    EXPECT_EQ("#{a{b{'x'}}}", describe(&fDocument));
    ASSERT_EQ(1, errors.messages().size());
    EXPECT_EQ("XML read error: medium removed", errors.messages().first());
}

TEST_F(XmlParseTest, UnreadableInputIsReported)
{
    xmltest::ReportedErrors errors;
    QFile closed(writeFile("setup.xml", "<a/>"));
    EXPECT_FALSE(fDocument.parse(&closed));
    EXPECT_FALSE(fDocument.parse(static_cast<QIODevice*>(nullptr)));
    QTextStream noDevice;
    EXPECT_FALSE(fDocument.parse(noDevice));
    EXPECT_EQ(0, fDocument.childCount());
    EXPECT_EQ(3, errors.messages().size());
    for (const QString& message : errors.messages())
        EXPECT_TRUE(message.startsWith("XML read error: ")) << message.toStdString();
}

} // namespace
