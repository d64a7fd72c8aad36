#include "msidirectories.h"

#include "msiroot.h"

#include <QDir>
#include <QFileInfo>

namespace qeltmsi {

namespace {

// Deeper than any real table: a loop of parents ends here.
constexpr int kMaxDepth = 256;

QString withSlash(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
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
        resolve(row.key, false, 0);
        resolve(row.key, true, 0);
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

QString Directories::resolve(const QString& key, bool source, int depth)
{
    QHash<QString, QString>& cache = source ? fSources : fTargets;
    const auto cached = cache.constFind(key);
    if (cached != cache.constEnd())
        return *cached;
    const auto row = fRows.constFind(key);
    if (row == fRows.constEnd() || depth > kMaxDepth)
        return QString();
    QString path;
    const bool root = row->parent.isEmpty() || row->parent == key;
    if (source && root) {
        path = withSlash(QFileInfo(fPackage.path()).absolutePath());
    } else if (!source && fProperties.contains(key) && !fProperties.value(key).isEmpty()) {
        path = withSlash(QDir(fProperties.value(key)).absolutePath());
    } else if (!source && !standardFolder(key, fPackage.is64Bit()).isEmpty()) {
        path = standardFolder(key, fPackage.is64Bit());
    } else if (root) {
        path = withSlash(installRoot());
    } else {
        const QString parent = resolve(row->parent, source, depth + 1);
        const QString name = namePart(row->defaultDir, source);
        if (parent.isEmpty() || !isSafeName(name))
            return QString();
        path = name.isEmpty() ? parent : parent + name + QLatin1Char('/');
    }
    cache.insert(key, path);
    return path;
}

} // namespace qeltmsi
