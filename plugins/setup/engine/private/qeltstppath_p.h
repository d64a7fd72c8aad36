#pragma once

#include <QDir>
#include <QString>

// Configuration texts may separate path levels with "\" as on Windows; inside
// the program every path uses the host's separators.
inline QString stpNativePath(const QString& path)
{
    return QDir::toNativeSeparators(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

// The directory's absolute path followed by name; an absolute name unchanged.
inline QString stpJoinPath(const QString& directory, const QString& name)
{
    const QString relative = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::toNativeSeparators(QDir(QString(directory).replace(QLatin1Char('\\'), QLatin1Char('/'))).absoluteFilePath(relative));
}
