#include "msipatchsession.h"

#include "msicommandline.h"
#include "msiguid_p.h"
#include "msipackagerules.h"
#include "msirestart.h"
#include "msiroot.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace qeltmsi {

namespace {

// Writes version into the Property table of the package copy at path.
bool setPackageVersion(const QString& path, const QString& version)
{
    const QByteArray file = QFile::encodeName(path);
    GErrorSlot error;
    GObjectPtr<LibmsiDatabase> database(
        libmsi_database_new(file.constData(), LIBMSI_DB_FLAGS_TRANSACT, file.constData(), &error));
    if (!database)
        return false;
    GObjectPtr<LibmsiQuery> query(libmsi_query_new(
        database.get(), "UPDATE `Property` SET `Value` = ? WHERE `Property` = 'ProductVersion'", &error));
    GObjectPtr<LibmsiRecord> parameters(libmsi_record_new(1));
    if (!query || !libmsi_record_set_string(parameters.get(), 1, version.toUtf8().constData()))
        return false;
    const bool updated = libmsi_query_execute(query.get(), parameters.get(), &error);
    libmsi_query_close(query.get(), &error);
    query.reset();
    return updated && libmsi_database_commit(database.get(), &error);
}

} // namespace

PatchSession::PatchSession(const QString& patchPath, const QString& commandLine)
    : fPatchPath(patchPath)
    , fCommandLine(commandLine)
{
}

UINT PatchSession::run()
{
    UINT error = ERROR_SUCCESS;
    fPatch = Package::open(fPatchPath, error, true);
    if (!fPatch)
        return error;
    if (!PackageRules::isSound(*fPatch))
        return ERROR_PATCH_PACKAGE_INVALID;
    if (!parseCommandLine(fCommandLine, fProperties))
        return ERROR_INVALID_COMMAND_LINE;
    const std::optional<SProductRegistration> product = target();
    if (!product)
        return ERROR_PATCH_TARGET_NOT_FOUND;
    const std::unique_ptr<Package> installed = Package::open(product->localPackage, error);
    if (!installed)
        return ERROR_INSTALL_SOURCE_ABSENT;
    if (!fMessages.begin(int(product->language), product->name)
        || !fMessages.actionStart(QStringLiteral("InstallInitialize"), QString()))
        return ERROR_INSTALL_USEREXIT;
    if (!planFiles(*installed, *product))
        return ERROR_PATCH_PACKAGE_INVALID;
    FileTransaction files;
    if (!files.isValid())
        return ERROR_INSTALL_FAILURE;
    qint64 total = 1;
    for (const SPlannedFile& file : fFiles)
        total += file.size;
    if (!fMessages.resetProgress(total, false)
        || !fMessages.actionStart(QStringLiteral("InstallFiles"), QStringLiteral("Copying new files"))
        || !fMessages.actionInfo(0, false))
        return ERROR_INSTALL_USEREXIT;
    const QMap<QString, QString> none;
    if (const UINT staged = FileStager(*fPatch, fFiles, files, fMessages).stage(Directories(*fPatch, none)))
        return staged;

    QString version = fPatch->property(QStringLiteral("ProductVersion"));
    if (version.isEmpty())
        version = product->version;
    const QString cached = stageCachedPackage(files, *product, version);
    if (cached.isEmpty())
        return ERROR_INSTALL_FAILURE;
    files.setCommitPoint(product->code, cached);
    qeltreg::Batch batch;
    Registration::setVersion(batch, *product, version, cached);
    if (!fMessages.actionStart(QStringLiteral("InstallFinalize"), QString()) || !fMessages.advance(1))
        return ERROR_INSTALL_USEREXIT;

    QString reason;
    if (!files.commit(reason))
        return fMessages.error(1310, reason) ? UINT(ERROR_INSTALL_FAILURE) : UINT(ERROR_INSTALL_USEREXIT);
    if (batch.commit() != ERROR_SUCCESS) {
        files.rollback();
        return ERROR_INSTALL_FAILURE;
    }
    files.finish();
    return successResult(forcesRestart(fProperties), fProperties);
}

std::optional<SProductRegistration> PatchSession::target() const
{
    for (const QString& code : fPatch->summaryTemplate().split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (std::optional<SProductRegistration> product = Registration::find(code.trimmed()))
            return product;
    return std::nullopt;
}

// A patch file goes into the folder where the product's component lies.
bool PatchSession::planFiles(const Package& installed, const SProductRegistration& product)
{
    QHash<QString, QString> folders;
    for (const SComponentRow& component : installed.components()) {
        const QString keyPath = Registration::componentPath(product, component.componentId);
        if (keyPath.isEmpty())
            continue;
        folders.insert(component.key, keyPath.endsWith(QLatin1Char('/'))
                                          ? keyPath
                                          : QFileInfo(keyPath).absolutePath() + QLatin1Char('/'));
    }
    for (const SFileRow& file : fPatch->files()) {
        const QString folder = folders.value(file.component);
        const QString name = Directories::longName(file.fileName);
        if (folder.isEmpty())
            continue;
        if (!PackageRules::isPlainFileName(name))
            return false;
        fFiles.insert(file.key, SPlannedFile{folder + name, file.size, false});
    }
    return true;
}

QString PatchSession::stageCachedPackage(FileTransaction& files, const SProductRegistration& product,
                                         const QString& version)
{
    const QString staged = files.stagingPath() + QStringLiteral("/package.msi");
    if (!QFile::copy(product.localPackage, staged) || !setPackageVersion(staged, version))
        return QString();
    QString cached;
    do
        cached = packageCacheDirectory()
            + QStringLiteral("/%1.msi").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    while (QFileInfo::exists(cached));
    files.remove(product.localPackage);
    files.place(staged, cached);
    return cached;
}

} // namespace qeltmsi
