#include "msifilestager.h"

#include "msicabinet.h"
#include "msipackagerules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace qeltmsi {

FileStager::FileStager(const Package& package, QHash<QString, SPlannedFile>& files, FileTransaction& transaction,
                       SessionMessages& messages)
    : fPackage(package)
    , fFiles(files)
    , fTransaction(transaction)
    , fMessages(messages)
{
}

UINT FileStager::stage(const Directories& directories)
{
    // A folder of their own: a cabinet's files come out under their names in
    // it, which are File keys, identifiers. Nothing else of the package
    // names a staged file.
    fFolder = fTransaction.stagingPath() + QStringLiteral("/files");
    if (!QDir().mkpath(fFolder))
        return fail(1310, QStringLiteral("Error writing to %1.").arg(fFolder));
    int firstSequence = 1;
    for (const SMediaRow& media : fPackage.media()) {
        if (!media.cabinet.isEmpty())
            if (const UINT staged = stageCabinet(media, firstSequence))
                return staged;
        firstSequence = media.lastSequence + 1;
    }
    if (const UINT staged = stageUncompressed(directories))
        return staged;
    if (!fMessages.advance(fPendingBytes))
        return ERROR_INSTALL_USEREXIT;
    fPendingBytes = 0;
    return ERROR_SUCCESS;
}

UINT FileStager::stageCabinet(const SMediaRow& media, int firstSequence)
{
    GObjectPtr<GInputStream> stream;
    if (media.cabinet.startsWith(QLatin1Char('#'))) {
        stream.reset(fPackage.openStream(media.cabinet.mid(1)));
    } else if (PackageRules::isPlainFileName(media.cabinet)) {
        // External cabinets lie beside the package, never anywhere else.
        const QString path = QFileInfo(fPackage.path()).absolutePath() + QLatin1Char('/') + media.cabinet;
        GObjectPtr<GFile> file(g_file_new_for_path(QFile::encodeName(path).constData()));
        stream.reset(G_INPUT_STREAM(g_file_read(file.get(), nullptr, nullptr)));
    }
    if (!stream)
        return fail(1311, QStringLiteral("Source file not found: %1.").arg(media.cabinet));
    QSet<QString> inMedia;
    for (const SFileRow& file : fPackage.files())
        if (file.sequence >= firstSequence && file.sequence <= media.lastSequence)
            inMedia.insert(file.key);
    const Cabinet::Chooser choose = [&](const QString& key, qint64) {
        const auto planned = fFiles.find(key);
        if (!inMedia.contains(key) || planned == fFiles.end() || planned->staged)
            return Cabinet::Skip;
        if (!announce(*planned))
            return Cabinet::Stop;
        fTransaction.place(fFolder + QLatin1Char('/') + key, planned->target);
        return Cabinet::Extract;
    };
    QString error;
    if (!Cabinet::extract(stream.get(), fFolder, choose, error)) {
        if (fMessages.isCancelled())
            return ERROR_INSTALL_USEREXIT;
        return fail(1335, QStringLiteral("The cabinet file '%1' required for this installation is corrupt and cannot "
                                         "be used. %2")
                              .arg(media.cabinet, error));
    }
    return ERROR_SUCCESS;
}

// Files that no cabinet held lie uncompressed in the source folders beside the package.
UINT FileStager::stageUncompressed(const Directories& directories)
{
    QHash<QString, QString> sourceFolders;
    for (const SComponentRow& component : fPackage.components())
        sourceFolders.insert(component.key, directories.source(component.directory));
    for (const SFileRow& file : fPackage.files()) {
        const auto planned = fFiles.find(file.key);
        if (planned == fFiles.end() || planned->staged)
            continue;
        const QString folder = sourceFolders.value(file.component);
        const QString name = Directories::longName(file.fileName);
        if (folder.isEmpty() || !PackageRules::isPlainFileName(name))
            return fail(1308, QStringLiteral("Source file not found: %1").arg(name));
        const QString source = folder + name;
        // "-" is in no identifier: these names never meet a cabinet's.
        const QString staged = fFolder + QStringLiteral("/copy-%1").arg(++fCopies);
        if (!announce(*planned))
            return ERROR_INSTALL_USEREXIT;
        if (!QFile::copy(source, staged))
            return fail(1308, QStringLiteral("Source file not found: %1").arg(source));
        fTransaction.place(staged, planned->target);
    }
    return ERROR_SUCCESS;
}

// Reports the file before as done (it is written out by now) and this one as begun.
bool FileStager::announce(SPlannedFile& planned)
{
    const QFileInfo target(planned.target);
    if (!fMessages.advance(fPendingBytes)
        || !fMessages.actionData(QStringLiteral("File: %1,  Directory: %2,  Size: %3")
                                     .arg(target.fileName(), target.absolutePath())
                                     .arg(planned.size)))
        return false;
    fPendingBytes = planned.size;
    planned.staged = true;
    return true;
}

UINT FileStager::fail(int message, const QString& text)
{
    return fMessages.error(message, text) ? UINT(ERROR_INSTALL_FAILURE) : UINT(ERROR_INSTALL_USEREXIT);
}

} // namespace qeltmsi
