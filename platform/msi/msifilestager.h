#pragma once

// Staging the files of a package: out of its cabinets (embedded or beside
// it) or, for files no cabinet holds, from its source folders, into a
// staging folder, with an ACTIONDATA message and a progress report per file.

#include "msidirectories.h"
#include "msifiletransaction.h"
#include "msipackage.h"
#include "msisessionmessages.h"

#include <QHash>
#include <QString>

namespace qeltmsi {

struct SPlannedFile {
    QString target;
    qint64 size = 0;
    bool staged = false;
};

class FileStager {
public:
    // files maps File keys to where they go; each file staged is planned in
    // transaction to be placed there.
    FileStager(const Package& package, QHash<QString, SPlannedFile>& files, FileTransaction& transaction,
               SessionMessages& messages);

    // ERROR_SUCCESS when every planned file is staged; ERROR_INSTALL_USEREXIT
    // when the interface cancelled; else ERROR_INSTALL_FAILURE after an
    // error message.
    UINT stage(const Directories& directories);

private:
    UINT stageCabinet(const SMediaRow& media, int firstSequence);
    UINT stageUncompressed(const Directories& directories);
    bool announce(SPlannedFile& planned);
    UINT fail(int message, const QString& text);

    const Package& fPackage;
    QHash<QString, SPlannedFile>& fFiles;
    FileTransaction& fTransaction;
    SessionMessages& fMessages;
    QString fFolder;
    qint64 fPendingBytes = 0;
    int fCopies = 0;
};

} // namespace qeltmsi
