#include "qeltpluginlibrary.h"

#include "qeltlog.h"
#include "qeltxmlelement.h"
#include "qeltxmlnode.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QSet>

const QLatin1String TQeltPluginLibrary::librarySuffix(".so");

namespace {

bool hasDirectoryPart(const QString& name)
{
    return name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'));
}

// Files whose entry point has run, through any library object. The toolkit
// shares one handle among all its library objects of a file, and unloading
// through one of them unloads it for all, so a library object must not
// unload a file that another one has initialised.
QSet<QString>& initialisedFiles()
{
    // Allocated once and never deleted, so library objects destroyed late in the program's exit
    // can still consult it.
    static auto* files = new QSet<QString>;
    return *files;
}

// The file name up to its first ".".
QString baseNameOf(const QString& path)
{
    // "/opt/v1.2/kfw_disk.so.1" gives "kfw_disk": the directory is cut off first, so its dots do
    // not count.
    return QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
}

} // namespace

TQeltPluginLibrary::TQeltPluginLibrary(const QString& path, const QStringList& searchPaths)
    : fLibraryName(path)
{
    for (const QString& directory : searchPaths) {
        if (QDir::isAbsolutePath(directory))
            fSearchPaths << directory;
    }
    qeltDebug(QStringLiteral("New Library: %1").arg(path));
}

TQeltPluginLibrary::~TQeltPluginLibrary()
{
    // QLibrary's own destructor leaves the file loaded, so unloading has to be asked for here,
    // before fLibrary goes.
    if (fAutoUnload)
        unload();
    delete fLibrary;
    TQeltXmlNode::deleteTree(fConfig);
}

QStringList TQeltPluginLibrary::defaultSearchPaths()
{
    return QCoreApplication::libraryPaths();
}

void* TQeltPluginLibrary::resolve(const char* symbol)
{
    // QLibrary::resolve() would load the file on its own; this test keeps a mere lookup from doing
    // that.
    if (!fLibrary || !fLibrary->isLoaded())
        return nullptr;
    return reinterpret_cast<void*>(fLibrary->resolve(symbol));
}

bool TQeltPluginLibrary::load()
{
    if (!fConfigured) {
        // Set before the search, so the search happens once: when it fails, fLibrary stays null
        // and later calls answer false without looking again.
        fConfigured = true;
        // A failed configure() does not end the load. The library name is still tried, either as
        // given or as the driver's name if readConfig() got that far.
        if (!configure()) {
            qeltDebug(QStringLiteral(" reformating: %1 with %2").arg(fLibraryName, QStringLiteral("%1")));
            qeltDebug(QStringLiteral(" to get: %1").arg(fLibraryName));
        }
        qeltDebug(QStringLiteral("loading lib:%1").arg(fLibraryName));
        QString file = fLibraryName;
        // "disk" becomes "disk.so", while "kfw_disk.so" stays as it is. fLibraryName itself is not
        // changed, so key() keeps the short form.
        if (!file.endsWith(librarySuffix))
            file += librarySuffix;
        const QString located = locate(file);
        if (located.isNull()) {
            qeltDebug(QStringLiteral("  no file %1 in the plug-in search paths").arg(file));
            return false;
        }
        // Symbolic links are resolved, so two links to one file share one entry in
        // initialisedFiles().
        fLibrary = new QLibrary(QFileInfo(located).canonicalFilePath());
    }
    return fLibrary && fLibrary->load();
}

bool TQeltPluginLibrary::unload()
{
    if (!fLibrary || initialisedFiles().contains(fLibrary->fileName()))
        return false;
    return fLibrary->unload();
}

bool TQeltPluginLibrary::isLoaded() const
{
    return fLibrary && fLibrary->isLoaded();
}

bool TQeltPluginLibrary::autoUnload() const
{
    return fLibrary && fAutoUnload;
}

void TQeltPluginLibrary::setAutoUnload(bool autoUnload)
{
    // Before load() has found a file the call is ignored and fAutoUnload keeps its initial true,
    // although autoUnload() answers false until then.
    if (fLibrary)
        fAutoUnload = autoUnload;
}

QString TQeltPluginLibrary::library() const
{
    return fLibrary ? fLibrary->fileName() : QString();
}

bool TQeltPluginLibrary::configure()
{
    // The last dot of the file name decides: "disk" leads to the descriptor "kfw_disk.xml",
    // "kfw_disk.xml" is taken as the descriptor itself, and "kfw_disk.so" has none.
    const QString fileName = QFileInfo(fLibraryName).fileName();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) {
        fConfigName = QStringLiteral("kfw_%1.xml").arg(fLibraryName);
        qeltDebug(QStringLiteral("setting config name %1").arg(fConfigName));
        return readConfig();
    }
    if (fileName.mid(dot + 1) == QLatin1String("xml")) {
        fConfigName = fLibraryName;
        return readConfig();
    }
    return false;
}

