#include "xmltesttools.h"

#include <QtGlobal>

namespace {

QStringList debugLines;

void captureDebugOutput(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg)
        debugLines.append(message);
}

class XmlErrorReporterTest : public IsolatedTest {
protected:
    void SetUp() override
    {
        IsolatedTest::SetUp();
        debugLines.clear();
        fPrevious = qInstallMessageHandler(&captureDebugOutput);
    }
    void TearDown() override
    {
        qInstallMessageHandler(fPrevious);
        qeltSetXmlErrorReporter(nullptr);
        IsolatedTest::TearDown();
    }

    QtMessageHandler fPrevious = nullptr;
};

QStringList reported;

void collect(const QString& message)
{
    reported.append(message);
}

TEST_F(XmlErrorReporterTest, DefaultWritesAnErrorLineToTheDebugOutput)
{
    qeltReportXmlError("bad %1 %s \"quoted\"");
    EXPECT_EQ(QStringList{"ERROR: bad %1 %s \"quoted\""}, debugLines);
}

TEST_F(XmlErrorReporterTest, InstalledReporterTakesOverUntilReset)
{
    reported.clear();
    qeltSetXmlErrorReporter(&collect);
    qeltReportXmlError("first");
    qeltSetXmlErrorReporter(nullptr);
    qeltReportXmlError("second");
    EXPECT_EQ(QStringList{"first"}, reported);
    EXPECT_EQ(QStringList{"ERROR: second"}, debugLines);
}

TEST_F(XmlErrorReporterTest, ParseErrorReachesTheDefaultReporter)
{
    TQeltXmlNode container;
    QByteArray document("<a><b></a>");
    QBuffer buffer(&document);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_FALSE(container.parse(&buffer));
    EXPECT_EQ(QStringList{"ERROR: XML parse error: mismatched tag at line 1, column 8"}, debugLines);
    container.deleteChildren();
}

} // namespace
