#include "qeltlog.h"

#include "qeltxmlerrorreporter.h"

#include <QDateTime>
#include <QDebug>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens a regular file for writing without following a symbolic link and
// without blocking on a FIFO; answers the descriptor or -1.
int openRegularFile(const QString& path, bool append)
{
    const QByteArray name = QFile::encodeName(path);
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

bool isSymbolicLinkOrSpecial(const QString& path)
{
    struct stat status;
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    return !S_ISREG(status.st_mode);
}

TQeltLog qeltGlobalLog;

// The XML tree lies below this library, so its errors reach the log only
// through the hook it offers; installed when the library is loaded.
struct SXmlErrorRoute {
    SXmlErrorRoute() { qeltSetXmlErrorReporter(&qeltError); }
} xmlErrorRoute;

} // namespace

TQeltLog::TQeltLog(const QString& path, bool append)
    : fAppend(append)
{
    if (!path.isEmpty())
        open(path);
}

TQeltLog::~TQeltLog()
{
    close();
}

void TQeltLog::open(const QString& path)
{
    qDebug().noquote() << QStringLiteral("@@@@@@@@ opening log") + path;
    if (fFile.isOpen() && path == fPath)
        return;
    close();
    fPath = path;
    if (!path.isEmpty())
        open();
}

bool TQeltLog::open()
{
    if (fFile.isOpen())
        return true;
    if (fPath.isEmpty())
        return false;
    if (isSymbolicLinkOrSpecial(fPath)) {
        qDebug().noquote() << QString("ERROR: refusing to open the log %1: not a regular file").arg(fPath);
        return false;
    }
    const int fd = openRegularFile(fPath, fAppend);
    if (fd < 0)
        return false;
    if (!fFile.open(fd, QIODevice::WriteOnly | (fAppend ? QIODevice::Append : QIODevice::NotOpen), QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

void TQeltLog::close()
{
    if (fFile.isOpen())
        fFile.close();
}

void TQeltLog::error(const QString& message)
{
    qDebug().noquote() << QString("ERROR: %1").arg(message);
    if (fFile.isOpen())
        writeLine(QString("%1 : ERROR %2").arg(timestamp(), message));
}

void TQeltLog::debug(const QString& message)
{
    if (fFile.isOpen())
        writeLine(QString("%1 : %2").arg(timestamp(), message));
}

void TQeltLog::writeLine(const QString& line)
{
    fFile.write(line.toLocal8Bit() + '\n');
    fFile.flush();
}

QString TQeltLog::timestamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss:zzz"));
}

TQeltLog& qeltLog()
{
    return qeltGlobalLog;
}

void qeltDebug(const QString& message)
{
    qeltGlobalLog.debug(message);
}

void qeltError(const QString& message)
{
    qeltGlobalLog.error(message);
}
