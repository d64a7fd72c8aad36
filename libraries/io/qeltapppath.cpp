#include "qeltapppath.h"
#include "qeltapppath_p.h"

#include "qeltexecutablelist.h"
#include "qeltexecutablelocator.h"
#include "qeltfile.h"
#include "qeltlog.h"
#include "qeltplatform.h"

#include "module.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace {

QString foundDirectory(const QFileInfo& file)
{
    const QString directory = file.absolutePath();
    qeltDebug(QStringLiteral("found directory: %1").arg(directory));
    return directory;
}

// The directory of the program that the command line names.
QString directoryOfArgument(const QString& argument, const QString& current)
{
    QString path = argument;
    if (!QDir::isAbsolutePath(path)) {
        qeltDebug(QStringLiteral("qeltAppPath: looking at directory: %1").arg(current));
        path = QDir(current).absoluteFilePath(path);
        qeltDebug(QStringLiteral("qeltAppPath: setting FileInfo : %1").arg(path));
    }
    const QFileInfo file(path);
    qeltDebug(QStringLiteral("Application extension: %1").arg(file.completeSuffix()));
    qeltDebug(QStringLiteral("qeltAppPath: checking Existence %1").arg(file.absoluteFilePath()));
    if (file.isFile())
        return foundDirectory(file);

    TQeltExecutableList executables;
    TQeltExecutableLocator locator(&executables, file.fileName());
    locator.search();
    if (executables.isEmpty())
        return QString();
    const QString directory = QFileInfo(executables.first()->absFilePath()).absolutePath();
    qeltDebug(QStringLiteral("Found appPath: %1").arg(directory));
    return directory;
}

} // namespace

QString qeltLocateAppDirectory(const QString& moduleFile, const QString& firstArgument)
{
    const QString current = QDir::currentPath();
    qeltDebug(QStringLiteral("qeltAppPath: cwd: %1").arg(current));
    if (!moduleFile.isEmpty()) {
        const QFileInfo module(moduleFile);
        qeltDebug(QStringLiteral("qeltAppPath: checking Existence %1").arg(module.absoluteFilePath()));
        if (module.isFile())
            return foundDirectory(module);
    }
    if (!firstArgument.isEmpty()) {
        const QString directory = directoryOfArgument(firstArgument, current);
        if (!directory.isEmpty())
            return directory;
    }
    qeltDebug(QStringLiteral("qeltAppPath: executable not found, using the current directory %1").arg(current));
    return current;
}

QString qeltAppPath()
{
    // File names reach the file system through QFile::encodeName (the same
    // 8-bit form qeltEncodeFileName gives), so no encoder is installed first.
    static bool located = false;
    static QString cache;
    if (!located) {
        cache = qeltLocateAppDirectory(qeltModuleFileName(), qeltArgument(0));
        qeltSetAppDirectory(cache);
        located = true;
    }
    return cache;
}

QString qeltModuleFileName()
{
    std::vector<WCHAR> buffer(260);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()));
        if (length == 0)
            return QString();
        if (length < buffer.size())
            return QString::fromUtf16(buffer.data(), qsizetype(length));
        buffer.resize(buffer.size() * 2);
    }
}
