#include "msiquery.h"
#include "msiview.h"

namespace qeltmsi {

namespace {

// Windows Installer's internal error 2228: "Database: [2]. Unknown table
// '[3]' in SQL query: [4]." (no table name here: libmsi does not say which).
std::shared_ptr<Record> queryErrorRecord(const Database& database, const QString& query, const QString& reason)
{
    auto record = std::make_shared<Record>(4);
    record->setField(1, QStringLiteral("2228"));
    record->setField(2, database.path());
    record->setField(3, reason);
    record->setField(4, query);
    return record;
}

} // namespace

std::shared_ptr<View> View::open(std::shared_ptr<Database> database, const QString& query)
{
    GErrorSlot error;
    LibmsiQuery* prepared = libmsi_query_new(database->database(), query.toUtf8().constData(), &error);
    if (!prepared) {
        setLastErrorRecord(queryErrorRecord(*database, query, error.message()));
        return nullptr;
    }
    return std::shared_ptr<View>(new View(std::move(database), prepared));
}

bool View::execute()
{
    GErrorSlot error;
    fExecuted = libmsi_query_execute(fQuery.get(), nullptr, &error);
    return fExecuted;
}

std::shared_ptr<Record> View::fetch()
{
    GErrorSlot error;
    GObjectPtr<LibmsiRecord> row(libmsi_query_fetch(fQuery.get(), &error));
    if (!row)
        return nullptr;
    const int count = int(libmsi_record_get_field_count(row.get()));
    auto record = std::make_shared<Record>(count);
    for (int field = 1; field <= count; ++field) {
        if (libmsi_record_is_null(row.get(), guint(field)))
            continue;
        gchar* text = libmsi_record_get_string(row.get(), guint(field));
        record->setField(field, QString::fromUtf8(text ? text : ""));
        g_free(text);
    }
    return record;
}

void View::close()
{
    GErrorSlot error;
    libmsi_query_close(fQuery.get(), &error);
    fExecuted = false;
}

} // namespace qeltmsi

using namespace qeltmsi;

UINT MsiViewExecute(MSIHANDLE handle, MSIHANDLE parameters)
{
    const std::shared_ptr<View> view = findHandle<View>(handle);
    if (!view)
        return ERROR_INVALID_HANDLE;
    // Parameter records ("?" in a query) are not served: the system sends none.
    if (parameters != 0)
        return ERROR_INVALID_PARAMETER;
    return view->execute() ? ERROR_SUCCESS : ERROR_FUNCTION_FAILED;
}

UINT MsiViewFetch(MSIHANDLE handle, MSIHANDLE* record)
{
    if (!record)
        return ERROR_INVALID_PARAMETER;
    const std::shared_ptr<View> view = findHandle<View>(handle);
    if (!view)
        return ERROR_INVALID_HANDLE;
    if (!view->isExecuted())
        return ERROR_FUNCTION_FAILED;
    std::shared_ptr<Record> row = view->fetch();
    if (!row)
        return ERROR_NO_MORE_ITEMS;
    *record = addHandle(std::move(row));
    return ERROR_SUCCESS;
}

UINT MsiViewClose(MSIHANDLE handle)
{
    const std::shared_ptr<View> view = findHandle<View>(handle);
    if (!view)
        return ERROR_INVALID_HANDLE;
    view->close();
    return ERROR_SUCCESS;
}
