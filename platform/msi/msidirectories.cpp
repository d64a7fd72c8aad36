#include "msidirectories.h"

#include "hostpath.h"
#include "msiroot.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

namespace qeltmsi {

namespace {

QString withSlash(const QString& windowsPath)
{
    QString path = qeltHostPath(windowsPath);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// The target or source part of a DefaultDir, "." meaning the parent itself.
QString namePart(const QString& defaultDir, bool source)
{
    const int colon = defaultDir.indexOf(QLatin1Char(':'));
    QString part = colon < 0 ? defaultDir : (source ? defaultDir.mid(colon + 1) : defaultDir.left(colon));
    part = Directories::longName(part);
    return part == QLatin1String(".") ? QString() : part;
}

// A name from the package never leaves its parent directory.
bool isSafeName(const QString& name)
{
    return name != QLatin1String("..") && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

} // namespace

Directories::Directories(const Package& package, const QMap<QString, QString>& properties)
    : fPackage(package)
    , fProperties(properties)
{
    for (const SDirectoryRow& row : package.directories())
        fRows.insert(row.key, row);
    for (const SDirectoryRow& row : package.directories()) {
        resolve(row.key, false);
        resolve(row.key, true);
    }
}

QString Directories::longName(const QString& names)
{
    const int bar = names.indexOf(QLatin1Char('|'));
    return bar < 0 ? names : names.mid(bar + 1);
}

bool Directories::isSystemFolder(const QString& path) const
{
    const QString clean = withSlash(QDir::cleanPath(path));
    if (clean == withSlash(installRoot()))
        return true;
    static const char* const folders[] = {"ProgramFilesFolder", "ProgramFiles64Folder", "CommonFilesFolder",
                                          "CommonFiles64Folder", "WindowsFolder", "SystemFolder",
                                          "System64Folder", "FontsFolder", "TempFolder", "CommonAppDataFolder",
                                          "AppDataFolder", "LocalAppDataFolder", "PersonalFolder",
                                          "DesktopFolder", "ProgramMenuFolder", "StartMenuFolder",
                                          "StartupFolder"};
    for (const char* folder : folders) {
        const QString standard = standardFolder(QString::fromLatin1(folder), fPackage.is64Bit());
        // A standard folder and every folder above it belong to the system.
        if (!standard.isEmpty() && withSlash(QDir::cleanPath(standard)).startsWith(clean))
            return true;
    }
    return false;
}

// Walks up the parents to the first directory whose place is known (a root,
// a property, a standard folder or one resolved before), then names the
// ones below it on the way down. Each directory is resolved once, a failure
// too (a null path), so a ring of parents costs one walk round it.
QString Directories::resolve(const QString& key, bool source)
{
    QHash<QString, QString>& cache = source ? fSources : fTargets;
    QStringList below;
    QSet<QString> seen;
    QString path;
    for (QString at = key;; ) {
        const auto cached = cache.constFind(at);
        if (cached != cache.constEnd()) {
            path = *cached;
            break;
        }
        const auto row = fRows.constFind(at);
        if (row == fRows.constEnd() || seen.contains(at))
            break;
        seen.insert(at);
        path = ownPath(*row, source);
        if (!path.isNull()) {
            cache.insert(at, path);
            break;
        }
        below.prepend(at);
        at = row->parent;
    }
    for (const QString& at : std::as_const(below)) {
        const QString name = namePart(fRows.value(at).defaultDir, source);
        if (path.isEmpty() || !isSafeName(name))
            path = QString();
        else if (!name.isEmpty())
            path += name + QLatin1Char('/');
        cache.insert(at, path);
    }
    return cache.value(key);
}

// Where a directory lies without its parent's help; null when it lies below its parent.
QString Directories::ownPath(const SDirectoryRow& row, bool source) const
{
    const bool root = row.parent.isEmpty() || row.parent == row.key;
    if (source)
        return root ? withSlash(QFileInfo(fPackage.path()).absolutePath()) : QString();
    if (fProperties.contains(row.key) && !fProperties.value(row.key).isEmpty())
        return withSlash(QDir(fProperties.value(row.key)).absolutePath());
    if (!standardFolder(row.key, fPackage.is64Bit()).isEmpty())
        return standardFolder(row.key, fPackage.is64Bit());
    return root ? withSlash(installRoot()) : QString();
}

} // namespace qeltmsi
