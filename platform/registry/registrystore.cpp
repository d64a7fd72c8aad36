// The SQLite side of the registry. Each registry call is one transaction, so
// that several processes (setup, the launcher, child installers) can share
// the file: writers take the write lock up front (BEGIN IMMEDIATE) and wait
// for each other, and a killed process leaves the write-ahead log to be
// rolled back or replayed on the next open.
#include "registrystore.h"

#include "registryseed.h"

#include <QChar>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace qeltreg {

namespace {

// How long SQLite waits for a lock, and how often a busy call is retried as a
// whole before it gives up; together well over a minute.
constexpr int kBusyMilliseconds = 5000;
constexpr int kAttempts = 20;

constexpr int kSchemaVersion = 1;

// Thrown inside a transaction when SQLite fails; transact() turns it into a retry
// or a registry error, so it never leaves this library.
struct StoreError {
    int code;
    QString message;
};

bool isBusy(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

[[noreturn]] void fail(sqlite3* db, int code)
{
    throw StoreError{code, QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(code))};
}

void exec(sqlite3* db, const char* sql)
{
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        fail(db, rc);
}

// Names are kept as their UTF-16 units, so that every name Windows allows
// survives unchanged.
QByteArray units(const QString& name)
{
    return QByteArray(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
}

QString fromUnits(const QByteArray& bytes)
{
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
}

// The comparison key of a name: every UTF-16 unit upper-cased on its own (the
// simple mapping, so "ß" stays one letter), big-endian so that byte order is
// the order of the units.
QByteArray folded(const QString& name)
{
    QByteArray key;
    key.reserve(name.size() * 2);
    for (const QChar c : name) {
        char32_t unit = c.unicode();
        if (!c.isSurrogate()) {
            const char32_t upper = QChar::toUpper(unit);
            if (upper <= 0xFFFF)
                unit = upper;
        }
        key.append(char(unit >> 8));
        key.append(char(unit & 0xff));
    }
    return key;
}

// Now as a Windows file time: 100-nanosecond steps since 1601-01-01.
uint64_t fileTimeNow()
{
    const auto sinceUnixEpoch = std::chrono::system_clock::now().time_since_epoch();
    const uint64_t steps = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceUnixEpoch).count() / 100;
    return steps + 116444736000000000ull;
}

QString homeDirectory()
{
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty())
        return home;
    const passwd* entry = ::getpwuid(::getuid());
    return entry ? QFile::decodeName(entry->pw_dir) : QString();
}

// Creates the missing folders above the store, readable by the user only.
void makeParentDirectories(const QString& path)
{
    const QString parent = QFileInfo(path).absolutePath();
    if (QFileInfo::exists(parent))
        return;
    makeParentDirectories(parent);
    ::mkdir(QFile::encodeName(parent).constData(), 0700);
}

// Creates the store file with mode 0600 before SQLite opens it (SQLite would
// take the umask's mode), and answers its identity.
void createStoreFile(const QString& path, struct stat& info)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw StoreError{SQLITE_CANTOPEN, QString::fromLocal8Bit(std::strerror(errno))};
    const int rc = ::fstat(fd, &info);
    ::close(fd);
    if (rc != 0)
        throw StoreError{SQLITE_CANTOPEN, QString::fromLocal8Bit(std::strerror(errno))};
}

bool syncFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fdatasync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

