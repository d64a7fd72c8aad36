#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class QObject;
class TQeltSymbolTable;

// One named value of a symbol table: a kind and a value read according to it.
// The kind numbers are fixed; other code compares against them.
struct SQeltSymbol {
    enum Type : qint32 {
        None = 0, // never stored; the kind of a missing name
        Defined = 1, // a name without value
        Bool = 2,
        Int = 3,
        Double = 4, // a heap double owned by the table
        Object = 5, // not owned
        Pointer = 6, // not owned
        String = 7, // a heap string owned by the table
        Table = 8 // a nested table holding one reference
    };
    union Value {
        void* pointer; // first, so that a zero value clears the whole word
        bool boolean;
        qint32 integer;
        double* real;
        QObject* object;
        QString* string;
        TQeltSymbolTable* table;
    };

    Type type = None;
    Value value{};
};

// Named, typed values; a dotted name ("a.b.c") reaches into nested tables.
// The table owns its strings and doubles, holds one reference on each nested
// table and never owns object or pointer targets. A plain class for the GUI
// thread: no locks, and the reference count is a plain integer.
class TQeltSymbolTable {
public:
    using Entries = QMap<QString, SQeltSymbol>;
    using const_iterator = Entries::const_iterator;

    // Empty, with a reference count of 1.
    TQeltSymbolTable();
    // A copy owns its own strings and doubles and references the same nested
    // tables; it starts with a reference count of 1.
    TQeltSymbolTable(const TQeltSymbolTable& other);
    // Replaces every value by a copy of the other's; the reference count stays.
    TQeltSymbolTable& operator=(const TQeltSymbolTable& other);
    virtual ~TQeltSymbolTable();

    // Setters replace whatever the name held before.
    void define(const QString& name);
    void setBool(const QString& name, bool value);
    void setInt(const QString& name, int value);
    void setDouble(const QString& name, double value);
    void setObject(const QString& name, QObject* object);
    void setPointer(const QString& name, void* pointer);
    void setString(const QString& name, const QString& value);
    // Converts a NUL-terminated UTF-8 text first; a null pointer stores a null string.
    void setString(const QString& name, const char* value);
    // Stores the table and takes a reference on it.
    void setTable(const QString& name, TQeltSymbolTable* table);

    // The kind of the name's symbol, SQeltSymbol::None when it is missing.
    int type(const QString& name) const;
    bool contains(const QString& name) const;
    // Conversions of any kind; a missing name answers false, 0, 0.0 or a null string.
    bool toBool(const QString& name) const;
    int toInt(const QString& name) const;
    double toDouble(const QString& name) const;
    QString toString(const QString& name) const;
    // The value only when the kind is exactly Object, Pointer or Table.
    QObject* toObject(const QString& name) const;
    void* toPointer(const QString& name) const;
    TQeltSymbolTable* toTable(const QString& name) const;

    // Stores every entry of the other table here through the setter of its
    // kind, in key order; entries the other lacks stay. Merging a table into
    // itself changes nothing.
    void merge(const TQeltSymbolTable& other);
    // Frees the symbol's value and erases it from the table the name reaches.
    void remove(const QString& name);
    // Frees every value and empties the table.
    void clear();

    void ref();
    // Drops one reference and deletes the table at 0 (only for tables made with new).
    void deref();
    int refCount() const { return fRefCount; }

    // The table's own entries in ascending key order, names not resolved.
    const_iterator begin() const { return fEntries.constBegin(); }
    const_iterator end() const { return fEntries.constEnd(); }
    int count() const { return int(fEntries.size()); }
    bool isEmpty() const { return fEntries.isEmpty(); }
    QStringList keys() const { return fEntries.keys(); }

private:
    struct SResolution;

    SResolution resolve(const QString& name) const;
    const SQeltSymbol* find(const QString& name) const;
    void store(const QString& name, const SQeltSymbol& symbol);
    void eraseEntry(const QString& key);
    static SQeltSymbol copyOf(const SQeltSymbol& symbol);
    static void release(SQeltSymbol& symbol);

    Entries fEntries;
    int fRefCount = 1;
};
