#include "handles.h"
#include "lasterror.h"
#include "mutex.h"
#include "qelttestenvironment.h"
#include "winstring.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What CreateMutexW leaves behind: whether it answered a handle, and its last error.
struct SCreation {
    HANDLE handle;
    DWORD error;
};

SCreation create(const QString& name)
{
    SetLastError(12345);
    HANDLE handle = CreateMutexW(nullptr, TRUE, qeltwin::wide(name));
    return {handle, GetLastError()};
}

// In a child run: creates the mutex, says whether it holds it, and keeps it
// until the parent kills the child.
void holdUntilKilled()
{
    const SCreation held = create("brisca");
    std::printf("%s\n", held.error == ERROR_SUCCESS ? "held" : "not held");
    std::fflush(stdout);
    ::pause();
}

// What a holding child said once it says whether it holds the mutex (or ends).
QByteArray waitUntilHeld(QProcess& child)
{
    QByteArray said;
    while (!said.contains("held\n") && child.waitForReadyRead(60000))
        said += child.readAllStandardOutput();
    return said;
}

class MutexTest : public IsolatedTest {
protected:
    // The lock files of the runtime directory.
    QStringList lockFiles() const
    {
        return QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).entryList({"qelt-mutex-*"}, QDir::Files | QDir::System);
    }
};

TEST_F(MutexTest, ASecondCreationFindsTheMutexUntilTheCreatorClosesIt)
{
    const SCreation first = create("c:discbrisca.exe");
    ASSERT_NE(nullptr, first.handle);
    EXPECT_EQ(DWORD(ERROR_SUCCESS), first.error);

    const SCreation second = create("c:discbrisca.exe");
    ASSERT_NE(nullptr, second.handle);
    EXPECT_EQ(DWORD(ERROR_ALREADY_EXISTS), second.error);
    const SCreation other = create("c:otherbrisca.exe");
    EXPECT_EQ(DWORD(ERROR_SUCCESS), other.error);

    EXPECT_TRUE(CloseHandle(second.handle));
    EXPECT_TRUE(CloseHandle(first.handle));
    EXPECT_FALSE(CloseHandle(first.handle));
    EXPECT_EQ(DWORD(ERROR_INVALID_HANDLE), GetLastError());

    const SCreation again = create("c:discbrisca.exe");
    EXPECT_EQ(DWORD(ERROR_SUCCESS), again.error);
    CloseHandle(again.handle);
    CloseHandle(other.handle);
}

TEST_F(MutexTest, LockFilesArePrivateAndNamedByAHashOfTheName)
{
    const SCreation creation = create("Local\\a name with blanks and \\ / : *");
    ASSERT_NE(nullptr, creation.handle);
    const QStringList files = lockFiles();
    ASSERT_EQ(1, files.size());
    EXPECT_FALSE(files.first().contains(' '));
    const QFileInfo file(QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(files.first()));
    EXPECT_EQ(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser, file.permissions());
    CloseHandle(creation.handle);
}

// The directory of the user's own below the temporary directory.
QString ownLockDirectory()
{
    return QDir(qEnvironmentVariable("TMP")).filePath(QString("qelt-locks-%1").arg(::geteuid()));
}

TEST_F(MutexTest, WithoutARuntimeDirectoryTheLockLivesInADirectoryOfTheUsersOwn)
{
    ::unsetenv("XDG_RUNTIME_DIR");
    const SCreation creation = create("brisca");
    ASSERT_NE(nullptr, creation.handle);
    EXPECT_EQ(DWORD(ERROR_SUCCESS), creation.error);
    EXPECT_TRUE(
        QDir(qEnvironmentVariable("TMP")).entryList({"qelt-mutex-*"}, QDir::AllEntries | QDir::System).isEmpty());

    struct stat status {};
    ASSERT_EQ(0, ::lstat(QFile::encodeName(ownLockDirectory()).constData(), &status));
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(::geteuid(), status.st_uid);
    EXPECT_EQ(mode_t(0700), status.st_mode & 0777);
    EXPECT_EQ(1, QDir(ownLockDirectory()).entryList({"qelt-mutex-*"}, QDir::Files | QDir::System).size());

    // The directory is used again while it stays the user's own.
    const SCreation second = create("brisca");
    EXPECT_EQ(DWORD(ERROR_ALREADY_EXISTS), second.error);
    CloseHandle(second.handle);
    CloseHandle(creation.handle);
    const SCreation again = create("brisca");
    EXPECT_EQ(DWORD(ERROR_SUCCESS), again.error);
    CloseHandle(again.handle);
}

