#include "msidatabase.h"
#include "msiquery.h"
#include "msirecord.h"
#include "msistrings_p.h"
#include "msiview.h"

#include <QFile>
#include <QFileInfo>

namespace qeltmsi {

std::shared_ptr<Database> Database::open(const QString& path)
{
    const QString hostPath = QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // libmsi would create what it cannot find; a package must already be a file.
    if (hostPath.isEmpty() || !QFileInfo(hostPath).isFile())
        return nullptr;
    GErrorSlot error;
    LibmsiDatabase* database =
        libmsi_database_new(QFile::encodeName(hostPath).constData(), LIBMSI_DB_FLAGS_READONLY, nullptr, &error);
    if (!database)
        return nullptr;
    return std::shared_ptr<Database>(new Database(database, path));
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
