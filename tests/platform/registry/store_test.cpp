// The registry's store file: where it lives, who may read it, and that
// processes sharing it neither lose writes nor break it when killed.
#include "qelttestenvironment.h"
#include "winreg.h"
#include "winstring.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QThread>

#include <sqlite3.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

HKEY createKey(HKEY root, LPCWSTR path)
{
    HKEY key = nullptr;
    EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExW(root, path, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                             KEY_ALL_ACCESS, nullptr, &key, nullptr));
    return key;
}

LONG setDword(HKEY key, LPCWSTR name, DWORD value)
{
    return RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

LONG queryDword(HKEY key, LPCWSTR name, DWORD& value)
{
    DWORD size = sizeof value;
    return RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<LPBYTE>(&value), &size);
}

int fileMode(const QString& path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return -1;
    return int(info.st_mode & 0777);
}

QString integrityCheck(const QString& path)
{
    sqlite3* db = nullptr;
    QString answer = "cannot open";
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            answer = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return answer;
}

class RegistryStore : public IsolatedTest {
protected:
    // Runs the current test again in a child process that shares this test's
    // directory and store; role says which part the child plays.
    std::unique_ptr<QProcess> startChild(const QString& role) const
    {
        auto child = std::make_unique<QProcess>();
        child->setProcessEnvironment(qelttest::childRunEnvironment(tempPath(), {"QELT_TEST_ROLE=" + role}));
        child->setProcessChannelMode(QProcess::ForwardedChannels);
        child->start(QFileInfo("/proc/self/exe").symLinkTarget(), {qelttest::currentTestFilter()});
        EXPECT_TRUE(child->waitForStarted());
        return child;
    }

    // Starts a child for each role, lets them all go at once and expects
    // each to end cleanly.
    void runChildrenAtOnce(const QStringList& roles) const
    {
        std::vector<std::unique_ptr<QProcess>> children;
        for (const QString& role : roles)
            children.push_back(startChild(role));
        writeFile("go", "");
        for (auto& child : children)
            expectCleanExit(*child);
    }

    // In a child of runChildrenAtOnce: its role, once the parent lets it go.
    QString roleOnceGone() const
    {
        waitUntil([&] { return QFile::exists(path("go")); });
        return qEnvironmentVariable("QELT_TEST_ROLE");
    }

    static void expectCleanExit(QProcess& child)
    {
        ASSERT_TRUE(child.waitForFinished(240000));
        EXPECT_EQ(QProcess::NormalExit, child.exitStatus());
        EXPECT_EQ(0, child.exitCode());
    }

    // Waits (polling) until ready() holds; gives up after a generous bound so
    // that a broken child cannot hang the test.
    template <typename Condition>
    static bool waitUntil(Condition ready)
    {
        for (int round = 0; round < 24000; ++round) {
            if (ready())
                return true;
            QThread::msleep(5);
        }
        return false;
    }
};

TEST_F(RegistryStore, FileIsCreatedForTheUserOnly)
{
    const QString store = qEnvironmentVariable("QELT_REGISTRY");
    ASSERT_FALSE(QFile::exists(store));
    HKEY key = createKey(HKEY_CURRENT_USER, u"Software\\Qelt");
    EXPECT_EQ(ERROR_SUCCESS, setDword(key, u"x", 1));
    EXPECT_EQ(0600, fileMode(store));
    for (const char* suffix : {"-wal", "-shm"}) {
        if (QFile::exists(store + suffix)) {
            EXPECT_EQ(0600, fileMode(store + suffix)) << suffix;
        }
    }
    const QFileInfo file(store);
    EXPECT_EQ(QStringList(), file.dir().entryList({file.fileName() + ".*"}, QDir::AllEntries | QDir::Hidden))
        << "nothing of the store's making is left beside it";
    RegCloseKey(key);
}

TEST_F(RegistryStore, DefaultLocationIsTheUsersDataDirectory)
{
    ::unsetenv("QELT_REGISTRY");
    const QString home = qEnvironmentVariable("HOME");
    const struct {
        const char* dataHome;  // nothing: unset
        QString expected;
    } cases[] = {
        {"data", path("data/qelt/registry.sqlite")},
        {nullptr, home + "/.local/share/qelt/registry.sqlite"},
        {"relative/ignored", home + "/.local/share/qelt/registry.sqlite"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.expected.toStdString());
        if (!each.dataHome)
            ::unsetenv("XDG_DATA_HOME");
        else if (QString(each.dataHome).startsWith("relative"))
            ::setenv("XDG_DATA_HOME", each.dataHome, 1);
        else
            ::setenv("XDG_DATA_HOME", QFile::encodeName(path(each.dataHome)).constData(), 1);
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(each.expected + suffix);
        HKEY key = createKey(HKEY_CURRENT_USER, u"Software\\Qelt");
        EXPECT_TRUE(QFile::exists(each.expected));
        EXPECT_EQ(0600, fileMode(each.expected));
        EXPECT_EQ(0700, fileMode(QFileInfo(each.expected).absolutePath()));
        RegCloseKey(key);
    }
}