// One statement of the connection's cache, reset when it goes out of scope
// so that it holds no lock between calls; every failure throws StoreError.
// A statement already in use further up the stack is prepared afresh.
class Store::Statement {
public:
    Statement(Store& store, const char* sql)
        : fDb(store.fDb)
    {
        Prepared& cached = store.fPrepared[sql];
        if (!cached.statement)
            cached.statement = prepare(sql);
        if (!cached.inUse) {
            cached.inUse = true;
            fCached = &cached;
            fStatement = cached.statement;
        } else {
            fStatement = prepare(sql);
        }
    }
    ~Statement()
    {
        if (!fCached) {
            sqlite3_finalize(fStatement);
            return;
        }
        sqlite3_reset(fStatement);
        sqlite3_clear_bindings(fStatement);
        fCached->inUse = false;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, int64_t number)
    {
        check(sqlite3_bind_int64(fStatement, index, number));
        return *this;
    }
    Statement& bind(int index, const QByteArray& blob)
    {
        // An empty blob, never NULL.
        if (blob.isEmpty())
            check(sqlite3_bind_zeroblob(fStatement, index, 0));
        else
            check(sqlite3_bind_blob(fStatement, index, blob.constData(), blob.size(), SQLITE_TRANSIENT));
        return *this;
    }
    // True when a row is there to read.
    bool step()
    {
        const int rc = sqlite3_step(fStatement);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            fail(fDb, rc);
        return false;
    }
    void run()
    {
        while (step()) {
        }
    }
    int64_t integer(int column) { return sqlite3_column_int64(fStatement, column); }
    QByteArray blob(int column)
    {
        const void* data = sqlite3_column_blob(fStatement, column);
        const int size = sqlite3_column_bytes(fStatement, column);
        return data ? QByteArray(static_cast<const char*>(data), size) : QByteArray();
    }

private:
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        const int rc = sqlite3_prepare_v3(fDb, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        if (rc != SQLITE_OK)
            fail(fDb, rc);
        return statement;
    }
    void check(int rc)
    {
        if (rc != SQLITE_OK)
            fail(fDb, rc);
    }

    sqlite3* fDb;
    Prepared* fCached = nullptr;
    sqlite3_stmt* fStatement = nullptr;
};

QString storePath()
{
    const QString configured = qEnvironmentVariable("QELT_REGISTRY");
    if (!configured.isEmpty())
        return configured;
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty() || QDir::isRelativePath(data))
        data = homeDirectory() + "/.local/share";
    return data + "/qelt/registry.sqlite";
}

Store::~Store()
{
    close();
}

LONG Store::transact(bool write, const std::function<LONG()>& body)
{
    for (int attempt = 1;; ++attempt) {
        try {
            open();
            run(write ? "BEGIN IMMEDIATE" : "BEGIN");
            const LONG result = body();
            run(write && result != ERROR_SUCCESS ? "ROLLBACK" : "COMMIT");
            return result;
        } catch (const StoreError& error) {
            abandonTransaction();
            if (isBusy(error.code) && attempt < kAttempts) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10 * attempt));
                continue;
            }
            qWarning().noquote() << QString("registry store %1: %2").arg(storePath(), error.message);
            return ERROR_REGISTRY_IO_FAILED;
        }
    }
}

void Store::open()
{
    const QString path = storePath();
    struct stat info;
    const bool present = ::stat(QFile::encodeName(path).constData(), &info) == 0;
    if (fReady && path == fPath && present && info.st_dev == fDevice && info.st_ino == fInode)
        return;
    close();

    makeParentDirectories(path);
    if (!present)
        buildNewStore(path);
    createStoreFile(path, info);
    connect(path);
    // NORMAL first: where the file is new after all (its folder takes no
    // links), the switch to the write-ahead log syncs its journal once, not
    // twice; the switch is still rolled back whole.
    exec(fDb, "PRAGMA synchronous=NORMAL");
    exec(fDb, "PRAGMA journal_mode=WAL");
    createSchema();

    if (path != fPath || info.st_dev != fDevice || info.st_ino != fInode)
        ++fGeneration;
    fPath = path;
    fDevice = info.st_dev;
    fInode = info.st_ino;
    fReady = true;
}

void Store::connect(const QString& path)
{
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &fDb,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
        fail(fDb, rc);
    sqlite3_extended_result_codes(fDb, 1);
    sqlite3_busy_timeout(fDb, kBusyMilliseconds);
}

// A new store is made under a name of its own and linked into place whole,
// so that no process meets it half made and nothing of it needs rolling
// back: it is written without a journal or a sync, then synced once. Made in
// place, its switch to the write-ahead log and its first tables would sync
// the file, a journal, the log and their folder five times. The folder's
// new entry becomes durable with the log's first sync, which syncs the
// folder too; until then the store holds nothing a power cut could lose.
// Where another process linked its store first, that one is used.
void Store::buildNewStore(const QString& path)
{
    QByteArray draft = QFile::encodeName(path) + ".new-XXXXXX";
    const int created = ::mkostemp(draft.data(), O_CLOEXEC);
    if (created < 0)
        return;
    ::close(created);
    bool built = false;
    try {
        connect(QFile::decodeName(draft));
        exec(fDb, "PRAGMA journal_mode=OFF");
        exec(fDb, "PRAGMA synchronous=OFF");
        createSchema();
        exec(fDb, "PRAGMA journal_mode=WAL");
        built = true;
    } catch (const StoreError&) {
    }
    close();
    if (built)
        built = syncFile(draft) && ::link(draft.constData(), QFile::encodeName(path).constData()) == 0;
    ::unlink(draft.constData());
}

