#include "msidatabase.h"
#include "hostpath.h"
#include "msipackagecheck.h"
#include "msiquery.h"
#include "msirecord.h"
#include "msistrings_p.h"
#include "msiview.h"

#include <QFile>
#include <QFileInfo>

namespace qeltmsi {

namespace {

constexpr const char* kSummaryStreamName = "\005SummaryInformation";
// A summary stream is a few hundred bytes; a larger one is not read whole.
constexpr qsizetype kLargestSummaryStream = 1 << 20;

// The bytes of the summary stream; false when it cannot be read, an empty
// array when the package has none.
bool readSummaryStream(LibmsiDatabase* database, QByteArray& bytes)
{
    GErrorSlot error;
    GObjectPtr<LibmsiQuery> query(libmsi_query_new(database, "SELECT `Name`, `Data` FROM `_Streams`", &error));
    if (!query || !libmsi_query_execute(query.get(), nullptr, &error))
        return false;
    for (;;) {
        GErrorSlot fetchError;
        GObjectPtr<LibmsiRecord> row(libmsi_query_fetch(query.get(), &fetchError));
        if (!row)
            return true;
        gchar* name = libmsi_record_get_string(row.get(), 1);
        const bool summary = name && qstrcmp(name, kSummaryStreamName) == 0;
        g_free(name);
        if (!summary)
            continue;
        GObjectPtr<GInputStream> stream(libmsi_record_get_stream(row.get(), 2));
        if (!stream)
            return false;
        char block[4096];
        for (;;) {
            GErrorSlot readError;
            const gssize got = g_input_stream_read(stream.get(), block, sizeof block, nullptr, &readError);
            if (got < 0 || bytes.size() + got > kLargestSummaryStream)
                return false;
            if (got == 0)
                return true;
            bytes.append(block, qsizetype(got));
        }
    }
}

LibmsiDatabase* openLibmsi(const QString& hostPath, const QString& copyPath)
{
    GErrorSlot error;
    const QByteArray copy = QFile::encodeName(copyPath);
    return libmsi_database_new(QFile::encodeName(hostPath).constData(),
                               copyPath.isEmpty() ? LIBMSI_DB_FLAGS_READONLY : LIBMSI_DB_FLAGS_TRANSACT,
                               copyPath.isEmpty() ? nullptr : copy.constData(), &error);
}

} // namespace

std::shared_ptr<Database> Database::open(const QString& path, const QString& copyPath)
{
    const QString hostPath = qeltHostPath(path);
    // libmsi would create what it cannot find; a package must already be a file.
    if (hostPath.isEmpty() || !QFileInfo(hostPath).isFile() || !PackageCheck::passes(hostPath))
        return nullptr;
    // A transacted database reads the package as it is and writes nothing
    // but the copy, on commit. Where its draft cannot be made, the package
    // is still read.
    LibmsiDatabase* database = copyPath.isEmpty() ? nullptr : openLibmsi(hostPath, copyPath);
    const QString copy = database ? copyPath : QString();
    if (!database)
        database = openLibmsi(hostPath, QString());
    if (!database)
        return nullptr;
    std::shared_ptr<Database> opened(new Database(database, path, copy));
    if (!opened->readSummary())
        return nullptr;
    return opened;
}

bool Database::writeCopy(const QStringList& withoutStreams)
{
    if (fCopyPath.isEmpty())
        return false;
    GErrorSlot error;
    for (const QString& stream : withoutStreams) {
        GObjectPtr<LibmsiQuery> query(
            libmsi_query_new(fDatabase.get(), "DELETE FROM `_Streams` WHERE `Name` = ?", &error));
        GObjectPtr<LibmsiRecord> name(libmsi_record_new(1));
        if (!query || !libmsi_record_set_string(name.get(), 1, stream.toUtf8().constData())
            || !libmsi_query_execute(query.get(), name.get(), &error))
            return false;
        libmsi_query_close(query.get(), &error);
    }
    if (libmsi_database_commit(fDatabase.get(), &error))
        return true;
    QFile::remove(fCopyPath);
    return false;
}

bool Database::readSummary()
{
    QByteArray bytes;
    if (!readSummaryStream(fDatabase.get(), bytes))
        return false;
    if (bytes.isEmpty())
        return true;
    std::optional<SummaryStream> parsed = SummaryStream::parse(bytes);
    if (!parsed)
        return false;
    fSummary = std::move(*parsed);
    return true;
}

} // namespace qeltmsi

using namespace qeltmsi;

UINT MsiOpenDatabaseW(LPCWSTR databasePath, LPCWSTR persist, MSIHANDLE* handle)
{
    if (!databasePath || !handle)
        return ERROR_INVALID_PARAMETER;
    // Packages are only read; writing modes and output files are not served.
    if (persist != MSIDBOPEN_READONLY)
        return ERROR_INVALID_PARAMETER;
    std::shared_ptr<Database> database = Database::open(toQString(databasePath));
    if (!database)
        return ERROR_OPEN_FAILED;
    *handle = addHandle(std::move(database));
    return ERROR_SUCCESS;
}

MSIDBSTATE MsiGetDatabaseState(MSIHANDLE handle)
{
    return findHandle<Database>(handle) ? MSIDBSTATE_READ : MSIDBSTATE_ERROR;
}

UINT MsiDatabaseOpenViewW(MSIHANDLE handle, LPCWSTR query, MSIHANDLE* view)
{
    if (!query || !view)
        return ERROR_INVALID_PARAMETER;
    const std::shared_ptr<Database> database = findHandle<Database>(handle);
    if (!database)
        return ERROR_INVALID_HANDLE;
    std::shared_ptr<View> opened = View::open(database, toQString(query));
    if (!opened)
        return ERROR_BAD_QUERY_SYNTAX;
    *view = addHandle(std::move(opened));
    return ERROR_SUCCESS;
}
