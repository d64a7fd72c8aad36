#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class TQeltFile;

// A list of file records without duplicates: a path that is already held
// (compared as the cleaned absolute path, with the case that file names have
// on this host) is refused. New records go to the back, or to the front when
// the list prepends. The list owns the records it holds.
class TQeltFileList : public QObject {
    Q_OBJECT
public:
    using const_iterator = QList<TQeltFile*>::const_iterator;

    explicit TQeltFileList(QObject* parent = nullptr);
    explicit TQeltFileList(bool prepend, QObject* parent = nullptr);
    ~TQeltFileList() override;
    TQeltFileList(const TQeltFileList&) = delete;
    TQeltFileList& operator=(const TQeltFileList&) = delete;

    // Takes the file unless its path is held already; false (and the caller
    // keeps the file) for a duplicate.
    bool insert(TQeltFile* file);
    // A new record of the path, or null when the path is held already.
    virtual TQeltFile* add(const QString& path);

    // Deletes every record.
    void clear();
    // Orders the records by compareItems(), keeping the order of equal ones.
    void sort();
    // The order of a sorted list: by type, then base name, then absolute
    // path, texts compared case-sensitively. Negative, 0 or positive.
    virtual int compareItems(const TQeltFile* a, const TQeltFile* b) const;

    bool isPrepending() const { return fPrepend; }
    int count() const { return int(fFiles.size()); }
    bool isEmpty() const { return fFiles.isEmpty(); }
    // The record at index, or null outside the list.
    TQeltFile* at(int index) const { return fFiles.value(index, nullptr); }
    TQeltFile* first() const { return at(0); }
    const QList<TQeltFile*>& files() const { return fFiles; }
    const_iterator begin() const { return fFiles.constBegin(); }
    const_iterator end() const { return fFiles.constEnd(); }

private:
    static QString keyOf(const TQeltFile* file);

    QList<TQeltFile*> fFiles;
    QMap<QString, TQeltFile*> fKeys;
    bool fPrepend = false;
};
