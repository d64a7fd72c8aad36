// How TQeltPluginManager finds plug-in libraries and lets them register
// their plug-ins.
#include "qeltpluginmanager.h"

#include "qeltglobals.h"
#include "qeltlog.h"
#include "qeltpluginlibrary.h"
#include "qeltsettings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Libraries that registered plug-ins are never deleted: their code and
// descriptors must outlive every object they created, also after the manager
// that loaded them is gone. Held here so that they stay reachable.
QList<TQeltPluginLibrary*>& keptLibraries()
{
    static auto* libraries = new QList<TQeltPluginLibrary*>;
    return *libraries;
}

const QRegularExpression& pluginFilePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("(,*)kfw_(.+)\\.(%1|xml)")
            .arg(QRegularExpression::escape(TQeltPluginLibrary::librarySuffix.mid(1))));
    return pattern;
}

bool hasDirectoryPart(const QString& name)
{
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'));
}

QString canonicalDirectory(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

} // namespace

int TQeltPluginManager::buildSearchPaths()
{
    const QString base = appPath();
    QStringList wanted = qeltLookupStringList(QStringLiteral("PluginPaths"));
    wanted << QStringLiteral(".") << QStringLiteral("lib") << QStringLiteral("../lib");
    wanted << QCoreApplication::libraryPaths();
    wanted << base;
    fSearchPaths.clear();
    for (const QString& directory : std::as_const(wanted))
        fSearchPaths << QDir::cleanPath(QDir(base).absoluteFilePath(directory));
    return int(fSearchPaths.size());
}

int TQeltPluginManager::buildPluginList(QStringList& entries)
{
    QStringList named;
    for (const QString& argument : fCommandLine.arguments()) {
        if (!named.contains(argument))
            named << argument;
    }
    if (!named.isEmpty()) {
        entries = named;
        return int(entries.size());
    }
    if (entries.isEmpty()) {
        for (const QString& directory : std::as_const(fSearchPaths))
            scanForPlugins(directory, entries);
    }
    return int(entries.size());
}

// The file-system filter ignores case, as Windows' does; the pattern does
// not, so a file it lists in other case is considered and then skipped.
void TQeltPluginManager::scanForPlugins(const QString& directory, QStringList& entries) const
{
    qeltDebug(QStringLiteral("buildPluginList: Looking for plugins in %1").arg(directory));
    const QStringList filters{QStringLiteral("kfw_*") + TQeltPluginLibrary::librarySuffix,
                              QStringLiteral("kfw_*.xml")};
    QDir dir(directory);
    dir.setNameFilters(filters);
    dir.setFilter(QDir::Files | QDir::Readable | QDir::NoSymLinks);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    if (!dir.isReadable())
        return;
    qeltDebug(QStringLiteral("buildPluginList: directory is not empty"));
    const QFileInfoList files = dir.entryInfoList();
    for (const QFileInfo& file : files) {
        qeltDebug(QStringLiteral("buildPluginList: considering %1").arg(file.absoluteFilePath()));
        const QRegularExpressionMatch match = pluginFilePattern().match(file.fileName());
        if (!match.hasMatch())
            continue;
        const QString name = match.captured(2);
        if (!entries.contains(name))
            entries << name << file.absoluteFilePath();
    }
}

void TQeltPluginManager::loadPlugins()
{
    buildSearchPaths();
    QStringList entries;
    buildPluginList(entries);
    qeltDebug(QStringLiteral("PluginPaths: %1").arg(fSearchPaths.join(QLatin1Char(':'))));
    qeltDebug(QStringLiteral("Plugins:     %1").arg(entries.join(QLatin1Char(' '))));
    for (const QString& entry : std::as_const(entries))
        loadPlugin(entry);
}

// A bare name is looked for in the search paths only; a path must name a
// file directly inside one of them, so that an argument cannot point the
// program at a library of the working directory or anywhere else.
bool TQeltPluginManager::isAcceptableEntry(const QString& entry) const
{
    if (!hasDirectoryPart(entry))
        return true;
    if (!QDir::isAbsolutePath(entry))
        return false;
    const QString directory = canonicalDirectory(QFileInfo(entry).absolutePath());
    for (const QString& searchPath : fSearchPaths) {
        if (canonicalDirectory(searchPath) == directory)
            return true;
    }
    return false;
}

// The setting may move a plug-in anywhere, so only an absolute path to an
// existing regular file is taken, and it is logged.
QString TQeltPluginManager::libraryPathOf(const QString& entry) const
{
    const QString key = QStringLiteral("/qvkfw/plugins/%1/path").arg(entry);
    const QString path = qeltReadSetting(key);
    if (path.isNull())
        return entry;
    const QFileInfo file(path);
    if (!QDir::isAbsolutePath(path) || !file.isFile() || file.isSymLink()) {
        qeltError(QStringLiteral("Ignoring the setting %1: %2 is not an absolute path to a file").arg(key, path));
        return entry;
    }
    qeltDebug(QStringLiteral("The setting %1 names the library %2").arg(key, path));
    return path;
}

void TQeltPluginManager::loadPlugin(const QString& entry)
{
    if (!isAcceptableEntry(entry)) {
        qeltError(QStringLiteral("Not loading %1: it is not a file of a plug-in search path").arg(entry));
        return;
    }
    const QString path = libraryPathOf(entry);
    qeltDebug(QStringLiteral("-------------------------- Library: %1").arg(path));
    auto* library = new TQeltPluginLibrary(path, fSearchPaths);
    if (!library->load()) {
        library->unload();
        qWarning().noquote() << QStringLiteral("Failed to load %1 from %2").arg(path, fSearchPaths.join(QLatin1Char(':')));
        delete library;
        return;
    }
    const int before = pluginCount();
    const QString key = library->key();
    if (!fLibraries.contains(key)) {
        const QStringList modules = library->translationModules();
        for (const QString& module : modules)
            loadTranslation(module);
        if (library->init(this))
            qeltDebug(QStringLiteral("registering: %1").arg(key));
    }
    if (pluginCount() > before) {
        fLibraries.insert(key, library);
        keptLibraries().append(library);
    } else {
        delete library;
    }
}
