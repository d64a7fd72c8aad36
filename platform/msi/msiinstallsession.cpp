#include "msiinstallsession.h"

#include "msifilestager.h"
#include "msicommandline.h"
#include "msiguid_p.h"
#include "msipackagerules.h"
#include "msiremovalsession.h"
#include "msirestart.h"
#include "msiroot.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace qeltmsi {

namespace {

// The ticks that each action besides copying files stands for.
constexpr qint64 kActionTicks = 10000;

QString packageCodeOf(const QString& path)
{
    UINT error = 0;
    const std::unique_ptr<Package> package = Package::open(path, error);
    return package ? package->packageCode() : QString();
}

// A name for the cached copy of a package, as Windows picks one: eight hex digits.
QString cacheFileName()
{
    return QStringLiteral("%1.msi").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

bool removesAll(const QMap<QString, QString>& properties)
{
    return properties.value(QStringLiteral("REMOVE")).compare(QLatin1String("ALL"), Qt::CaseInsensitive) == 0;
}

QString cachedCopyPath(const FileTransaction& files)
{
    return files.stagingPath() + QStringLiteral("/package.msi");
}

} // namespace

InstallSession::InstallSession(const QString& packagePath, const QString& commandLine)
    : fPackagePath(packagePath)
    , fCommandLine(commandLine)
{
}

UINT InstallSession::run()
{
    // An install opens the package once: with its staging folder made
    // first, where the package's cached copy is written.
    const bool commandLineRead = parseCommandLine(fCommandLine, fProperties);
    if (commandLineRead && !removesAll(fProperties))
        fTransaction = std::make_unique<FileTransaction>();
    const bool copies = fTransaction && fTransaction->isValid();
    UINT error = ERROR_SUCCESS;
    fPackage = Package::open(fPackagePath, error, false, copies ? cachedCopyPath(*fTransaction) : QString());
    if (!fPackage)
        return error;
    if (!commandLineRead)
        return ERROR_INVALID_COMMAND_LINE;
    const QString code = fPackage->property(QStringLiteral("ProductCode"));
    if (!isGuid(code) || !PackageRules::isSound(*fPackage))
        return ERROR_INSTALL_PACKAGE_INVALID;
    if (!fPackage->isSupported())
        return ERROR_INSTALL_PLATFORM_UNSUPPORTED;
    return decide(Registration::find(code));
}

UINT InstallSession::decide(const std::optional<SProductRegistration>& installed)
{
    if (removesAll(fProperties)) {
        if (!installed)
            return ERROR_UNKNOWN_PRODUCT;
        return RemovalSession(*installed, fProperties).run();
    }
    // REINSTALL means nothing to a product that is not there yet: a first
    // install, so that one command line serves both.
    if (!installed)
        return install();
    const QString installedCode = packageCodeOf(installed->localPackage);
    const bool samePackage =
        !installedCode.isEmpty() && installedCode.compare(fPackage->packageCode(), Qt::CaseInsensitive) == 0;
    if (!fProperties.value(QStringLiteral("REINSTALL")).isEmpty()) {
        const ReinstallMode mode(fProperties.value(QStringLiteral("REINSTALLMODE")));
        if (!mode.isValid())
            return ERROR_INVALID_COMMAND_LINE;
        // Another build of the product is only run with "v", which caches it.
        if (!samePackage && !mode.recaches())
            return ERROR_PRODUCT_VERSION;
        fInstalled = installed;
        fMode = mode;
        UINT error = ERROR_SUCCESS;
        if (const std::unique_ptr<Package> cached = Package::open(installed->localPackage, error))
            fInstalledVersions = cached->fileVersions();
        fOfferedVersions = fPackage->fileVersions();
        return install();
    }
    // The same package again changes nothing; another build of the same product cannot go over it.
    return samePackage ? UINT(ERROR_SUCCESS) : UINT(ERROR_PRODUCT_VERSION);
}

UINT InstallSession::install()
{
    const QString name = fPackage->property(QStringLiteral("ProductName"));
    if (!fMessages.begin(fPackage->property(QStringLiteral("ProductLanguage")).toInt(), name)
        || !fMessages.actionStart(QStringLiteral("CostInitialize"), QStringLiteral("Computing space requirements")))
        return ERROR_INSTALL_USEREXIT;
    fFolderProperties = fProperties;
    if (fInstalled)
        fFolderProperties.insert(installedFolders());
    const Directories directories(*fPackage, fFolderProperties);
    if (!planFiles(directories))
        return fail(ERROR_INSTALL_FAILURE, 1606, QStringLiteral("Could not access the folders of %1.").arg(name));
    if (!fTransaction || !fTransaction->isValid())
        return fail(ERROR_INSTALL_FAILURE, 1310, QStringLiteral("Error writing to %1.").arg(stagingDirectory()));
    FileTransaction& files = *fTransaction;

    const QStringList scriptActions = {QStringLiteral("InstallValidate"), QStringLiteral("InstallInitialize"),
                                       QStringLiteral("ProcessComponents")};
    if (!fMessages.resetProgress(scriptActions.size(), true))
        return ERROR_INSTALL_USEREXIT;
    for (const QString& action : scriptActions)
        if (!fMessages.actionStart(action, QString()) || !fMessages.advance(1))
            return ERROR_INSTALL_USEREXIT;

    if (!fMessages.resetProgress(fTotalBytes + 3 * kActionTicks, false)
        || !fMessages.actionStart(QStringLiteral("InstallFiles"), QStringLiteral("Copying new files"))
        || !fMessages.actionInfo(0, false))
        return ERROR_INSTALL_USEREXIT;
    if (const UINT staged = FileStager(*fPackage, fFiles, files, fMessages).stage(directories))
        return staged;
    // A reinstall without "v" keeps the package the product has.
    const QString cached = fInstalled && !fMode->recaches() ? fInstalled->localPackage : stageCachedPackage(files);
    if (cached.isEmpty())
        return fail(ERROR_INSTALL_FAILURE, 1310, QStringLiteral("Error writing to %1.").arg(packageCacheDirectory()));
    if (fInstalled && cached != fInstalled->localPackage && !fInstalled->localPackage.isEmpty())
        files.remove(fInstalled->localPackage);
    files.setCommitPoint(fPackage->property(QStringLiteral("ProductCode")), cached);

    qeltreg::Batch batch;
    registerProduct(batch, directories, cached);
    for (const auto& [action, description] :
         {std::pair{QStringLiteral("RegisterProduct"), QStringLiteral("Registering product")},
          std::pair{QStringLiteral("PublishProduct"), QStringLiteral("Publishing product information")},
          std::pair{QStringLiteral("InstallFinalize"), QString()}})
        if (!fMessages.actionStart(action, description) || !fMessages.advance(kActionTicks))
            return ERROR_INSTALL_USEREXIT;

    QString error;
    if (!files.commit(error))
        return fail(ERROR_INSTALL_FAILURE, 1310, error);
    if (batch.commit() != ERROR_SUCCESS) {
        files.rollback();
        return fail(ERROR_INSTALL_FAILURE, 1402, QStringLiteral("Could not register %1.").arg(name));
    }
    files.finish();
    return successResult(restartNeeded(), fProperties);
}

QSet<QString> InstallSession::chosenComponents() const
{
    const int level = fProperties.value(QStringLiteral("INSTALLLEVEL"), QStringLiteral("1")).toInt();
    if (!fInstalled)
        return fPackage->selectedComponents(level);
    // The features installed, as a first install chose them; REINSTALL=ALL or some of them.
    const QString reinstall = fProperties.value(QStringLiteral("REINSTALL"));
    QSet<QString> features;
    if (reinstall.compare(QLatin1String("ALL"), Qt::CaseInsensitive) != 0) {
        for (const QString& feature : reinstall.split(QLatin1Char(','), Qt::SkipEmptyParts))
            features.insert(feature.trimmed());
        if (features.isEmpty())
            return {};
    }
    return fPackage->selectedComponents(level, features);
}

bool InstallSession::planFiles(const Directories& directories)
{
    const QSet<QString> chosen = chosenComponents();
    QHash<QString, QString> folders;
    for (const SComponentRow& component : fPackage->components())
        if (chosen.contains(component.key))
            folders.insert(component.key, directories.target(component.directory));
    for (const SFileRow& file : fPackage->files()) {
        if (!folders.contains(file.component))
            continue;
        const QString folder = folders.value(file.component);
        const QString fileName = Directories::longName(file.fileName);
        if (folder.isEmpty() || !PackageRules::isPlainFileName(fileName))
            return false;
        const QString target = folder + fileName;
        fTargets.insert(file.key, target);
        if (fInstalled && !replaces(file.key, target))
            continue;
        fFiles.insert(file.key, SPlannedFile{target, file.size, false});
        fTotalBytes += file.size;
    }
    return true;
}

// Whether a reinstall puts the package's copy of a file in place of the one there.
bool InstallSession::replaces(const QString& key, const QString& target) const
{
    const QFileInfo there(target);
    if (!there.exists() && !there.isSymLink())
        return true;
    return fMode->replaces(fInstalledVersions.value(key), fOfferedVersions.value(key));
}

// Windows keeps an installed product's package without its embedded
// cabinets: the files are installed, and the tables are what removal and
// queries need.
QString InstallSession::stageCachedPackage(FileTransaction& files)
{
    const QString staged = cachedCopyPath(files);
    QStringList cabinets;
    for (const SMediaRow& media : fPackage->media())
        if (media.cabinet.startsWith(QLatin1Char('#')))
            cabinets << media.cabinet.mid(1);
    // Without embedded cabinets the package itself is the copy.
    if (cabinets.isEmpty() || !fPackage->writeCopy(cabinets)) {
        if (!QFile::copy(QString(fPackage->path()).replace(QLatin1Char('\\'), QLatin1Char('/')), staged))
            return QString();
        QFile::setPermissions(staged, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    QString cached;
    do
        cached = packageCacheDirectory() + QLatin1Char('/') + cacheFileName();
    while (QFileInfo::exists(cached));
    files.place(staged, cached);
    return cached;
}

// A first install registers the product; a reinstall its components again
// and, with the package it now runs from, that package's version.
void InstallSession::registerProduct(qeltreg::Batch& batch, const Directories& directories,
                                     const QString& localPackage) const
{
    if (!fInstalled) {
        Registration::add(batch, registration(directories, localPackage));
        return;
    }
    if (fMode->recaches())
        Registration::setVersion(batch, *fInstalled, fPackage->property(QStringLiteral("ProductVersion")),
                                 localPackage);
    Registration::addComponents(batch, *fInstalled, componentPaths(directories));
}

SProductRegistration InstallSession::registration(const Directories& directories, const QString& localPackage) const
{
    SProductRegistration product;
    product.code = fPackage->property(QStringLiteral("ProductCode"));
    product.name = fPackage->property(QStringLiteral("ProductName"));
    product.version = fPackage->property(QStringLiteral("ProductVersion"));
    product.publisher = fPackage->property(QStringLiteral("Manufacturer"));
    product.language = fPackage->property(QStringLiteral("ProductLanguage")).toUInt();
    product.installLocation = fProperties.value(QStringLiteral("ARPINSTALLLOCATION"),
                                                directories.target(QStringLiteral("INSTALLDIR")));
    product.installSource = QFileInfo(fPackage->path()).absolutePath() + QLatin1Char('/');
    product.localPackage = localPackage;
    product.noModify = !fPackage->property(QStringLiteral("ARPNOMODIFY")).isEmpty();
    product.noRepair = !fPackage->property(QStringLiteral("ARPNOREPAIR")).isEmpty();
    product.uninstallString = QStringLiteral("MsiExec.exe %1%2")
                                  .arg(product.noModify ? QStringLiteral("/X") : QStringLiteral("/I"), product.code);
    product.estimatedSizeKb = DWORD((fTotalBytes + 1023) / 1024);
    product.view32 = hostIs64Bit() && !fPackage->is64Bit();
    product.components = componentPaths(directories);
    return product;
}

// Component code -> key path of the chosen components.
QMap<QString, QString> InstallSession::componentPaths(const Directories& directories) const
{
    QMap<QString, QString> paths;
    const QSet<QString> chosen = chosenComponents();
    for (const SComponentRow& component : fPackage->components()) {
        if (!chosen.contains(component.key) || !isGuid(component.componentId))
            continue;
        const QString keyFile = fTargets.value(component.keyPath);
        paths.insert(component.componentId, keyFile.isEmpty() ? directories.target(component.directory) : keyFile);
    }
    return paths;
}

// Directory key -> folder, for the directories of the installed product's
// components: a reinstall finds them where they are, wherever the first
// install's command line put them.
QMap<QString, QString> InstallSession::installedFolders() const
{
    QMap<QString, QString> folders;
    for (const SComponentRow& component : fPackage->components()) {
        if (!isGuid(component.componentId))
            continue;
        const QString keyPath = Registration::componentPath(*fInstalled, component.componentId);
        if (!keyPath.isEmpty())
            folders.insert(component.directory, keyPath.endsWith(QLatin1Char('/'))
                                                     ? keyPath
                                                     : QFileInfo(keyPath).absolutePath() + QLatin1Char('/'));
    }
    return folders;
}

bool InstallSession::restartNeeded() const
{
    return forcesRestart(fProperties)
        || fPackage->schedules(QStringLiteral("InstallExecuteSequence"), QStringLiteral("ScheduleReboot"))
        || fPackage->schedules(QStringLiteral("InstallExecuteSequence"), QStringLiteral("ForceReboot"));
}

UINT InstallSession::fail(UINT code, int message, const QString& text)
{
    if (!fMessages.error(message, text))
        return ERROR_INSTALL_USEREXIT;
    return code;
}

} // namespace qeltmsi
