#include "hostpath.h"

#include <QDir>

QString qeltHostPath(const QString& path)
{
    return QDir::toNativeSeparators(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

QString qeltJoinHostPath(const QString& directory, const QString& name)
{
    return QDir::toNativeSeparators(QDir(qeltHostPath(directory)).absoluteFilePath(qeltHostPath(name)));
}
