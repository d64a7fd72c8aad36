#include "mutex.h"

#include "kernelobject_p.h"
#include "lasterror.h"
#include "systemdirs.h"
#include "winstring_p.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <iterator>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A mutex handle; the one that created its mutex holds the lock file open.
class TQeltMutex : public TQeltKernelObject {
public:
    explicit TQeltMutex(int fd = -1) : fFd(fd) {}
    ~TQeltMutex() override
    {
        // Closing the descriptor drops the lock with it.
        if (fFd >= 0)
            ::close(fFd);
    }

private:
    int fFd;
};

// The runtime directory is private to the user. Without one the locks live
// in a directory of the user's own below the temporary directory, named by
// the user id, so that no other user can create, hold or block them: a place
// that is not a real directory of this user, closed to everyone else, is
// refused. Answers an open descriptor of the directory, or -1 with errno set.
int openLockDirectory()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime))
        return ::open(QFile::encodeName(runtime).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    WCHAR temp[4096];
    const DWORD length = GetTempPathW(DWORD(std::size(temp)), temp);
    const QString base =
        length > 0 && length < std::size(temp) ? QString::fromUtf16(temp, length) : QStringLiteral("/tmp");
    const QByteArray own = QFile::encodeName(QDir(base).filePath(QStringLiteral("qelt-locks-%1").arg(::geteuid())));
    if (::mkdir(own.constData(), 0700) != 0 && errno != EEXIST)
        return -1;
    const int fd = ::open(own.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid() ||
        (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        ::close(fd);
        errno = EACCES;
        return -1;
    }
    return fd;
}

// A hash keeps any mutex name (with its "\" and blanks) a plain file name.
QByteArray lockFileName(const QString& name)
{
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex();
    return "qelt-mutex-" + hash + ".lock";
}

DWORD errorOfOpen(int error)
{
    return error == ENOENT || error == ENOTDIR ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED;
}

} // namespace

HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES, BOOL, LPCWSTR name)
{
    const QString mutexName = qeltwin::toQString(name);
    if (mutexName.isEmpty()) {
        SetLastError(ERROR_SUCCESS);
        return (new TQeltMutex)->handle();
    }
    const int directory = openLockDirectory();
    if (directory < 0) {
        SetLastError(errorOfOpen(errno));
        return nullptr;
    }
    const int fd = ::openat(directory, lockFileName(mutexName).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                            0600);
    const int openError = errno;
    ::close(directory);
    if (fd < 0) {
        SetLastError(errorOfOpen(openError));
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        SetLastError(ERROR_SUCCESS);
        return (new TQeltMutex(fd))->handle();
    }
    const int error = errno;
    ::close(fd);
    if (error != EWOULDBLOCK) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    // Someone holds the lock: the mutex exists, and this handle only refers to it.
    SetLastError(ERROR_ALREADY_EXISTS);
    return (new TQeltMutex)->handle();
}
