#pragma once

// The journal of a commit, a file in its staging folder: every rename and
// every folder made or removed is written down before it is done, so that
// whoever finds the folder of a process that died can tell from the journal
// and the files alone what was done and undo it, or finish it when the
// registry write that makes it final was made. Each record is one write():
// a killed process leaves whole records, and at most a last one cut short,
// which counts as not written.

#include <QList>
#include <QString>

namespace qeltmsi {

class CommitJournal {
public:
    struct SRecord {
        enum Kind {
            CommitPoint,   // product code, the LocalPackage it has once the commit is final
            Kept,          // target, where it was moved aside
            Placed,        // staged file, the target it is moved to
            MadeFolder,    // a folder made for a target
            RemovedFolder, // a folder removed
            FilesMoved,    // every file step is done
        } kind;
        QString first;
        QString second;
    };

    explicit CommitJournal(const QString& path);
    ~CommitJournal();
    CommitJournal(const CommitJournal&) = delete;
    CommitJournal& operator=(const CommitJournal&) = delete;

    // Writes record out (the file is made by the first one); false when it
    // could not be written whole.
    bool append(const SRecord& record);
    const QList<SRecord>& records() const { return fRecords; }
    // Removes the journal: what it says is done with.
    void discard();

    // The records of the journal at path; none when there is no such file.
    static QList<SRecord> read(const QString& path);
    // Whether the commit was made: every file step done and the registry as
    // the commit point says.
    static bool isCommitted(const QList<SRecord>& records);
    // Undoes the steps of records, the last first: placed files go back to
    // where they were staged, kept files back to their targets, made
    // folders are removed when empty and removed folders made again. Each
    // undo leaves the files as if its step had not been begun, so undoing
    // again after a kill in the middle is safe. False when a file could not
    // be put back.
    static bool undo(const QList<SRecord>& records);

private:
    QString fPath;
    int fFile = -1;
    QList<SRecord> fRecords;
};

// Renames from to to, replacing to; across file systems by a copy that
// appears at to whole or not at all. False when it could not.
bool moveFile(const QString& from, const QString& to);

} // namespace qeltmsi
