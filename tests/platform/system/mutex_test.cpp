#include "handles.h"
#include "lasterror.h"
#include "mutex.h"
#include "qelttestenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdio>
#include <unistd.h>

namespace {

LPCWSTR wide(const QString& text)
{
    return reinterpret_cast<LPCWSTR>(text.utf16());
}

// What CreateMutexW leaves behind: whether it answered a handle, and its last error.
struct SCreation {
    HANDLE handle;
    DWORD error;
};

SCreation create(const QString& name)
{
    SetLastError(12345);
    HANDLE handle = CreateMutexW(nullptr, TRUE, wide(name));
    return {handle, GetLastError()};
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

TEST_F(MutexTest, WithoutARuntimeDirectoryTheTemporaryDirectoryHoldsTheLock)
{
    ::unsetenv("XDG_RUNTIME_DIR");
    const SCreation creation = create("brisca");
    ASSERT_NE(nullptr, creation.handle);
    EXPECT_EQ(1, QDir(qEnvironmentVariable("TMP")).entryList({"qelt-mutex-*"}, QDir::Files).size());
    CloseHandle(creation.handle);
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
    if (qelttest::isChildRun()) {
        const SCreation held = create("brisca");
        std::printf("%s\n", held.error == ERROR_SUCCESS ? "held" : "not held");
        std::fflush(stdout);
        ::pause();
        return;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    QProcess holder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QELT_TEST_CHILD", "1");
    environment.insert("QELT_TEST_SHARED_ROOT", tempPath());
    holder.setProcessEnvironment(environment);
    holder.start(QFileInfo("/proc/self/exe").symLinkTarget(),
                 {QString("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
    ASSERT_TRUE(holder.waitForStarted());
    QByteArray said;
    while (!said.contains("held\n") && holder.waitForReadyRead(60000))
        said += holder.readAllStandardOutput();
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