TEST_F(RegistryStore, EveryCallFollowsTheConfiguredPath)
{
    const QString first = path("first.sqlite");
    const QString second = path("second.sqlite");
    ::setenv("QELT_REGISTRY", QFile::encodeName(first).constData(), 1);
    HKEY inFirst = createKey(HKEY_CURRENT_USER, u"Software\\Qelt");
    ASSERT_EQ(ERROR_SUCCESS, setDword(inFirst, u"where", 1));

    ::setenv("QELT_REGISTRY", QFile::encodeName(second).constData(), 1);
    HKEY opened = nullptr;
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Qelt", 0, KEY_READ, &opened));
    DWORD value = 0;
    EXPECT_EQ(ERROR_INVALID_HANDLE, queryDword(inFirst, u"where", value)) << "a handle belongs to its store";
    EXPECT_TRUE(QFile::exists(second));

    ::setenv("QELT_REGISTRY", QFile::encodeName(first).constData(), 1);
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Qelt", 0, KEY_READ, &opened));
    EXPECT_EQ(ERROR_SUCCESS, queryDword(opened, u"where", value));
    EXPECT_EQ(1u, value);
    RegCloseKey(opened);

    // A store file removed under a running process is started afresh, not read from a stale connection.
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(first + suffix);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Qelt", 0, KEY_READ, &opened));
    EXPECT_TRUE(QFile::exists(first));
}

TEST_F(RegistryStore, UnreadableStoreAnswersAnError)
{
    writeFile("registry.sqlite", QByteArray(4096, 'x'));
    HKEY key = nullptr;
    EXPECT_EQ(ERROR_REGISTRY_IO_FAILED, RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Qelt", 0, nullptr, 0,
                                                        KEY_ALL_ACCESS, nullptr, &key, nullptr));
    EXPECT_EQ(nullptr, key);

    // Nothing of the failed connection is kept: a sound store in its place is used.
    QFile::remove(path("registry.sqlite"));
    EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Qelt", 0, nullptr, 0, KEY_ALL_ACCESS,
                                             nullptr, &key, nullptr));
    EXPECT_EQ(ERROR_SUCCESS, setDword(key, u"x", 1));
    RegCloseKey(key);
}

TEST_F(RegistryStore, ExistingKeysOpenWhileAnotherConnectionHoldsTheWriteLock)
{
    HKEY created = createKey(HKEY_CURRENT_USER, u"Software\\Held\\Inner");
    ASSERT_EQ(ERROR_SUCCESS, setDword(created, u"value", 7));
    RegCloseKey(created);

    sqlite3* writer = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(QFile::encodeName(qEnvironmentVariable("QELT_REGISTRY")).constData(),
                                         &writer, SQLITE_OPEN_READWRITE, nullptr));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));

    // Opening a key that is there is a read, with create as with open.
    HKEY key = nullptr;
    DWORD disposition = 0;
    EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Held\\Inner", 0, nullptr,
                                             REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition));
    EXPECT_EQ(DWORD(REG_OPENED_EXISTING_KEY), disposition);
    DWORD value = 0;
    EXPECT_EQ(ERROR_SUCCESS, queryDword(key, u"value", value));
    EXPECT_EQ(7u, value);
    RegCloseKey(key);

    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    // The lock gone, a missing key is created under it as ever.
    EXPECT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Held\\Inner\\New", 0, nullptr,
                                             REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key, &disposition));
    EXPECT_EQ(DWORD(REG_CREATED_NEW_KEY), disposition);
    RegCloseKey(key);
}

TEST_F(RegistryStore, HandleNumbersAreNeverReused)
{
    createKey(HKEY_CURRENT_USER, u"Software\\Qelt");
    std::set<HKEY> seen;
    for (int round = 0; round < 5; ++round) {
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Qelt", 0, KEY_READ, &key));
        EXPECT_TRUE(seen.insert(key).second);
        EXPECT_EQ(ERROR_SUCCESS, RegCloseKey(key));
        EXPECT_EQ(ERROR_INVALID_HANDLE, RegCloseKey(key));
    }
}

TEST_F(RegistryStore, TwoProcessesWritingAtOnceLoseNothing)
{
    constexpr DWORD kWrites = 300;
    const QStringList roles = {"A", "B"};
    if (qelttest::isChildRun()) {
        const QString role = roleOnceGone();
        HKEY key = createKey(HKEY_CURRENT_USER, u"Software\\Race");
        for (DWORD i = 0; i < kWrites; ++i) {
            ASSERT_EQ(ERROR_SUCCESS, setDword(key, qeltwin::wide(role + QString::number(i)), i));
            if (i % 10 == 0) {
                const QString deeper = role + QString::number(i) + "\\deeper";
                ASSERT_EQ(ERROR_SUCCESS, RegCloseKey(createKey(key, qeltwin::wide(deeper))));
            }
        }
        RegCloseKey(key);
        return;
    }

    runChildrenAtOnce(roles);

    HKEY key = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Race", 0, KEY_READ, &key));
    DWORD values = 0, subKeys = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, &values,
                                              nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(2 * kWrites, values);
    EXPECT_EQ(2 * kWrites / 10, subKeys);
    for (const QString& role : roles)
        for (DWORD i = 0; i < kWrites; ++i) {
            DWORD value = kWrites;
            EXPECT_EQ(ERROR_SUCCESS, queryDword(key, qeltwin::wide(role + QString::number(i)), value));
            EXPECT_EQ(i, value);
        }
    RegCloseKey(key);
}

