// The packer as a person and the tests use it: create, list, extract.
#include "qelttestenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDirIterator>
#include <QProcess>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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
        process.start(QStringLiteral(QELT_PAYLOAD_TOOL), arguments);
        Result result;
        if (!process.waitForStarted() || !process.waitForFinished(60000))
            return result;
        result.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    // The tool with arguments that are bytes, not necessarily UTF-8, as a
    // shell would pass them.
    int toolWithBytes(const std::vector<QByteArray>& arguments)
    {
        std::vector<QByteArray> all = {QByteArray(QELT_PAYLOAD_TOOL)};
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (QByteArray& argument : all)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        pid_t pid;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            return -1;
        int status = 0;
        if (waitpid(pid, &status, 0) != pid)
            return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    QStringList filesBelow(const QString& relative)
    {
        QStringList files;
        const QDir root(path(relative));
        QDirIterator it(root.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << root.relativeFilePath(it.next());
        files.sort();
        return files;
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

// Seventeen groups, each a 253-byte directory inside the one before: each
// fits its field, but together they are deeper than an extract goes.
QStringList deepGroups()
{
    QStringList arguments = {"create", "--stub", "stub", "-o", "x"};
    for (int i = 1; i <= 17; ++i) {
        const QString parent = i == 1 ? QString() : QString(":g%1").arg(i - 1);
        arguments << "--group" << QString("g%1:%2%3").arg(i).arg(QString(253, QChar('a' + i % 26))).arg(parent);
    }
    return arguments << "--file" << "g17:k=stub";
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
        {{"create", "--stub", "stub", "-o", "x", "--file", "k1=stub", "--file", "k1=custom.bin"}, 1,
         "duplicate member key k1", "x"},
        {{"create", "--stub", "stub", "-o", "x", "--file", QString(40, 'k') + "=stub"}, 1,
         "member key " + QString(40, 'k') + " is longer than 29 bytes", "x"},
        {{"create", "--stub", "stub", "-o", "x", "--group", "g:..", "--file", "g:k=stub"}, 1,
         "directory .. of group g is not safe", "x"},
        {{"create", "--stub", "stub", "-o", "x", "--group", "g:a/../../b", "--file", "g:k=stub"}, 1,
         "directory a/../../b of group g is not safe", "x"},
        {{"create", "--stub", "stub", "-o", "x", "--group", "g:/abs", "--file", "g:k=stub"}, 1,
         "directory /abs of group g is not safe", "x"},
        {{"create", "--stub", "stub", "-o", "x", "--group", "g:d:nowhere", "--file", "g:k=stub"}, 1,
         "group g names an unknown parent group nowhere", "x"},
        {{"create", "--stub", "stub", "-o", "x", "--group", "g:d:h", "--group", "h:e:g", "--file", "g:k=stub"}, 1,
         "groups form a cycle", "x"},
        {deepGroups(), 1, "group g17 lies too deep", "x"},
        {{"create", "--stub", "stub", "-o", "x", "--file", "k\u00e9=stub"}, 1, "member key k\u00e9 is not ASCII", "x"},
        {{"create", "--stub", "stub", "-o", "x", "--group", "g:d\u00e9", "--file", "g:k=stub"}, 1,
         "directory d\u00e9 of group g is not ASCII", "x"},
        {{"create", "--stub", "stub", "-o", "x", "--search-path", "src", "--file", "k=caf\u00e9.txt"}, 1,
         "file name caf\u00e9.txt of member k is not ASCII", "x"},
        {{"create", "--stub", "stub", "-o", "x", "--file", "k=src/..", "--group", "default"}, 1,
         "file name of member k is not a file name", "x"},
        {{"create", "--stub", "stub", "-o", "x", "--search-path", "src", "--file", "a=setup.xml", "--file",
          "b=other/setup.xml"},
         1, "members a and b would both unpack to setup.xml", "x"},
        {{"create", "--stub", "stub", "-o", "x", "--file", "k=stub", "--group-value", "nowhere=text"}, 1,
         "--group-value names an unknown group: nowhere", "x"},
        {{"create", "--stub", "stub", "-o", "x", "--files-from", "absent.txt"}, 1,
         "cannot read member list absent.txt: No such file or directory", "x"},
        {{"create", "--stub", "stub", "-o", "x", "--tree", "g=absent"}, 1, "cannot read tree absent: not a directory", "x"},
        {{"list"}, 2, "wrong number of arguments", ""},
        {{"list", "stub"}, 1, "cannot read archive stub: not a payload archive", ""},
        {{"list", "absent"}, 1, "cannot read archive absent: No such file or directory", ""},
        {{"extract", "stub"}, 2, "wrong number of arguments", ""},
        {{"extract", "stub", "out"}, 1, "cannot read archive stub: not a payload archive", "out"},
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

TEST_F(PayloadToolTest, MembersComeFromATreeOrAListFile)
{
    writeInputs();
    writeFile("tree/top.txt", "top");
    writeFile("tree/sub/one.txt", "one");
    writeFile("tree/sub/deeper/two.txt", "two");
    writeFile("tree/other/three.txt", "three");
    writeFile("tree/.hidden", "hidden");
    writeFile("members.txt", "payload:config=setup.xml\n\ndocs:readme=doc/readme.txt\r\n");
    Result created = tool({"create", "--stub", "stub", "-o", "setup", "--search-path", "src", "--group", "payload",
                           "--group", "docs:doc:payload", "--group", "data:files", "--tree", "data=tree",
                           "--files-from", "members.txt"});
    ASSERT_EQ(created.code, 0) << created.err.toStdString();
    ASSERT_EQ(tool({"extract", "setup", "out"}).code, 0);
    EXPECT_EQ(filesBelow("out"), QStringList({"doc/readme.txt", "files/.hidden", "files/other/three.txt",
                                              "files/sub/deeper/two.txt", "files/sub/one.txt", "files/top.txt",
                                              "setup.xml"}));
    EXPECT_EQ(read("out/files/sub/deeper/two.txt"), QByteArray("two"));
}

TEST_F(PayloadToolTest, ADestinationThatIsNotUtf8IsUsedAsGiven)
{
    writeInputs();
    ASSERT_EQ(tool({"create", "--stub", "stub", "-o", "setup", "--search-path", "src", "--group", "docs:doc",
                    "--file", "docs:readme=doc/readme.txt"})
                  .code,
              0);
    const QByteArray base = QFile::encodeName(tempPath());
    ASSERT_EQ(toolWithBytes({"extract", base + "/setup", base + "/caf\xE9/x"}), 0);
    EXPECT_EQ(::access((base + "/caf\xE9/x/doc/readme.txt").constData(), F_OK), 0);
    EXPECT_NE(::access((base + "/caf?/x").constData(), F_OK), 0);
    EXPECT_NE(::access((base + "/x").constData(), F_OK), 0);
}

TEST_F(PayloadToolTest, ListShowsControlCharactersEscaped)
{
    writeInputs();
    ASSERT_EQ(tool({"create", "--stub", "stub", "-o", "setup", "--search-path", "src", "--group", "g\x01:d",
                    "--file", "g\x01:a\tb=setup.xml"})
                  .code,
              0);
    Result listed = tool({"list", "setup"});
    ASSERT_EQ(listed.code, 0) << listed.err.toStdString();
    EXPECT_EQ(listed.out, "g\\x01\ta\\x09b\t8\td/setup.xml\n");
}

} // namespace

// Unpacked programs must start as the installers they are; other files stay
// plain data.
TEST_F(PayloadToolTest, UnpackedProgramsCanBeRun)
{
    writeInputs();
    writeFile("src/install.sh", "#!/bin/sh\nexit 0\n");
    QFile::copy(QStringLiteral("/bin/true"), path("src/true"));
    QFile(path("src/true")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Result created = tool({"create", "--stub", "stub", "-o", "setup", "--search-path", "src", "--group", "g",
                           "--file", "g:script=install.sh", "--file", "g:elf=true", "--file", "g:text=doc/readme.txt"});
    ASSERT_EQ(created.code, 0) << created.err.toStdString();
    Result extracted = tool({"extract", "setup", "out"});
    ASSERT_EQ(extracted.code, 0) << extracted.err.toStdString();

    const struct {
        const char* name;
        bool runnable;
    } cases[] = {{"out/install.sh", true}, {"out/true", true}, {"out/readme.txt", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QFileInfo(path(c.name)).isExecutable(), c.runnable);
    }
    QProcess run;
    run.start(path("out/install.sh"), {});
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0);
}