void Store::run(const char* sql)
{
    Statement(*this, sql).run();
}

void Store::close()
{
    for (auto& entry : fPrepared)
        sqlite3_finalize(entry.second.statement);
    fPrepared.clear();
    if (fDb)
        sqlite3_close_v2(fDb);
    fDb = nullptr;
    fReady = false;
}

void Store::abandonTransaction()
{
    if (!fDb)
        return;
    if (!sqlite3_get_autocommit(fDb))
        sqlite3_exec(fDb, "ROLLBACK", nullptr, nullptr, nullptr);
    // A connection whose set-up failed half-way is opened again from the start.
    if (!fReady)
        close();
}

bool Store::hasSchema()
{
    Statement version(*this, "PRAGMA user_version");
    return version.step() && version.integer(0) >= kSchemaVersion;
}

void Store::createSchema()
{
    // A store in use is only read here, so that opening it never waits for a writer.
    run("BEGIN");
    const bool ready = hasSchema();
    run("COMMIT");
    if (ready)
        return;
    run("BEGIN IMMEDIATE");
    if (hasSchema()) {
        run("COMMIT");
        return;
    }
    exec(fDb,
         "CREATE TABLE IF NOT EXISTS regkeys("
         " id INTEGER PRIMARY KEY AUTOINCREMENT,"
         " parent INTEGER NOT NULL,"
         " name BLOB NOT NULL,"
         " fold BLOB NOT NULL,"
         " written INTEGER NOT NULL DEFAULT 0,"
         " UNIQUE(parent, fold));"
         "CREATE TABLE IF NOT EXISTS regvalues("
         " id INTEGER PRIMARY KEY AUTOINCREMENT,"
         " key INTEGER NOT NULL,"
         " name BLOB NOT NULL,"
         " fold BLOB NOT NULL,"
         " type INTEGER NOT NULL,"
         " data BLOB NOT NULL,"
         " UNIQUE(key, fold));");
    const struct {
        KeyId id;
        const char* name;
    } roots[] = {{ClassesRoot, "HKEY_CLASSES_ROOT"},
                 {CurrentUser, "HKEY_CURRENT_USER"},
                 {LocalMachine, "HKEY_LOCAL_MACHINE"},
                 {Users, "HKEY_USERS"},
                 {CurrentConfig, "HKEY_CURRENT_CONFIG"}};
    for (const auto& root : roots) {
        const QString name = QString::fromLatin1(root.name);
        Statement insert(*this, "INSERT OR IGNORE INTO regkeys(id, parent, name, fold) VALUES (?, 0, ?, ?)");
        insert.bind(1, root.id).bind(2, units(name)).bind(3, folded(name)).run();
    }
    // The keys every Windows installation has, so that the 32-bit view of
    // HKEY_LOCAL_MACHINE\SOFTWARE can be opened in a fresh store.
    const KeyId software = addChild(LocalMachine, "SOFTWARE");
    addChild(software, "WOW6432Node");
    addChild(CurrentUser, "Software");
    seedWindowsValues(*this);
    exec(fDb, QString("PRAGMA user_version=%1").arg(kSchemaVersion).toUtf8().constData());
    run("COMMIT");
}

bool Store::exists(KeyId key)
{
    Statement query(*this, "SELECT 1 FROM regkeys WHERE id = ?");
    return query.bind(1, key).step();
}

std::optional<KeyId> Store::child(KeyId parent, const QString& name)
{
    Statement query(*this, "SELECT id FROM regkeys WHERE parent = ? AND fold = ?");
    if (!query.bind(1, parent).bind(2, folded(name)).step())
        return std::nullopt;
    return query.integer(0);
}

KeyId Store::addChild(KeyId parent, const QString& name)
{
    Statement insert(*this, "INSERT INTO regkeys(parent, name, fold, written) VALUES (?, ?, ?, ?)");
    insert.bind(1, parent).bind(2, units(name)).bind(3, folded(name)).bind(4, int64_t(fileTimeNow())).run();
    touch(parent);
    return sqlite3_last_insert_rowid(fDb);
}

