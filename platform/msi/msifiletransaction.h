#pragma once

// The file side of an install or removal: files are prepared in a staging
// folder of their own first, so that a failure, a cancel or a killed
// process before the commit leaves the target folders untouched. The
// commit then only renames; it can be undone until finish(), because every
// file it replaces or removes is kept aside in the staging folder.

#include <QList>
#include <QString>
#include <QStringList>

namespace qeltmsi {

class FileTransaction {
public:
    // A new staging folder below the stand-in's staging area, locked for the
    // life of the object; staging folders of processes that died are removed
    // first. isValid() is false when it cannot be made.
    FileTransaction();
    // Undoes a commit that was not finished and removes the staging folder.
    ~FileTransaction();
    FileTransaction(const FileTransaction&) = delete;
    FileTransaction& operator=(const FileTransaction&) = delete;

    bool isValid() const { return !fStaging.isEmpty(); }
    // Where prepared files are written before the commit.
    QString stagingPath() const { return fStaging; }

    // The commit moves the prepared file staged to target.
    void place(const QString& staged, const QString& target);
    // The commit removes target (kept aside until finish()).
    void remove(const QString& target);
    // The commit removes the folder when it is empty by then.
    void removeFolderWhenEmpty(const QString& folder);

    // Carries out every planned step; on a failure undoes the steps done and
    // answers false with error set.
    bool commit(QString& error);
    // Puts everything back as it was before commit().
    void rollback();
    // Makes the commit final and drops what was kept aside.
    void finish();

private:
    struct SStep {
        enum Kind { Place, Remove, RemoveFolder } kind;
        QString source;
        QString target;
    };
    struct SDone {
        QString target;
        QString kept; // the file that was there, moved aside; empty when none
        bool placed;  // whether a new file now lies at target
        bool folder;  // whether target is a folder that was removed
    };

    bool makeParents(const QString& path);
    bool apply(const SStep& step, QString& error);
    QString keepAside(const QString& target, QString& error);

    QString fStaging;
    int fLock = -1;
    QList<SStep> fSteps;
    QList<SDone> fDone;
    QStringList fCreatedFolders;
    int fKept = 0;
    bool fFinished = false;
};

} // namespace qeltmsi
