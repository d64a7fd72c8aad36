#pragma once

#include "winreg.h"

#include <QString>

#include <cstdint>

// One registry key: a root (a predefined key or the handle of an open parent
// key), a path below it with backslashes between levels, and the access mask
// it is opened with. Every operation answers the Windows error code of the
// call it makes (0 is success), unless its comment says otherwise. An object
// owns only the handles it opened itself; copies name the same key without them.
//
// A root that is not a predefined key is the handle of another key; the
// object keeps a handle of its own to that key, so it goes on working, as a
// Windows handle opened relative to another does, after the other key's
// object is reused or destroyed.
class TRegKey {
public:
    // Names path below root; nothing is opened yet. The access mask is the
    // rights the key is opened with: KEY_ALL_ACCESS (with KEY_WOW64_64KEY for
    // the 64-bit view) for keys that are written, KEY_READ for lookups that
    // only read, so that they work where the hive refuses writes.
    explicit TRegKey(HKEY root = nullptr, const QString& path = QString(), REGSAM access = KEY_ALL_ACCESS);
    // Copies name the same key with the same access mask; the copy is not open.
    TRegKey(const TRegKey& other);
    TRegKey& operator=(const TRegKey& other);
    // A move hands the open handle over; other is left closed.
    TRegKey(TRegKey&& other) noexcept;
    TRegKey& operator=(TRegKey&& other) noexcept;
    // Closes the key when it is open.
    virtual ~TRegKey();

    // Closes the key and names the root itself (empty path); the counts are queried again on the next open.
    void reset(HKEY root);
    // Closes the key and names the key other names, with other's access mask.
    void assign(const TRegKey& other);
    // Closes the key and names path below the same root.
    void setPath(const QString& path);
    QString path() const { return fPath; }
    // A predefined root as given; for any other root the object's own handle of that key.
    HKEY root() const { return fRoot; }
    REGSAM access() const { return fAccess; }

    // Opens the key with the access mask; 0 at once when it is open, unless
    // reopen asks to close and open it again. The first open queries the counts.
    LONG open(bool reopen = false);
    // Opens the key for writing, creating every missing level; 0 at once when it is open.
    LONG create();
    // Closes the key; 0 when it is not open.
    LONG close();
    // Opens the key when needed and answers its handle, 0 when it cannot be opened.
    HKEY handle();
    // Takes over key, an open handle of path below root, and queries its
    // counts; the access mask stays. A handle held before is closed, unless
    // it is root itself, which the object then keeps as its root.
    void attach(HKEY root, HKEY key, const QString& path);

    // Reads the value name as text through a buffer of size characters; value
    // ends at the first NUL. value is left alone on failure (234 when the data is longer).
    LONG readString(const QString& name, QString& value, int size = 1024);
    // Reads 4 bytes of the value name into *value.
    LONG readDword(const QString& name, DWORD* value);
    // Reads the value name into a buffer of size bytes.
    LONG readBinary(const QString& name, void* buffer, DWORD size);
    // Writes value as REG_SZ, terminating NUL included.
    LONG writeString(const QString& name, const QString& value);
    LONG writeDword(const QString& name, DWORD value);
    LONG writeBinary(const QString& name, const void* data, DWORD size);
    LONG deleteValue(const QString& name);
    // Deletes every value of the open key, those written since it was opened
    // included; answers 0 when none is left, else the first failure.
    LONG deleteAllValues();
    // The name and type of the index-th value, through a name buffer of size characters.
    LONG enumValue(int index, QString& name, DWORD* type, int size = 1024);
    // The name of the index-th subkey, through a name buffer of size characters.
    LONG enumKey(int index, QString& name, int size = 1024);
    // The counts as queried when the key was first opened, created or attached; -1 before.
    int valueCount() const { return fValueCount; }
    int subKeyCount() const { return fSubKeyCount; }

    // Opens the subkey name with this key's access mask into out, which
    // takes that mask.
    LONG openSubKey(const QString& name, TRegKey& out);
    // Creates or opens the subkey name for writing into out, which takes
    // KEY_ALL_ACCESS in this key's registry view.
    LONG createSubKey(const QString& name, TRegKey& out);
    // Creates every level of the backslash-separated path below this key.
    // Afterwards out is closed and names the deepest level below its own
    // handle of the level above it; out.open() opens it for writing.
    LONG createPath(const QString& path, TRegKey& out);
    // Deletes the key with all its subkeys, depth first, and answers the
    // result of deleting the key itself. A predefined root named by an empty
    // path is refused with 5 and nothing is deleted.
    LONG deleteTree();
    // Deletes the existing subkey path with all its subkeys; true when it is gone.
    // An empty path and a missing key answer false.
    bool deleteSubTree(const QString& path);

private:
    void adopt(HKEY root, HKEY key, const QString& path, REGSAM access);
    void setRoot(HKEY root);
    void releaseRoot();
    void queryCounts();
    void raiseMaxima(const QString& name, DWORD dataSize);
    void warnWhenNotOpen(int line) const;

    int32_t fValueCount = -1;
    int32_t fSubKeyCount = -1;
    DWORD fMaxValueNameLength = 0;
    DWORD fMaxValueLength = 0;
    REGSAM fAccess;
    HKEY fhKey = nullptr;
    HKEY fRoot = nullptr;
    // Whether fRoot is a handle this object opened and closes.
    bool fOwnsRoot = false;
    QString fPath;
};
