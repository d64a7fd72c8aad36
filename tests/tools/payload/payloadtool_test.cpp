// The packer as a person and the tests use it: create, list, extract.
#include "qelttestenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

struct Result {
    int code = -1;
    QString out;
    QString err;
};

class PayloadToolTest : public IsolatedTest {
protected:
    Result tool(const QStringList& arguments)
    {
        QProcess process;
        process.setWorkingDirectory(tempPath());
        process.start(QStringLiteral(PAYLOAD_TOOL), arguments);
        Result result;
        if (!process.waitForStarted() || !process.waitForFinished(60000))
            return result;
        result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    QByteArray read(const QString& relative)
    {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void writeInputs()
    {
        writeFile("stub", "#!/bin/sh\nexit 0\n");
        writeFile("src/setup.xml", "<setup/>");
        writeFile("src/doc/readme.txt", "read me");
        writeFile("src/pkg.msi", QByteArray(70000, 'm'));
        writeFile("custom.bin", QByteArray("\x01\x02\x03", 3));
    }
};

TEST_F(PayloadToolTest, CreatesListsAndExtracts)
{
    writeInputs();
    Result created = tool({"create", "--stub", "stub", "-o", "setup", "--search-path", "src",
                           "--group", "payload", "--group", "docs:doc:payload", "--group", "runtime:rt",
                           "--file", "payload:config=setup.xml", "--file", "docs:readme=doc/readme.txt",
                           "--file", "runtime:msi=pkg.msi", "--custom-data", "custom.bin", "--custom-size", "32"});
    ASSERT_EQ(created.code, 0) << created.err.toStdString();
    EXPECT_TRUE(created.out.isEmpty());
    EXPECT_TRUE(QFileInfo(path("setup")).isExecutable() == QFileInfo(path("stub")).isExecutable());

    Result listed = tool({"list", "setup"});
    ASSERT_EQ(listed.code, 0) << listed.err.toStdString();
    QStringList lines = listed.out.split('\n', Qt::SkipEmptyParts);
    lines.sort();
    EXPECT_EQ(lines, QStringList({"docs\treadme\t7\tdoc/readme.txt", "payload\tconfig\t8\tsetup.xml",
                                  "runtime\tmsi\t70000\trt/pkg.msi"}));

    Result extracted = tool({"extract", "setup", "out"});
    ASSERT_EQ(extracted.code, 0) << extracted.err.toStdString();
    EXPECT_EQ(read("out/setup.xml"), QByteArray("<setup/>"));
    EXPECT_EQ(read("out/doc/readme.txt"), QByteArray("read me"));
    EXPECT_EQ(read("out/rt/pkg.msi"), QByteArray(70000, 'm'));
}

TEST_F(PayloadToolTest, EveryCommandExplainsItself)
{
    for (const QStringList& arguments : {QStringList{"--help"}, QStringList{"create", "--help"},
                                         QStringList{"list", "--help"}, QStringList{"extract", "--help"}}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        Result result = tool(arguments);
        EXPECT_EQ(result.code, 0);
        EXPECT_TRUE(result.out.startsWith("Usage: payload")) << result.out.toStdString();
    }
}

TEST_F(PayloadToolTest, ErrorsSayWhatWentWrongAndLeaveNoOutput)
{
    writeInputs();
    struct Case {
        QStringList arguments;
        int code;
        QString message;
        QString output; // must not exist afterwards
    };
    const std::vector<Case> cases = {
        {{}, 2, "no command given", ""},
        {{"frobnicate"}, 2, "unknown command: frobnicate", ""},
        {{"create", "-o", "x"}, 2, "create needs --stub and --output", "x"},
        {{"create", "--stub", "stub", "-o", "x", "--bogus"}, 2, "unknown or incomplete option: --bogus", "x"},
        {{"create", "--stub", "stub", "-o", "x", "--file", "nokey"}, 2, "--file needs [GROUP:]KEY=SOURCE", "x"},
        {{"create", "--stub", "stub", "-o", "x", "--custom-size", "many"}, 2, "--custom-size needs a byte count", "x"},
        {{"create", "--stub", "stub", "-o", "x", "--file", "k=missing.txt"}, 1, "cannot write x (code 1006)", "x"},
        {{"create", "--stub", "missing-stub", "-o", "x"}, 1, "cannot write x (code 1006)", "x"},
        {{"create", "--stub", "stub", "-o", "x", "--magic", "TooLongMagic"}, 1, "cannot write x (code 1006)", "x"},
        {{"create", "--stub", "stub", "-o", "x", "--file", "k=stub", "--file", "k=stub"}, 1,
         "cannot add member k (code 1005)", "x"},
        {{"create", "--stub", "stub", "-o", "x", "--file", QString(40, 'k') + "=stub"}, 1, "cannot add member", "x"},
        {{"list"}, 2, "wrong number of arguments", ""},
        {{"list", "stub"}, 1, "cannot read archive stub (code 1004)", ""},
        {{"list", "absent"}, 1, "cannot read archive absent (code 1006)", ""},
        {{"extract", "stub"}, 2, "wrong number of arguments", ""},
        {{"extract", "stub", "out"}, 1, "cannot read archive stub (code 1004)", "out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        Result result = tool(c.arguments);
        EXPECT_EQ(result.code, c.code);
        EXPECT_TRUE(result.err.contains("payload: " + c.message)) << result.err.toStdString();
        if (!c.output.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(path(c.output)));
            EXPECT_FALSE(QFileInfo::exists(path(c.output + ".tmp")));
        }
    }
}

TEST_F(PayloadToolTest, AFailedCreateKeepsTheOldOutput)
{
    writeInputs();
    writeFile("setup", "previous installer");
    Result result = tool({"create", "--stub", "stub", "-o", "setup", "--file", "k=missing.txt"});
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(read("setup"), QByteArray("previous installer"));
}

TEST_F(PayloadToolTest, ExtractFailureIsReported)
{
    writeInputs();
    ASSERT_EQ(tool({"create", "--stub", "stub", "-o", "setup", "--search-path", "src", "--file", "x=setup.xml"}).code, 0);
    // The destination cannot be made: a file is in the way.
    writeFile("blocked", "a file");
    Result result = tool({"extract", "setup", "blocked"});
    EXPECT_EQ(result.code, 1);
    EXPECT_TRUE(result.err.contains("payload: cannot extract setup into blocked (code 1006)")) << result.err.toStdString();
}

} // namespace
