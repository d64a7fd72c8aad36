#include "msifiletransaction.h"

#include "msiroot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qeltmsi {

namespace {

const char kLockName[] = ".lock";
const char kJournalName[] = "journal";

// Holds the lock of a staging folder for the life of the process; the
// kernel lets go of it when the process dies.
int lockFolder(const QString& folder, bool wait)
{
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + QLatin1String(kLockName));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    if (::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A folder's journal names the commit that was running when its process
// died: undone, or finished when final. Without a journal nothing of the
// folder was ever placed.
void recoverFolder(const QString& folder)
{
    const QString journal = folder + QLatin1Char('/') + QLatin1String(kJournalName);
    const QList<CommitJournal::SRecord> records = CommitJournal::read(journal);
    if (!records.isEmpty() && !CommitJournal::isCommitted(records) && !CommitJournal::undo(records))
        return;
    QFile::remove(journal);
    QDir(folder).removeRecursively();
}

} // namespace

void FileTransaction::recoverAbandoned()
{
    const QString area = stagingDirectory();
    const QStringList folders = QDir(area).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : folders) {
        const QString folder = area + QLatin1Char('/') + name;
        const int fd = lockFolder(folder, false);
        if (fd < 0)
            continue;
        recoverFolder(folder);
        ::close(fd);
    }
}

FileTransaction::FileTransaction()
    : fKillAtStep(qEnvironmentVariableIntValue("QELT_MSI_KILL_AT_STEP"))
{
    const QString area = stagingDirectory();
    if (!QDir().mkpath(area))
        return;
    recoverAbandoned();
    const QString folder = area + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!QDir().mkpath(folder))
        return;
    fLock = lockFolder(folder, true);
    if (fLock < 0) {
        QDir(folder).removeRecursively();
        return;
    }
    fStaging = folder;
    fJournal = std::make_unique<CommitJournal>(folder + QLatin1Char('/') + QLatin1String(kJournalName));
}

FileTransaction::~FileTransaction()
{
    if (!fFinished)
        rollback();
    if (!fStaging.isEmpty() && !fKeepFolder)
        QDir(fStaging).removeRecursively();
    if (fLock >= 0)
        ::close(fLock);
}

void FileTransaction::place(const QString& staged, const QString& target)
{
    fSteps.append(SStep{SStep::Place, staged, target});
}

void FileTransaction::remove(const QString& target)
{
    fSteps.append(SStep{SStep::Remove, QString(), target});
}

void FileTransaction::removeFolderWhenEmpty(const QString& folder)
{
    fSteps.append(SStep{SStep::RemoveFolder, QString(), QDir::cleanPath(folder)});
}

void FileTransaction::setCommitPoint(const QString& productCode, const QString& localPackage)
{
    fCommitProduct = productCode;
    fCommitPackage = localPackage;
}

bool FileTransaction::commit(QString& error)
{
    if (!fCommitProduct.isEmpty()
        && !write(CommitJournal::SRecord::CommitPoint, fCommitProduct, fCommitPackage, error))
        return false;
    for (const SStep& step : std::as_const(fSteps)) {
        if (!apply(step, error)) {
            rollback();
            return false;
        }
    }
    if (!write(CommitJournal::SRecord::FilesMoved, QString(), QString(), error)) {
        rollback();
        return false;
    }
    reachStep();
    return true;
}

bool FileTransaction::apply(const SStep& step, QString& error)
{
    switch (step.kind) {
    case SStep::Place:
        if (!makeParents(step.target, error) || !keepAside(step.target, error)
            || !write(CommitJournal::SRecord::Placed, step.source, step.target, error))
            return false;
        reachStep();
        if (!moveFile(step.source, step.target)) {
            error = QStringLiteral("cannot place %1").arg(step.target);
            return false;
        }
        return true;
    case SStep::Remove:
        return keepAside(step.target, error);
    case SStep::RemoveFolder:
        if (!QFileInfo(step.target).isDir())
            return true;
        if (!write(CommitJournal::SRecord::RemovedFolder, step.target, QString(), error))
            return false;
        // rmdir refuses a folder that is not empty, which is what is wanted.
        QDir().rmdir(step.target);
        return true;
    }
    return true;
}

// Moves the file at target into the staging folder, when there is one.
bool FileTransaction::keepAside(const QString& target, QString& error)
{
    const QFileInfo info(target);
    if (!info.exists() && !info.isSymLink())
        return true;
    if (info.isDir()) {
        error = QStringLiteral("a folder is in the way of %1").arg(target);
        return false;
    }
    const QString kept = fStaging + QStringLiteral("/kept-%1").arg(++fKept);
    if (!write(CommitJournal::SRecord::Kept, target, kept, error))
        return false;
    reachStep();
    if (!moveFile(target, kept)) {
        error = QStringLiteral("cannot move %1 aside").arg(target);
        return false;
    }
    return true;
}

bool FileTransaction::makeParents(const QString& path, QString& error)
{
    QStringList missing;
    for (QString folder = QFileInfo(path).absolutePath(); !QFileInfo::exists(folder);
         folder = QFileInfo(folder).absolutePath()) {
        missing.prepend(folder);
        if (folder == QLatin1String("/"))
            break;
    }
    for (const QString& folder : std::as_const(missing)) {
        if (!write(CommitJournal::SRecord::MadeFolder, folder, QString(), error))
            return false;
        if (!QDir().mkdir(folder)) {
            error = QStringLiteral("cannot create the folder of %1").arg(path);
            return false;
        }
    }
    return true;
}

bool FileTransaction::write(CommitJournal::SRecord::Kind kind, const QString& first, const QString& second,
                            QString& error)
{
    if (fJournal && fJournal->append(CommitJournal::SRecord{kind, first, second}))
        return true;
    error = QStringLiteral("cannot write the journal of %1").arg(fStaging);
    return false;
}

// Tests stop a commit at a chosen step by killing the process there.
void FileTransaction::reachStep()
{
    if (++fStepsReached == fKillAtStep)
        std::raise(SIGKILL);
}

void FileTransaction::rollback()
{
    if (!fJournal || fJournal->records().isEmpty())
        return;
    // A file that cannot be put back stays in the folder, for the next install to try again.
    if (!CommitJournal::undo(fJournal->records())) {
        fKeepFolder = true;
        return;
    }
    fJournal->discard();
}

void FileTransaction::finish()
{
    reachStep();
    fFinished = true;
    if (fJournal)
        fJournal->discard();
}

} // namespace qeltmsi
