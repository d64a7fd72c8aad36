#include "qeltapppath.h"
#include "qeltapppath_p.h"
#include "qeltplatform.h"
#include "qelttestenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kProbe = QStringLiteral(QELT_APPPATH_PROBE);

class AppPathTest : public IsolatedTest {
protected:
    // Runs the probe through /bin/sh so that its first argument is exactly
    // the command given, from the working directory; answers what it printed.
    QMap<QString, QString> runProbe(const QString& command, const QString& workingDirectory)
    {
        QProcess shell;
        shell.setWorkingDirectory(workingDirectory);
        shell.start("/bin/sh", {"-c", "exec \"$0\"", command});
        EXPECT_TRUE(shell.waitForFinished());
        EXPECT_EQ(0, shell.exitCode()) << shell.readAllStandardError().toStdString();
        QMap<QString, QString> printed;
        const QStringList lines = QString::fromLocal8Bit(shell.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        for (const QString& line : lines)
            printed.insert(line.section('=', 0, 0), line.section('=', 1));
        return printed;
    }

    QString makeExecutable(const QString& relative)
    {
        const QString file = writeFile(relative, "#!/bin/sh\n");
        EXPECT_EQ(0, ::chmod(QFile::encodeName(file).constData(), 0755));
        return file;
    }
};

TEST_F(AppPathTest, TheProbeFindsTheDirectoryOfItsRealExecutable)
{
    const QString real = QFileInfo(kProbe).canonicalPath();
    ASSERT_FALSE(real.isEmpty());
    QDir().mkpath(path("links"));
    ASSERT_EQ(0, ::symlink(QFile::encodeName(kProbe).constData(), QFile::encodeName(path("links/probe")).constData()));
    QDir().mkpath(path("elsewhere/deeper"));

    struct {
        const char* how;
        QString command;
        QString workingDirectory;
    } const cases[] = {
        {"absolute path", kProbe, tempPath()},
        {"through a link", path("links/probe"), tempPath()},
        {"relative link", "links/probe", tempPath()},
        {"relative path from another directory", QDir(path("elsewhere/deeper")).relativeFilePath(kProbe),
         path("elsewhere/deeper")},
    };
    for (const auto& c : cases) {
        const QMap<QString, QString> printed = runProbe(c.command, c.workingDirectory);
        EXPECT_EQ(real, printed.value("first")) << c.how;
        EXPECT_EQ(real, printed.value("second")) << c.how << ": the same answer from another directory";
        EXPECT_EQ(real, printed.value("recorded")) << c.how;
    }
}

TEST_F(AppPathTest, TheAnswerIsKeptForTheProcess)
{
    const QString first = qeltAppPath();
    EXPECT_EQ(QFileInfo("/proc/self/exe").canonicalFilePath().section('/', 0, -2), first);
    QDir::setCurrent(tempPath());
    EXPECT_EQ(first, qeltAppPath());
    EXPECT_EQ(first, qeltAppDirectory());
}

TEST_F(AppPathTest, WithoutItsOwnFileTheProgramIsFoundByItsName)
{
    const QString bin = QFileInfo(makeExecutable("bin/setup")).absolutePath();
    const QString work = QFileInfo(makeExecutable("work/sub/setup.de_DE")).absolutePath();
    const QString module = makeExecutable("module/setup");
    ::setenv("PATH", QFile::encodeName(path("missing") + ":" + bin).constData(), 1);
    QDir::setCurrent(path("work"));

    struct {
        const char* how;
        QString moduleFile;
        QString firstArgument;
        QString directory;
    } const cases[] = {
        {"own file first", module, path("work/sub/setup.de_DE"), path("module")},
        {"absolute argument", path("gone"), path("work/sub/setup.de_DE"), work},
        {"argument relative to the current directory", "", "sub/setup.de_DE", work},
        {"bare name in the search path", "", "setup", bin},
        {"no extension is added", "", "sub/setup", bin},
        {"nothing found", "", "nowhere", path("work")},
        {"no argument", "", "", path("work")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.directory, qeltLocateAppDirectory(c.moduleFile, c.firstArgument)) << c.how;
}

} // namespace