// What stands under the name of the user's lock directory before the first mutex.
struct SPlaceCase {
    const char* name;
    std::function<void(const QString& place, const QString& elsewhere)> prepare;
    bool rootOnly;
};

TEST_F(MutexTest, AForeignOrOpenPlaceUnderTheLockDirectorysNameIsRefused)
{
    const QList<SPlaceCase> cases = {
        {"a directory open to everyone", [](const QString& place, const QString&) {
             QDir().mkdir(place);
             ::chmod(QFile::encodeName(place).constData(), 0777);
         }, false},
        {"a directory the group may enter", [](const QString& place, const QString&) {
             QDir().mkdir(place);
             ::chmod(QFile::encodeName(place).constData(), 0710);
         }, false},
        {"a link to a private directory", [](const QString& place, const QString& elsewhere) {
             QDir().mkdir(elsewhere);
             ::chmod(QFile::encodeName(elsewhere).constData(), 0700);
             QFile::link(elsewhere, place);
         }, false},
        {"a regular file", [](const QString& place, const QString&) {
             QFile file(place);
             file.open(QIODevice::WriteOnly);
         }, false},
        {"a private directory of another user", [](const QString& place, const QString&) {
             QDir().mkdir(place);
             ::chmod(QFile::encodeName(place).constData(), 0700);
             EXPECT_EQ(0, ::chown(QFile::encodeName(place).constData(), 12345, 12345));
         }, true},
    };
    ::unsetenv("XDG_RUNTIME_DIR");
    for (const SPlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rootOnly && ::geteuid() != 0)
            continue;
        const QString temp = path(QString("tmp-%1").arg(&c - cases.data()));
        QDir().mkpath(temp);
        qputenv("TMP", QFile::encodeName(temp));
        const QString elsewhere = temp + "/elsewhere";
        c.prepare(ownLockDirectory(), elsewhere);

        const SCreation refused = create("brisca");
        EXPECT_EQ(nullptr, refused.handle);
        EXPECT_NE(DWORD(ERROR_SUCCESS), refused.error);
        EXPECT_NE(DWORD(ERROR_ALREADY_EXISTS), refused.error);
        EXPECT_TRUE(QDir(ownLockDirectory()).entryList({"qelt-mutex-*"}, QDir::Files | QDir::System).isEmpty());
        EXPECT_TRUE(QDir(elsewhere).entryList({"qelt-mutex-*"}, QDir::Files | QDir::System).isEmpty());
    }
}

