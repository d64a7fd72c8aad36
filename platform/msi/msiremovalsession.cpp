#include "msiremovalsession.h"

#include "msidirectories.h"
#include "msifiletransaction.h"
#include "msiguid_p.h"
#include "msipackagerules.h"
#include "msipackage.h"
#include "msirestart.h"
#include "msiroot.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace qeltmsi {

namespace {

QString folderOf(const QString& keyPath)
{
    return keyPath.endsWith(QLatin1Char('/')) ? keyPath : QFileInfo(keyPath).absolutePath() + QLatin1Char('/');
}

// How many folder levels, from the directory upward, the package itself
// names below a standard folder or a root: only those are the product's to
// remove. A folder a property pointed elsewhere keeps everything above it.
int ownLevels(const Package& package, const QString& directory, bool package64)
{
    QHash<QString, SDirectoryRow> rows;
    for (const SDirectoryRow& row : package.directories())
        rows.insert(row.key, row);
    int levels = 0;
    QString key = directory;
    for (int depth = 0; depth < rows.size() && rows.contains(key); ++depth) {
        const SDirectoryRow row = rows.value(key);
        if (row.parent.isEmpty() || row.parent == key || !standardFolder(key, package64).isEmpty())
            break;
        const QString target = row.defaultDir.section(QLatin1Char(':'), 0, 0);
        if (Directories::longName(target) != QLatin1String("."))
            ++levels;
        key = row.parent;
    }
    return levels;
}

} // namespace

RemovalSession::RemovalSession(const SProductRegistration& product, const QMap<QString, QString>& properties)
    : fProduct(product)
    , fProperties(properties)
{
}

UINT RemovalSession::run()
{
    UINT error = ERROR_SUCCESS;
    // The cached package says which files the product's components have.
    const std::unique_ptr<Package> package = Package::open(fProduct.localPackage, error);
    if (!package)
        return ERROR_INSTALL_SOURCE_ABSENT;
    if (!fMessages.begin(int(fProduct.language), fProduct.name)
        || !fMessages.actionStart(QStringLiteral("InstallValidate"), QStringLiteral("Validating install"))
        || !fMessages.actionStart(QStringLiteral("InstallInitialize"), QString()))
        return ERROR_INSTALL_USEREXIT;
    FileTransaction files;
    if (!files.isValid())
        return fail(ERROR_INSTALL_FAILURE, 1310, QStringLiteral("Error writing to the staging folder."));
    const QMap<QString, QString> none;
    const Directories directories(*package, none);

    QStringList componentCodes;
    QSet<QString> folders;
    qint64 total = 0;
    QList<QPair<QString, qint64>> removed;
    for (const SComponentRow& component : package->components()) {
        if (!isGuid(component.componentId))
            continue;
        const QString keyPath = Registration::componentPath(fProduct, component.componentId);
        if (keyPath.isEmpty())
            continue;
        componentCodes << component.componentId;
        if (Registration::isSharedComponent(fProduct, component.componentId))
            continue;
        const QString folder = folderOf(keyPath);
        for (const SFileRow& file : package->files()) {
            // The cached package passed the install's checks; a name that
            // would leave the folder is still never removed.
            const QString name = Directories::longName(file.fileName);
            if (file.component == component.key && PackageRules::isPlainFileName(name)) {
                removed << qMakePair(folder + name, file.size);
                total += file.size;
            }
        }
        QString up = QDir::cleanPath(folder);
        for (int level = ownLevels(*package, component.directory, package->is64Bit());
             level > 0 && !directories.isSystemFolder(up) && up != QLatin1String("/"); --level) {
            folders.insert(up);
            up = QFileInfo(up).absolutePath();
        }
    }

    if (!fMessages.resetProgress(total + 1, false)
        || !fMessages.actionStart(QStringLiteral("RemoveFiles"), QStringLiteral("Removing files"))
        || !fMessages.actionInfo(0, false))
        return ERROR_INSTALL_USEREXIT;
    for (const auto& [path, size] : removed) {
        if (!fMessages.actionData(QStringLiteral("File: %1, Directory: %2")
                                      .arg(QFileInfo(path).fileName(), QFileInfo(path).absolutePath()))
            || !fMessages.advance(size))
            return ERROR_INSTALL_USEREXIT;
        files.remove(path);
    }
    // The deepest first, so that a parent is empty when its turn comes.
    QStringList byDepth = folders.values();
    std::sort(byDepth.begin(), byDepth.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& folder : byDepth)
        files.removeFolderWhenEmpty(folder);
    files.remove(fProduct.localPackage);

    files.setCommitPoint(fProduct.code, QString());
    qeltreg::Batch batch;
    Registration::remove(batch, fProduct, componentCodes);
    if (!fMessages.actionStart(QStringLiteral("UnpublishProduct"), QStringLiteral("Unpublishing product information"))
        || !fMessages.actionStart(QStringLiteral("InstallFinalize"), QString()) || !fMessages.advance(1))
        return ERROR_INSTALL_USEREXIT;

    QString reason;
    if (!files.commit(reason))
        return fail(ERROR_INSTALL_FAILURE, 1310, reason);
    if (batch.commit() != ERROR_SUCCESS) {
        files.rollback();
        return fail(ERROR_INSTALL_FAILURE, 1402, QStringLiteral("Could not unregister %1.").arg(fProduct.name));
    }
    files.finish();
    return successResult(forcesRestart(fProperties), fProperties);
}

UINT RemovalSession::fail(UINT code, int message, const QString& text)
{
    if (!fMessages.error(message, text))
        return ERROR_INSTALL_USEREXIT;
    return code;
}

} // namespace qeltmsi
