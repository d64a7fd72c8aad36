#pragma once

// The file side of an install or removal: files are prepared in a staging
// folder of their own first, so that a failure, a cancel or a killed
// process before the commit leaves the target folders untouched. The
// commit then only renames, each rename written to the folder's journal
// first; every file it replaces or removes is kept aside in the staging
// folder. So it can be undone until finish(), in this process or, when the
// process died, by the next install that finds the folder: that one undoes
// the commit, or finishes it when the registry write that makes it final
// (the commit point) was made.

#include "msicommitjournal.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qeltmsi {

class FileTransaction {
public:
    // A new staging folder below the stand-in's staging area, locked for the
    // life of the object; staging folders of processes that died are dealt
    // with first (recoverAbandoned). isValid() is false when it cannot be made.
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
    // The registry write that makes the commit final: the product's
    // LocalPackage becomes localPackage (an empty one: the product is no
    // longer registered). Without one, a commit whose files all moved is final.
    void setCommitPoint(const QString& productCode, const QString& localPackage);

    // Carries out every planned step; on a failure undoes the steps done and
    // answers false with error set.
    bool commit(QString& error);
    // Puts everything back as it was before commit().
    void rollback();
    // Makes the commit final and drops what was kept aside. Called once the
    // registry write of the commit point is made.
    void finish();

    // Every staging folder whose process died: its commit is undone, or
    // finished when it was final, and the folder removed. A folder whose
    // files cannot all be put back stays for the next try.
    static void recoverAbandoned();

private:
    struct SStep {
        enum Kind { Place, Remove, RemoveFolder } kind;
        QString source;
        QString target;
    };

    bool makeParents(const QString& path, QString& error);
    bool apply(const SStep& step, QString& error);
    bool keepAside(const QString& target, QString& error);
    bool write(CommitJournal::SRecord::Kind kind, const QString& first, const QString& second, QString& error);
    void reachStep();

    QString fStaging;
    int fLock = -1;
    QList<SStep> fSteps;
    QString fCommitProduct;
    QString fCommitPackage;
    std::unique_ptr<CommitJournal> fJournal;
    int fKept = 0;
    int fStepsReached = 0;
    int fKillAtStep = 0;
    bool fFinished = false;
    bool fKeepFolder = false;
};

} // namespace qeltmsi
