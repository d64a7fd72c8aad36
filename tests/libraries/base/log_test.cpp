#include "qeltlog.h"
#include "qelttestenvironment.h"
#include "qeltxmlerrorreporter.h"

#include <QFile>
#include <QRegularExpression>

#include <unistd.h>

namespace {

// Collects what reaches the debug output while the test runs.
class DebugOutput {
public:
    DebugOutput() { fCurrent = this; fPrevious = qInstallMessageHandler(&DebugOutput::handle); }
    ~DebugOutput() { qInstallMessageHandler(fPrevious); fCurrent = nullptr; }
    QStringList lines;

private:
    static void handle(QtMsgType, const QMessageLogContext&, const QString& text) { fCurrent->lines << text; }
    static inline DebugOutput* fCurrent = nullptr;
    QtMessageHandler fPrevious;
};

class LogTest : public IsolatedTest {
protected:
    QStringList fileLines(const QString& file)
    {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromLocal8Bit(in.readAll()).split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }
    static QString messageOf(const QString& line) { return line.section(" : ", 1); }
};

TEST_F(LogTest, BeforeAnyOpenDebugIsDroppedAndErrorOnlyReachesDebugOutput)
{
    DebugOutput output;
    TQeltLog log;
    log.debug("quiet");
    log.error("loud");
    EXPECT_FALSE(log.isOpen());
    EXPECT_EQ(QStringList{"ERROR: loud"}, output.lines);
}

TEST_F(LogTest, LinesCarryTheTimestampAndAreWrittenLiterally)
{
    DebugOutput output;
    const QString file = path("run.log");
    TQeltLog log(file);
    ASSERT_TRUE(log.isOpen());
    const QString tricky = "value %1 and %2 with %s %d %n %%";
    log.debug(tricky);
    log.error(tricky);

    const QStringList lines = fileLines(file);
    ASSERT_EQ(2, lines.size());
    const QRegularExpression stamp("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}:\\d{3} : ");
    ASSERT_TRUE(stamp.isValid());
    EXPECT_TRUE(stamp.match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_EQ(tricky, messageOf(lines[0]));
    EXPECT_EQ("ERROR " + tricky, messageOf(lines[1]));
    EXPECT_TRUE(output.lines.contains("ERROR: " + tricky));
    EXPECT_TRUE(output.lines.contains("@@@@@@@@ opening log" + file));
}

TEST_F(LogTest, EachLineIsOnDiskAsSoonAsItIsWritten)
{
    const QString file = path("run.log");
    TQeltLog log(file);
    log.debug("first");
    EXPECT_EQ(1, fileLines(file).size());
    log.debug("second");
    EXPECT_EQ(2, fileLines(file).size());
}

TEST_F(LogTest, ReopeningTheSamePathKeepsLinesAnotherPathThenTruncates)
{
    const QString first = path("first.log");
    const QString second = path("second.log");
    TQeltLog log(first);
    log.debug("one");
    log.open(first);
    log.debug("two");
    EXPECT_EQ(2, fileLines(first).size());

    log.open(second);
    log.debug("elsewhere");
    log.open(first);
    log.debug("three");
    const QStringList lines = fileLines(first);
    ASSERT_EQ(1, lines.size());
    EXPECT_EQ("three", messageOf(lines[0]));
}

TEST_F(LogTest, OpeningTruncatesUnlessAppending)
{
    const QString file = writeFile("old.log", "old line\n");
    {
        TQeltLog appending(file, true);
        appending.debug("new");
    }
    EXPECT_EQ(2, fileLines(file).size());
    TQeltLog truncating(file);
    EXPECT_TRUE(fileLines(file).isEmpty());
}

TEST_F(LogTest, EmptyPathClosesTheLog)
{
    const QString file = path("run.log");
    TQeltLog log(file);
    log.open(QString());
    log.debug("dropped");
    EXPECT_FALSE(log.isOpen());
    EXPECT_TRUE(fileLines(file).isEmpty());
}

TEST_F(LogTest, SymbolicLinkIsRefusedAndItsTargetStaysIntact)
{
    DebugOutput output;
    const QString target = writeFile("precious.txt", "keep me\n");
    const QString link = path("run.log");
    ASSERT_EQ(0, ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()));

    TQeltLog log(link);
    log.debug("must not arrive");
    EXPECT_FALSE(log.isOpen());
    EXPECT_EQ(QStringList{"keep me"}, fileLines(target));
    EXPECT_EQ(1, output.lines.filter(QRegularExpression("^ERROR: .*not a regular file")).size());
}

TEST_F(LogTest, DirectoryOrUnwritablePathLeavesTheLogClosed)
{
    TQeltLog directory(tempPath());
    EXPECT_FALSE(directory.isOpen());
    TQeltLog missingFolder(path("no/such/folder/run.log"));
    EXPECT_FALSE(missingFolder.isOpen());
}

TEST_F(LogTest, GlobalFunctionsWriteToTheProgramLog)
{
    const QString file = path("global.log");
    qeltLog().open(file);
    qeltDebug("from anywhere");
    qeltError("went wrong");
    qeltLog().close();
    const QStringList lines = fileLines(file);
    ASSERT_EQ(2, lines.size());
    EXPECT_EQ("from anywhere", messageOf(lines[0]));
    EXPECT_EQ("ERROR went wrong", messageOf(lines[1]));
}

TEST_F(LogTest, XmlErrorsBecomeErrorLinesOfTheProgramLog)
{
    DebugOutput output;
    const QString file = path("xml.log");
    qeltLog().open(file);
    qeltReportXmlError("XML parse error: %1 stays literal");
    qeltLog().close();
    const QStringList lines = fileLines(file);
    ASSERT_EQ(1, lines.size());
    EXPECT_EQ("ERROR XML parse error: %1 stays literal", messageOf(lines[0]));
    EXPECT_TRUE(output.lines.contains("ERROR: XML parse error: %1 stays literal"));
}

} // namespace
