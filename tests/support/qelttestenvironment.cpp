#include "qelttestenvironment.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace qelttest {

namespace {

void setVariable(const char* name, const QString& value)
{
    ::setenv(name, QFile::encodeName(value).constData(), 1);
}

void removeQeltVariables()
{
    QList<QByteArray> names;
    for (char** entry = environ; entry && *entry; ++entry) {
        const QByteArray variable(*entry);
        if (variable.startsWith("QELT_") && !variable.startsWith("QELT_TEST_"))
            names.append(variable.left(variable.indexOf('=')));
    }
    for (const QByteArray& name : names)
        ::unsetenv(name.constData());
}

QString makeDirectory(const QString& path, mode_t mode = 0755)
{
    QDir().mkpath(path);
    ::chmod(QFile::encodeName(path).constData(), mode);
    return path;
}

// The running test's directory, handed to a child run so that it sees the
// same files and registry store.
QString sharedRoot;

} // namespace

void isolateEnvironment(const QString& root)
{
    removeQeltVariables();
    makeDirectory(root, 0700);
    const QString home = makeDirectory(root + "/home");
    const QString temp = makeDirectory(root + "/tmp");
    setVariable("QELT_REGISTRY", root + "/registry.sqlite");
    setVariable("HOME", home);
    setVariable("XDG_CONFIG_HOME", makeDirectory(home + "/.config"));
    setVariable("XDG_DATA_HOME", makeDirectory(home + "/.local/share"));
    setVariable("XDG_CACHE_HOME", makeDirectory(home + "/.cache"));
    setVariable("XDG_RUNTIME_DIR", makeDirectory(root + "/runtime", 0700));
    setVariable("TMPDIR", temp);
    setVariable("TEMP", temp);
    setVariable("TMP", temp);
}

bool isChildRun()
{
    return qEnvironmentVariableIsSet("QELT_TEST_CHILD");
}

int runCurrentTestInChild(const QStringList& environment)
{
    return runCurrentTestIn(QFileInfo("/proc/self/exe").symLinkTarget(), environment);
}

QProcessEnvironment childRunEnvironment(const QString& root, const QStringList& environment)
{
    QProcessEnvironment childEnvironment = QProcessEnvironment::systemEnvironment();
    childEnvironment.insert("QELT_TEST_CHILD", "1");
    childEnvironment.insert("QELT_TEST_SHARED_ROOT", root);
    for (const QString& assignment : environment) {
        const int equals = assignment.indexOf('=');
        const QString name = assignment.left(equals);
        const QString value = assignment.mid(equals + 1);
        if (value.isEmpty())
            childEnvironment.remove(name);
        else
            childEnvironment.insert(name, value);
    }
    return childEnvironment;
}

QString currentTestFilter()
{
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name());
}

int runCurrentTestIn(const QString& program, const QStringList& environment)
{
    QProcess child;
    child.setProcessEnvironment(childRunEnvironment(sharedRoot, environment));
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(program, {currentTestFilter(), "--gtest_also_run_disabled_tests"});
    if (!child.waitForStarted() || !child.waitForFinished(120000))
        return -1;
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}

bool writeProgramWithPayload(const QString& tool, const QString& stub, const QString& output,
                             const QStringList& arguments)
{
    QDir().mkpath(QFileInfo(output).absolutePath());
    QProcess packer;
    packer.setProcessChannelMode(QProcess::ForwardedChannels);
    packer.start(tool, QStringList{"create", "--stub", stub, "-o", output} + arguments);
    return packer.waitForFinished(60000) && packer.exitStatus() == QProcess::NormalExit && packer.exitCode() == 0;
}

QString sourceDir()
{
    return QStringLiteral(QELT_TEST_SOURCE_DIR);
}

QStringList logMessages(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QStringList messages;
    for (const QString& line : QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        messages << line.section(QStringLiteral(" : "), 1);
    return messages;
}

} // namespace qelttest

void IsolatedTest::SetUp()
{
    if (qelttest::isChildRun()) {
        // The parent test already isolated this environment and owns the directory.
        fRoot = qEnvironmentVariable("QELT_TEST_SHARED_ROOT");
        return;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString base = qEnvironmentVariable("QELT_TEST_ROOT", QDir::tempPath());
    QString name = QString("%1.%2").arg(test->test_suite_name(), test->name());
    name.replace('/', '_');
    fRoot = QDir(base).filePath(name + QString(".%1").arg(::getpid()));
    QDir(fRoot).removeRecursively();
    qelttest::isolateEnvironment(fRoot);
    qelttest::sharedRoot = fRoot;
}

void IsolatedTest::TearDown()
{
    if (!fRoot.isEmpty() && !qelttest::isChildRun())
        QDir(fRoot).removeRecursively();
}

QString IsolatedTest::path(const QString& relative) const
{
    return QDir(fRoot).filePath(relative);
}

QString IsolatedTest::writeFile(const QString& relative, const QByteArray& content) const
{
    const QString file = path(relative);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(content) != content.size())
        ADD_FAILURE() << "cannot write " << file.toStdString();
    return file;
}

void PrintTo(const QString& text, std::ostream* out)
{
    if (text.isNull())
        *out << "(null)";
    else
        *out << '"' << text.toStdString() << '"';
}

void PrintTo(const QStringList& texts, std::ostream* out)
{
    *out << '{';
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i)
            *out << ", ";
        PrintTo(texts[i], out);
    }
    *out << '}';
}

void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << bytes.toStdString() << '"';
}
