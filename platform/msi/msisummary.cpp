#include "msiquery.h"
#include "msistrings_p.h"
#include "msisummary.h"

namespace qeltmsi {

namespace {

constexpr UINT lastPropertyId = PID_SECURITY;

// The variant type Windows answers for a property of each kind: the code
// page is a 16-bit integer, the other numbers 32-bit ones.
UINT variantType(LibmsiPropertyType type, UINT property)
{
    switch (type) {
    case LIBMSI_PROPERTY_TYPE_INT:
        return property == PID_CODEPAGE ? VT_I2 : VT_I4;
    case LIBMSI_PROPERTY_TYPE_STRING:
        return VT_LPSTR;
    case LIBMSI_PROPERTY_TYPE_FILETIME:
        return VT_FILETIME;
    default:
        return VT_EMPTY;
    }
}

} // namespace

std::shared_ptr<SummaryInformation> SummaryInformation::open(std::shared_ptr<Database> database, UINT updateCount)
{
    GErrorSlot error;
    LibmsiSummaryInfo* summary = libmsi_summary_info_new(database->database(), updateCount, &error);
    if (!summary)
        return nullptr;
    return std::shared_ptr<SummaryInformation>(new SummaryInformation(std::move(database), summary));
}

} // namespace qeltmsi

using namespace qeltmsi;

UINT MsiGetSummaryInformationW(MSIHANDLE handle, LPCWSTR databasePath, UINT updateCount, MSIHANDLE* summaryInfo)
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
    std::shared_ptr<SummaryInformation> summary = SummaryInformation::open(std::move(database), updateCount);
    if (!summary)
        return ERROR_FUNCTION_FAILED;
    *summaryInfo = addHandle(std::move(summary));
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
    const auto id = LibmsiProperty(property);
    GErrorSlot error;
    const LibmsiPropertyType type = libmsi_summary_info_get_property_type(summary->summary(), id, &error);
    if (error.isSet())
        return ERROR_UNKNOWN_PROPERTY;
    const UINT variant = variantType(type, property);
    if (dataType)
        *dataType = variant;
    switch (variant) {
    case VT_I2:
    case VT_I4:
        if (integer)
            *integer = libmsi_summary_info_get_int(summary->summary(), id, &error);
        return ERROR_SUCCESS;
    case VT_FILETIME:
        if (fileTime) {
            const guint64 ticks = libmsi_summary_info_get_filetime(summary->summary(), id, &error);
            fileTime->dwLowDateTime = DWORD(ticks);
            fileTime->dwHighDateTime = DWORD(ticks >> 32);
        }
        return ERROR_SUCCESS;
    case VT_LPSTR: {
        const gchar* text = libmsi_summary_info_get_string(summary->summary(), id, &error);
        return answerString(QString::fromUtf8(text ? text : ""), value, length);
    }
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
