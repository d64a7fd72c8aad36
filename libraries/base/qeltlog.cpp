#include "qeltlog.h"

#include "qeltxmlerrorreporter.h"

#include "hostfiles.h"

#include <QDateTime>
#include <QDebug>

namespace {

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
    if (qeltIsSpecialEntry(fPath)) {
        qDebug().noquote() << QString("ERROR: refusing to open the log %1: not a regular file").arg(fPath);
        return false;
    }
    return qeltOpenRegularFileForWriting(fFile, fPath, fAppend);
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
