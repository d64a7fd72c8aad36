#include "msiquery.h"
#include "msistrings_p.h"
#include "msisummary.h"

namespace {

constexpr UINT lastPropertyId = PID_SECURITY;

} // namespace

using namespace qeltmsi;

UINT MsiGetSummaryInformationW(MSIHANDLE handle, LPCWSTR databasePath, UINT /*updateCount*/, MSIHANDLE* summaryInfo)
{
    if (!summaryInfo)
        return ERROR_INVALID_PARAMETER;
    std::shared_ptr<Database> database;
    if (handle != 0) {
        database = findHandle<Database>(handle);
        if (!database)
            return ERROR_INVALID_HANDLE;
    } else {
        if (!databasePath)
            return ERROR_INVALID_PARAMETER;
        database = Database::open(toQString(databasePath));
        if (!database)
            return ERROR_OPEN_FAILED;
    }
    *summaryInfo = addHandle(std::make_shared<SummaryInformation>(std::move(database)));
    return ERROR_SUCCESS;
}

UINT MsiSummaryInfoGetPropertyW(MSIHANDLE handle, UINT property, PUINT dataType, LPINT integer, FILETIME* fileTime,
                                LPWSTR value, LPDWORD length)
{
    const std::shared_ptr<SummaryInformation> summary = findHandle<SummaryInformation>(handle);
    if (!summary)
        return ERROR_INVALID_HANDLE;
    if (property > lastPropertyId)
        return ERROR_UNKNOWN_PROPERTY;
    // The stream was read by the stand-in itself: a value's type is the one
    // the stream gives it, and a string is only ever read from a string.
    const SummaryStream::SValue stored = summary->summary().value(property);
    if (dataType)
        *dataType = stored.type;
    switch (stored.type) {
    case VT_I2:
    case VT_I4:
        if (integer)
            *integer = stored.integer;
        return ERROR_SUCCESS;
    case VT_FILETIME:
        if (fileTime) {
            fileTime->dwLowDateTime = DWORD(stored.fileTime);
            fileTime->dwHighDateTime = DWORD(stored.fileTime >> 32);
        }
        return ERROR_SUCCESS;
    case VT_LPSTR:
        return answerString(QString::fromUtf8(stored.text), value, length);
    default:
        return ERROR_SUCCESS;
    }
}

UINT MsiSummaryInfoPersist(MSIHANDLE handle)
{
    if (!findHandle<SummaryInformation>(handle))
        return ERROR_INVALID_HANDLE;
    return ERROR_FUNCTION_FAILED;
}