bool Store::hasChildren(KeyId key)
{
    Statement query(*this, "SELECT 1 FROM regkeys WHERE parent = ? LIMIT 1");
    return query.bind(1, key).step();
}

void Store::removeKey(KeyId key)
{
    Statement parent(*this, "SELECT parent FROM regkeys WHERE id = ?");
    const KeyId parentId = parent.bind(1, key).step() ? parent.integer(0) : 0;
    Statement values(*this, "DELETE FROM regvalues WHERE key = ?");
    values.bind(1, key).run();
    Statement keys(*this, "DELETE FROM regkeys WHERE id = ?");
    keys.bind(1, key).run();
    touch(parentId);
}

std::optional<std::pair<KeyId, QString>> Store::childAt(KeyId key, DWORD index)
{
    Statement query(*this, "SELECT id, name FROM regkeys WHERE parent = ? ORDER BY fold LIMIT 1 OFFSET ?");
    if (!query.bind(1, key).bind(2, int64_t(index)).step())
        return std::nullopt;
    return std::make_pair(KeyId(query.integer(0)), fromUnits(query.blob(1)));
}

std::optional<Value> Store::value(KeyId key, const QString& name)
{
    Statement query(*this, "SELECT name, type, data FROM regvalues WHERE key = ? AND fold = ?");
    if (!query.bind(1, key).bind(2, folded(name)).step())
        return std::nullopt;
    return Value{fromUnits(query.blob(0)), DWORD(query.integer(1)), query.blob(2)};
}

void Store::setValue(KeyId key, const QString& name, DWORD type, const QByteArray& data)
{
    Statement update(*this, "UPDATE regvalues SET type = ?, data = ? WHERE key = ? AND fold = ?");
    update.bind(1, int64_t(type)).bind(2, data).bind(3, key).bind(4, folded(name)).run();
    if (sqlite3_changes(fDb) == 0) {
        Statement insert(*this, "INSERT INTO regvalues(key, name, fold, type, data) VALUES (?, ?, ?, ?, ?)");
        insert.bind(1, key).bind(2, units(name)).bind(3, folded(name)).bind(4, int64_t(type)).bind(5, data).run();
    }
    touch(key);
}

bool Store::removeValue(KeyId key, const QString& name)
{
    Statement remove(*this, "DELETE FROM regvalues WHERE key = ? AND fold = ?");
    remove.bind(1, key).bind(2, folded(name)).run();
    if (sqlite3_changes(fDb) == 0)
        return false;
    touch(key);
    return true;
}

std::optional<Value> Store::valueAt(KeyId key, DWORD index)
{
    Statement query(*this, "SELECT name, type, data FROM regvalues WHERE key = ? ORDER BY id LIMIT 1 OFFSET ?");
    if (!query.bind(1, key).bind(2, int64_t(index)).step())
        return std::nullopt;
    return Value{fromUnits(query.blob(0)), DWORD(query.integer(1)), query.blob(2)};
}

KeyStats Store::stats(KeyId key)
{
    KeyStats stats;
    Statement keys(*this, "SELECT count(*), coalesce(max(length(name)), 0) FROM regkeys WHERE parent = ?");
    if (keys.bind(1, key).step()) {
        stats.subKeys = DWORD(keys.integer(0));
        stats.longestSubKeyName = DWORD(keys.integer(1) / 2);
    }
    Statement values(*this, "SELECT count(*), coalesce(max(length(name)), 0), coalesce(max(length(data)), 0)"
                          " FROM regvalues WHERE key = ?");
    if (values.bind(1, key).step()) {
        stats.values = DWORD(values.integer(0));
        stats.longestValueName = DWORD(values.integer(1) / 2);
        stats.longestData = DWORD(values.integer(2));
    }
    stats.writeTime = writeTime(key);
    return stats;
}

uint64_t Store::writeTime(KeyId key)
{
    Statement written(*this, "SELECT written FROM regkeys WHERE id = ?");
    return written.bind(1, key).step() ? uint64_t(written.integer(0)) : 0;
}

void Store::touch(KeyId key)
{
    Statement update(*this, "UPDATE regkeys SET written = ? WHERE id = ?");
    update.bind(1, int64_t(fileTimeNow())).bind(2, key).run();
}

} // namespace qeltreg
