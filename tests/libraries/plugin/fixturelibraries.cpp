#include "fixturelibraries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

QString installFixture(const QString& fixture, const QString& target)
{
    const QString source = QStringLiteral(QELT_PLUGIN_FIXTURES "/kfw_%1.so").arg(fixture);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    if (!QFile::copy(source, target))
        return QString();
    return QFileInfo(target).absoluteFilePath();
}

bool isResident(const QString& path)
{
    void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    ::dlclose(handle);
    return true;
}