// Another user holds the mutex of the same name, in a place of its own: it
// neither stands for this user's mutex nor keeps this user from creating it.
TEST_F(MutexTest, AnotherUsersMutexOfTheSameNameBlocksNothing)
{
    if (qelttest::isChildRun())
        return holdUntilKilled();
    if (::geteuid() != 0)
        GTEST_SKIP() << "a second user needs a test run as root";
    // The other user reaches the shared temporary directory through this
    // process's own folders.
    for (QDir folder(tempPath()); folder.absolutePath() != QDir::tempPath() && !folder.isRoot(); folder.cdUp())
        ::chmod(QFile::encodeName(folder.absolutePath()).constData(), 0711);
    const QString shared = path("shared");
    QDir().mkpath(shared);
    ::chmod(QFile::encodeName(shared).constData(), 01777);
    ::unsetenv("XDG_RUNTIME_DIR");
    qputenv("TMP", QFile::encodeName(shared));
    const QString self = QFileInfo("/proc/self/exe").symLinkTarget();
    const QStringList asOther{"--reuid=12345", "--regid=12345", "--clear-groups"};
    if (QProcess::execute("setpriv", asOther + QStringList{"test", "-x", self}) != 0)
        GTEST_SKIP() << "the second user cannot reach this program";
    const SCreation mine = create("brisca");
    ASSERT_NE(nullptr, mine.handle);
    ASSERT_EQ(DWORD(ERROR_SUCCESS), mine.error);

    QProcess other;
    other.setProcessEnvironment(qelttest::childRunEnvironment(tempPath()));
    other.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    other.start("setpriv", asOther + QStringList{self, qelttest::currentTestFilter()});
    ASSERT_TRUE(other.waitForStarted());
    const QByteArray said = waitUntilHeld(other);
    EXPECT_TRUE(said.contains("held\n") && !said.contains("not held")) << said.constData();

    // Still this user's own mutex, and only this user's.
    const SCreation again = create("brisca");
    EXPECT_EQ(DWORD(ERROR_ALREADY_EXISTS), again.error);
    CloseHandle(again.handle);
    CloseHandle(mine.handle);
    const SCreation afterwards = create("brisca");
    EXPECT_EQ(DWORD(ERROR_SUCCESS), afterwards.error);
    CloseHandle(afterwards.handle);
    other.kill();
    other.waitForFinished();

    struct stat status {};
    ASSERT_EQ(0, ::lstat(QFile::encodeName(shared + "/qelt-locks-12345").constData(), &status));
    EXPECT_EQ(uid_t(12345), status.st_uid);
    EXPECT_EQ(mode_t(0700), status.st_mode & 0777);
}

TEST_F(MutexTest, ALinkUnderTheLockFilesNameIsRefused)
{
    const SCreation creation = create("brisca");
    ASSERT_NE(nullptr, creation.handle);
    const QString lock = QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(lockFiles().first());
    CloseHandle(creation.handle);

    const QString target = writeFile("target", "keep");
    ASSERT_TRUE(QFile::remove(lock));
    ASSERT_TRUE(QFile::link(target, lock));
    const SCreation refused = create("brisca");
    EXPECT_EQ(nullptr, refused.handle);
    EXPECT_EQ(DWORD(ERROR_ACCESS_DENIED), refused.error);
}

TEST_F(MutexTest, UnnamedMutexesAreAlwaysNew)
{
    const SCreation first = create(QString());
    const SCreation second = create(QString());
    EXPECT_EQ(DWORD(ERROR_SUCCESS), first.error);
    EXPECT_EQ(DWORD(ERROR_SUCCESS), second.error);
    EXPECT_NE(first.handle, second.handle);
    CloseHandle(first.handle);
    CloseHandle(second.handle);
}

// The child creates the mutex, says so, and holds it until it is killed.
TEST_F(MutexTest, AKilledHolderLeavesNoMutexBehind)
{
    if (qelttest::isChildRun())
        return holdUntilKilled();
    QProcess holder;
    holder.setProcessEnvironment(qelttest::childRunEnvironment(tempPath()));
    holder.start(QFileInfo("/proc/self/exe").symLinkTarget(), {qelttest::currentTestFilter()});
    ASSERT_TRUE(holder.waitForStarted());
    const QByteArray said = waitUntilHeld(holder);
    ASSERT_TRUE(said.contains("held\n")) << said.constData();

    const SCreation whileHeld = create("brisca");
    EXPECT_EQ(DWORD(ERROR_ALREADY_EXISTS), whileHeld.error);
    CloseHandle(whileHeld.handle);

    holder.kill();
    ASSERT_TRUE(holder.waitForFinished());
    const SCreation afterwards = create("brisca");
    EXPECT_EQ(DWORD(ERROR_SUCCESS), afterwards.error);
    CloseHandle(afterwards.handle);
}

} // namespace
