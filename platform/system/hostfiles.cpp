#include "hostfiles.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray hostName(const QString& path)
{
    return QFile::encodeName(path);
}

// Removes the entry only while it is still the one created, so that nothing
// put in its place meanwhile is lost.
void removeCreated(const QByteArray& name, const struct stat& created, bool directory)
{
    struct stat current;
    if (::lstat(name.constData(), &current) != 0 || current.st_dev != created.st_dev || current.st_ino != created.st_ino)
        return;
    if (directory)
        ::rmdir(name.constData());
    else
        ::unlink(name.constData());
}

// Opens without following a link and without blocking on a FIFO; answers
// the descriptor of a regular file, emptied unless appending, or -1.
int openRegularFile(const QByteArray& name, bool append)
{
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (append ? O_APPEND : 0), 0644);
    if (fd < 0)
        return -1;
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || (!append && ::ftruncate(fd, 0) != 0)) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

bool qeltEntryExists(const QString& path)
{
    struct stat status;
    return ::lstat(hostName(path).constData(), &status) == 0;
}

bool qeltIsWritableEntry(const QString& path)
{
    return ::access(hostName(path).constData(), W_OK) == 0;
}

bool qeltIsSpecialEntry(const QString& path)
{
    struct stat status;
    if (::lstat(hostName(path).constData(), &status) != 0)
        return false;
    return !S_ISREG(status.st_mode);
}

bool qeltCreateNewFile(const QString& path, bool keep)
{
    const QByteArray name = hostName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    struct stat created;
    const bool known = ::fstat(fd, &created) == 0;
    ::close(fd);
    if (!keep && known)
        removeCreated(name, created, false);
    return true;
}

bool qeltCreateNewDirectory(const QString& path, bool keep)
{
    const QByteArray name = hostName(path);
    if (::mkdir(name.constData(), 0777) != 0)
        return false;
    struct stat created;
    if (!keep && ::lstat(name.constData(), &created) == 0)
        removeCreated(name, created, true);
    return true;
}

bool qeltOpenRegularFileForWriting(QFile& file, const QString& path, bool append)
{
    const int fd = openRegularFile(hostName(path), append);
    if (fd < 0)
        return false;
    if (!file.open(fd, QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::NotOpen), QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}