bool TQeltPluginLibrary::readConfig()
{
    // Stays false for a relative name with a directory part, which neither branch below accepts.
    bool parsed = false;
    if (QDir::isAbsolutePath(fConfigName)) {
        if (QFileInfo(fConfigName).isFile()) {
            qeltDebug(QStringLiteral("  There is a configuration at: %1").arg(fConfigName));
            parsed = parseConfig(fConfigName);
        }
    } else if (!hasDirectoryPart(fConfigName)) {
        for (const QString& directory : std::as_const(fSearchPaths)) {
            const QString candidate = QDir(directory).absoluteFilePath(fConfigName);
            qeltDebug(QStringLiteral("  looking for a configuration at: %1").arg(candidate));
            if (QFileInfo(candidate).isFile()) {
                qeltDebug(QStringLiteral("  Found a configuration at: %1").arg(candidate));
                // The first existing file ends the search even when it does not parse; later
                // directories are not tried as a fallback.
                parsed = parseConfig(candidate);
                break;
            }
        }
    }
    if (!parsed)
        return false;

    const QString driver = fConfig->attribute(QStringLiteral("driver"));
    if (driver.isEmpty())
        return true;
    qeltDebug(QStringLiteral("Search Path:%1").arg(fSearchPaths.join(QLatin1Char(';'))));
    // The driver "disk" makes this "kfw_disk.so". The new name stays even when the file is not
    // found, so load() and key() use it from here on.
    fLibraryName = QStringLiteral("kfw_%1").arg(driver) + librarySuffix;
    qeltDebug(QStringLiteral("Looking for : %1").arg(fLibraryName));
    const QString located = locate(fLibraryName);
    if (located.isNull())
        return false;
    qeltDebug(QStringLiteral("Found driver :%1 at %2").arg(driver, located));
    return true;
}

// Only the <plugin> element is kept; the rest of the document goes at once.
bool TQeltPluginLibrary::parseConfig(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // An element container, unlike a plain node, answers only children of
    // the name asked for, so a descriptor whose root is not <plugin> has none.
    TQeltXmlElement document(nullptr, QString());
    document.parse(&in);
    TQeltXmlNode* element = document.take(QStringLiteral("plugin"));
    document.deleteChildren();
    if (element->isNull())
        return false;
    if (element->kind() != TQeltXmlNode::ElementKind) {
        TQeltXmlNode::deleteTree(element);
        return false;
    }
    TQeltXmlNode::deleteTree(fConfig);
    fConfig = element;
    return true;
}

bool TQeltPluginLibrary::init(TQeltPluginManager* manager)
{
    auto entryPoint = reinterpret_cast<TQeltPluginInitFunction>(resolve("qelt_plugin_init"));
    if (!entryPoint)
        return false;
    // Entered before the call, so the file stays loaded even when the entry point answers false:
    // it may have created objects by then.
    initialisedFiles().insert(fLibrary->fileName());
    return entryPoint(manager, fConfig);
}

QString TQeltPluginLibrary::key() const
{
    // The descriptor name is part of the key even when no such file was found: "disk" without a
    // descriptor gives "kfw_disk.xml::disk".
    return QStringLiteral("%1::%2").arg(fConfigName, fLibraryName);
}

QString TQeltPluginLibrary::configBaseName() const
{
    return baseNameOf(fConfigName);
}

QStringList TQeltPluginLibrary::translationModules() const
{
    const QString driver = fConfig ? fConfig->attribute(QStringLiteral("driver")) : QString();
    if (!driver.isEmpty())
        return {configBaseName(), QStringLiteral("kfw_%1").arg(driver)};
    return {baseNameOf(fLibraryName)};
}

QString TQeltPluginLibrary::locate(const QString& name) const
{
    if (QDir::isAbsolutePath(name)) {
        const QFileInfo file(name);
        return file.isFile() ? file.absoluteFilePath() : QString();
    }
    if (name.isEmpty() || hasDirectoryPart(name))
        return QString();
    // The order of the search paths matters: the first directory holding a regular file of that
    // name wins.
    for (const QString& directory : fSearchPaths) {
        const QFileInfo candidate(QDir(directory), name);
        if (candidate.isFile())
            return candidate.absoluteFilePath();
    }
    return QString();
}
