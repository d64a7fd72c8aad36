#pragma once

// The registry's store: one SQLite file shared by every process of the user.
// Keys are rows of a tree (a hive root has parent 0); key and value names
// keep their case and are compared and ordered through an upper-cased copy,
// as Windows compares them. Everything but transact() and generation() must
// be called from inside a transact() body.

#include "winreg.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <sys/types.h>

struct sqlite3;
struct sqlite3_stmt;

namespace qeltreg {

typedef int64_t KeyId;

// The fixed row ids of the hive roots.
enum Hive : KeyId {
    ClassesRoot = 1,
    CurrentUser = 2,
    LocalMachine = 3,
    Users = 4,
    CurrentConfig = 5,
};

struct Value {
    QString name;
    DWORD type = REG_NONE;
    QByteArray data;
};

// What RegQueryInfoKeyW reports; lengths of names in UTF-16 units, of data in bytes.
struct KeyStats {
    DWORD subKeys = 0;
    DWORD longestSubKeyName = 0;
    DWORD values = 0;
    DWORD longestValueName = 0;
    DWORD longestData = 0;
    uint64_t writeTime = 0;
};

class Store {
public:
    Store() = default;
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Runs body as one transaction (a writing one when write is true) on the
    // store that QELT_REGISTRY names, reopening when that file changed. A
    // writing body that answers anything but 0 is rolled back. A busy store is
    // waited for and the whole call retried; a store that cannot be used
    // answers ERROR_REGISTRY_IO_FAILED.
    LONG transact(bool write, const std::function<LONG()>& body);
    // Grows whenever a different store file is opened; handles remember it.
    uint64_t generation() const { return fGeneration; }

    // Whether the key is still there (a handle of a deleted key answers 1018).
    bool exists(KeyId key);
    // The subkey of parent called name, compared without case.
    std::optional<KeyId> child(KeyId parent, const QString& name);
    // Adds a subkey that is not there yet and answers its id; ids are never reused.
    KeyId addChild(KeyId parent, const QString& name);
    bool hasChildren(KeyId key);
    // Removes a key that has no subkeys, with its values.
    void removeKey(KeyId key);
    // The index-th subkey in case-insensitive order, with its name.
    std::optional<std::pair<KeyId, QString>> childAt(KeyId key, DWORD index);

    // The value called name, compared without case; the empty name is the default value.
    std::optional<Value> value(KeyId key, const QString& name);
    // Sets a value; an existing one keeps its name's case and its place.
    void setValue(KeyId key, const QString& name, DWORD type, const QByteArray& data);
    // False when there was no such value.
    bool removeValue(KeyId key, const QString& name);
    // The index-th value in the order the values were first written.
    std::optional<Value> valueAt(KeyId key, DWORD index);

    KeyStats stats(KeyId key);
    // The last time the key, its values or its list of subkeys changed, as a Windows file time.
    uint64_t writeTime(KeyId key);

private:
    class Statement;
    // A prepared statement is kept with the connection for as long as it is
    // open; preparing one costs more than most calls spend on their rows.
    struct Prepared {
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;
    };

    void open();
    void connect(const QString& path);
    void buildNewStore(const QString& path);
    void close();
    void run(const char* sql);
    bool hasSchema();
    void createSchema();
    void abandonTransaction();
    void touch(KeyId key);

    sqlite3* fDb = nullptr;
    bool fReady = false;
    // The identity of the file opened last.
    QString fPath;
    dev_t fDevice = 0;
    ino_t fInode = 0;
    uint64_t fGeneration = 0;
    // By the address of the statement's text, always a literal of this library.
    std::unordered_map<const char*, Prepared> fPrepared;
};

// The path of the store file: QELT_REGISTRY, else
// $XDG_DATA_HOME/qelt/registry.sqlite (XDG_DATA_HOME defaulting to ~/.local/share).
QString storePath();

} // namespace qeltreg
