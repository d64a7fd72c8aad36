#include "msifiletransaction.h"

#include "msiroot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qeltmsi {

namespace {

const char kLockName[] = ".lock";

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

// Staging folders whose lock nobody holds belong to installs that died
// before their commit: nothing in them was ever placed.
void removeAbandonedFolders(const QString& area)
{
    const QStringList folders = QDir(area).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& name : folders) {
        const QString folder = area + QLatin1Char('/') + name;
        const int fd = lockFolder(folder, false);
        if (fd < 0)
            continue;
        QDir(folder).removeRecursively();
        ::close(fd);
    }
}

} // namespace

FileTransaction::FileTransaction()
{
    const QString area = stagingDirectory();
    if (!QDir().mkpath(area))
        return;
    removeAbandonedFolders(area);
    const QString folder = area + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!QDir().mkpath(folder))
        return;
    fLock = lockFolder(folder, true);
    if (fLock < 0) {
        QDir(folder).removeRecursively();
        return;
    }
    fStaging = folder;
}

FileTransaction::~FileTransaction()
{
    if (!fFinished)
        rollback();
    if (!fStaging.isEmpty())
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

bool FileTransaction::commit(QString& error)
{
    for (const SStep& step : fSteps) {
        if (!apply(step, error)) {
            rollback();
            return false;
        }
    }
    return true;
}

bool FileTransaction::apply(const SStep& step, QString& error)
{
    switch (step.kind) {
    case SStep::Place: {
        if (!makeParents(step.target)) {
            error = QStringLiteral("cannot create the folder of %1").arg(step.target);
            return false;
        }
        const QString kept = keepAside(step.target, error);
        if (!error.isEmpty())
            return false;
        fDone.append(SDone{step.target, kept, false, false});
        if (!QFile::rename(step.source, step.target)) {
            error = QStringLiteral("cannot place %1").arg(step.target);
            return false;
        }
        fDone.last().placed = true;
        return true;
    }
    case SStep::Remove: {
        const QString kept = keepAside(step.target, error);
        if (!error.isEmpty())
            return false;
        if (!kept.isEmpty())
            fDone.append(SDone{step.target, kept, false, false});
        return true;
    }
    case SStep::RemoveFolder:
        // rmdir refuses a folder that is not empty, which is what is wanted.
        if (QDir().rmdir(step.target))
            fDone.append(SDone{step.target, QString(), false, true});
        return true;
    }
    return true;
}

// Moves the file at target into the staging folder; an empty answer when
// nothing was there.
QString FileTransaction::keepAside(const QString& target, QString& error)
{
    const QFileInfo info(target);
    if (!info.exists() && !info.isSymLink())
        return QString();
    if (info.isDir()) {
        error = QStringLiteral("a folder is in the way of %1").arg(target);
        return QString();
    }
    const QString kept = fStaging + QStringLiteral("/kept-%1").arg(++fKept);
    if (!QFile::rename(target, kept)) {
        error = QStringLiteral("cannot move %1 aside").arg(target);
        return QString();
    }
    return kept;
}

bool FileTransaction::makeParents(const QString& path)
{
    QStringList missing;
    for (QString folder = QFileInfo(path).absolutePath(); !QFileInfo::exists(folder);
         folder = QFileInfo(folder).absolutePath()) {
        missing.prepend(folder);
        if (folder == QLatin1String("/"))
            break;
    }
    for (const QString& folder : missing) {
        if (!QDir().mkdir(folder))
            return false;
        fCreatedFolders.append(folder);
    }
    return true;
}

void FileTransaction::rollback()
{
    while (!fDone.isEmpty()) {
        const SDone done = fDone.takeLast();
        if (done.folder) {
            QDir().mkpath(done.target);
            continue;
        }
        if (done.placed)
            QFile::remove(done.target);
        if (!done.kept.isEmpty())
            QFile::rename(done.kept, done.target);
    }
    while (!fCreatedFolders.isEmpty())
        QDir().rmdir(fCreatedFolders.takeLast());
}

void FileTransaction::finish()
{
    fFinished = true;
    fDone.clear();
    fCreatedFolders.clear();
}

} // namespace qeltmsi
