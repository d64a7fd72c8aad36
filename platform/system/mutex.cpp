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

// The runtime directory is private to the user; the temporary directory is
// the fallback when a session has none.
QString lockDirectory()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime))
        return runtime;
    WCHAR temp[4096];
    const DWORD length = GetTempPathW(DWORD(std::size(temp)), temp);
    return length > 0 && length < std::size(temp) ? QString::fromUtf16(temp, length) : QStringLiteral("/tmp");
}

// A hash keeps any mutex name (with its "\" and blanks) a plain file name.
QString lockFilePath(const QString& name)
{
    const QByteArray hash = QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(lockDirectory()).filePath(QStringLiteral("qelt-mutex-%1.lock").arg(QString::fromLatin1(hash)));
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
    const QByteArray path = QFile::encodeName(lockFilePath(mutexName));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        SetLastError(errorOfOpen(errno));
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
