#include "msiinstalllock.h"

#include "msifiletransaction.h"
#include "msiroot.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qeltmsi {

namespace {

QByteArray lockPath()
{
    return QFile::encodeName(stagingDirectory() + QStringLiteral("/install.lock"));
}

// Whether fd is still the file at path: its holder removes the file when it
// lets go, so a lock taken on a file removed meanwhile guards nothing.
bool isLinked(int fd, const QByteArray& path)
{
    struct stat held = {};
    struct stat named = {};
    return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_dev == named.st_dev
        && held.st_ino == named.st_ino;
}

} // namespace

InstallLock::InstallLock()
{
    if (!QDir().mkpath(stagingDirectory()))
        return;
    const QByteArray path = lockPath();
    for (;;) {
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool held = errno == EWOULDBLOCK;
            ::close(fd);
            if (held)
                fResult = ERROR_INSTALL_ALREADY_RUNNING;
            return;
        }
        if (isLinked(fd, path)) {
            fFile = fd;
            break;
        }
        ::close(fd);
    }
    fResult = ERROR_SUCCESS;
    FileTransaction::recoverAbandoned();
}

InstallLock::~InstallLock()
{
    if (fFile < 0)
        return;
    ::unlink(lockPath().constData());
    ::close(fFile);
}

} // namespace qeltmsi
