#include "qeltexecutablelocator.h"

#include "qeltexecutable.h"
#include "qeltfilelist.h"
#include "qeltlog.h"
#include "qeltregkey.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kAppPaths = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths");

// The App Paths search reads default values through a buffer of this many characters.
constexpr int kAppPathLength = 260;

QStringList extensions()
{
    return QStringLiteral(".exe|.com|.cmd|.bat|.pl|").split(QLatin1Char('|'));
}

} // namespace

TQeltExecutableLocator::TQeltExecutableLocator(TQeltFileList* list, const QString& name, QObject* parent)
    : TQeltFileLocator(list, parent)
    , fSpec{name, QString(), QString()}
{
}

void TQeltExecutableLocator::setSearchPath(const QStringList& directories)
{
    fSearchPath = directories.join(QDir::listSeparator());
}

int TQeltExecutableLocator::search()
{
    if (!list())
        return 0;
    const QStringList tried = extensions();
    int hits = 0;
    if (fUseAppPaths)
        hits += searchAppPaths(tried);
    if (fSearchPath.isEmpty())
        fSearchPath = qEnvironmentVariable("PATH");
    const QStringList directories = fSearchPath.split(QDir::listSeparator());
    for (const QString& directory : directories)
        hits += searchDirectory(directory, tried);
    return hits;
}

int TQeltExecutableLocator::searchAppPaths(const QStringList& extensions)
{
    TRegKey appPaths(HKEY_LOCAL_MACHINE, kAppPaths, KEY_READ);
    if (appPaths.open() != ERROR_SUCCESS)
        return 0;
    int hits = 0;
    for (const QString& extension : extensions) {
        TRegKey entry;
        if (appPaths.openSubKey(QStringLiteral("%1%2").arg(fSpec.name, extension), entry) != ERROR_SUCCESS)
            continue;
        QString value;
        if (entry.readString(QString(), value, kAppPathLength) == ERROR_SUCCESS && !value.isEmpty())
            hits += accept(QFileInfo(value).absoluteFilePath(), false);
    }
    return hits;
}

int TQeltExecutableLocator::searchDirectory(const QString& directory, const QStringList& extensions)
{
    const QDir dir(directory);
    qeltDebug(QStringLiteral("Location: %1").arg(dir.absolutePath()));
    int hits = 0;
    for (const QString& extension : extensions) {
        const QString candidate = dir.filePath(QStringLiteral("%1%2").arg(fSpec.name, extension));
        qeltDebug(QStringLiteral("Path: %1").arg(QFileInfo(candidate).absoluteFilePath()));
        const QFileInfo target(resolveLinks(candidate));
        if (target.isFile() && target.isExecutable()) {
            qeltDebug(QStringLiteral("*** Found: %1").arg(target.absoluteFilePath()));
            hits += accept(target.absoluteFilePath(), true);
        }
    }
    return hits;
}

QString TQeltExecutableLocator::resolveLinks(const QString& candidate)
{
    QString current = candidate;
    QStringList visited;
    for (QFileInfo link(current); link.isSymLink(); link = QFileInfo(current)) {
        // The toolkit answers the target as an absolute path, a relative one
        // taken against the link's own directory.
        const QString target = link.symLinkTarget();
        if (visited.contains(QFileInfo(target).absoluteFilePath())) {
            qeltDebug(QStringLiteral("Found a symbolic link cycle. Ignoring: %1").arg(visited.join(QLatin1Char(' '))));
            break;
        }
        qeltDebug(QStringLiteral("    %1 is a symbolic link to %2").arg(current, target));
        visited.append(link.absoluteFilePath());
        current = target;
    }
    return current;
}

int TQeltExecutableLocator::accept(const QString& path, bool withIcon)
{
    TQeltFile* file = list()->add(path);
    if (!file)
        return 0;
    if (withIcon)
        file->setIcon(QStringLiteral("%1.png").arg(fSpec.name));
    found(file);
    return 1;
}

void TQeltExecutableLocator::found(TQeltFile* file)
{
    auto* executable = dynamic_cast<TQeltExecutable*>(file);
    if (!executable)
        return;
    if (!fSpec.kind.isEmpty())
        executable->setKind(fSpec.kind);
    if (!fSpec.extra.isEmpty())
        executable->setExtra(fSpec.extra);
}