TEST_F(RegistryStore, ProcessesCreatingTheSameKeysAtOnceCreateEachOnce)
{
    constexpr int kKeys = 60;
    const QStringList roles = {"A", "B", "C"};
    if (qelttest::isChildRun()) {
        const QString role = roleOnceGone();
        QStringList created;
        for (int i = 0; i < kKeys; ++i) {
            HKEY key = nullptr;
            DWORD disposition = 0;
            const QString name = QString("Software\\Crowd\\k%1\\leaf").arg(i);
            ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, qeltwin::wide(name), 0, nullptr,
                                                     REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                                                     &disposition));
            if (disposition == REG_CREATED_NEW_KEY)
                created << QString::number(i);
            RegCloseKey(key);
        }
        writeFile("created-" + role, created.join(' ').toUtf8());
        return;
    }

    runChildrenAtOnce(roles);

    std::vector<int> creators(kKeys, 0);
    for (const QString& role : roles) {
        QFile record(path("created-" + role));
        ASSERT_TRUE(record.open(QIODevice::ReadOnly)) << role.toStdString();
        for (const QByteArray& index : record.readAll().split(' '))
            if (!index.isEmpty())
                ++creators.at(size_t(index.toInt()));
    }
    HKEY crowd = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Crowd", 0, KEY_READ, &crowd));
    DWORD subKeys = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegQueryInfoKeyW(crowd, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr,
                                              nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(DWORD(kKeys), subKeys);
    RegCloseKey(crowd);
    for (int i = 0; i < kKeys; ++i)
        EXPECT_EQ(1, creators[size_t(i)]) << "key k" << i << " is reported created by exactly one process";
}

TEST_F(RegistryStore, ProcessKilledWhileWritingLeavesAConsistentStore)
{
    // Values of one repeated byte, rewritten in a ring so that the store stays small.
    constexpr int kBlock = 32 * 1024;
    constexpr DWORD kRing = 64;
    if (qelttest::isChildRun()) {
        HKEY key = createKey(HKEY_CURRENT_USER, u"Software\\Killed");
        DWORD progress = 0;
        queryDword(key, u"progress", progress);
        QByteArray block(kBlock, 0);
        // Ends when the test that started it is gone, so that it never outlives it.
        const pid_t parent = ::getppid();
        for (DWORD i = progress + 1; ::getppid() == parent; ++i) {
            block.fill(char(i % 251));
            const QString name = QString("v%1").arg(i % kRing);
            ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key, qeltwin::wide(name), 0, REG_BINARY,
                                                    reinterpret_cast<const BYTE*>(block.constData()), kBlock));
            ASSERT_EQ(ERROR_SUCCESS, RegCloseKey(createKey(key, qeltwin::wide(QString("k%1\\a\\b").arg(i % kRing)))));
            ASSERT_EQ(ERROR_SUCCESS, setDword(key, u"progress", i));
        }
        return;
    }

    const QString store = qEnvironmentVariable("QELT_REGISTRY");
    DWORD reached = 0;
    auto progress = [&] {
        HKEY key = nullptr;
        DWORD value = 0;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Killed", 0, KEY_READ, &key) == ERROR_SUCCESS) {
            queryDword(key, u"progress", value);
            RegCloseKey(key);
        }
        return value;
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::unique_ptr<QProcess> child = startChild("writer");
        const DWORD before = reached;
        ASSERT_TRUE(waitUntil([&] { return progress() >= before + 40; }));
        ::kill(pid_t(child->processId()), SIGKILL);
        ASSERT_TRUE(child->waitForFinished(60000));
        EXPECT_EQ(QProcess::CrashExit, child->exitStatus());

        EXPECT_EQ("ok", integrityCheck(store));
        HKEY key = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, u"Software\\Killed", 0, KEY_READ, &key));
        reached = progress();
        for (DWORD index = 0;; ++index) {
            char16_t name[32];
            DWORD length = 32;
            DWORD type = 0;
            QByteArray data(kBlock + 1, 0);
            DWORD size = DWORD(data.size());
            const LONG code = RegEnumValueW(key, index, name, &length, nullptr, &type,
                                            reinterpret_cast<LPBYTE>(data.data()), &size);
            if (code == ERROR_NO_MORE_ITEMS)
                break;
            ASSERT_EQ(ERROR_SUCCESS, code);
            if (type != REG_BINARY)
                continue;
            ASSERT_EQ(DWORD(kBlock), size) << "value " << QString(reinterpret_cast<QChar*>(name), length).toStdString();
            data.truncate(kBlock);
            EXPECT_EQ(QByteArray(kBlock, data.at(0)), data) << "a value is written whole or not at all";
        }
        RegCloseKey(key);
    }
}

} // namespace
