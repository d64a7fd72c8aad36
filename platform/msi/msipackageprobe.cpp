/*
 * Exercises libmsi on one package and reduces the outcome to an exit code, throwing away nearly
 * everything it reads. run() opens the database, collects the table names through readRows(),
 * reads each of those tables with the same function, and then goes through the summary twice, as a
 * raw stream and as libmsi's own object. Only a failure to open the database, list the tables or
 * query the streams gives 1; smaller failures are passed over, and a crash shows in how the
 * process ends.
 */
#include "msipackageprobe.h"

#include <libmsi.h>

#include <cstring>
#include <string>
#include <vector>

namespace qeltmsi {

namespace {

// The name starts with the control byte 5, written in octal. An octal escape takes at most three
// digits, so the letter after it is not swallowed.
constexpr const char* kSummaryStream = "\005SummaryInformation";
constexpr int kLastSummaryProperty = 19;

// Holds one GObject reference and drops it at the end of the scope; null is allowed. Copying is
// barred because two holders would unref the same reference twice.
template <typename T>
struct Owned {
    T* object;
    explicit Owned(T* created) : object(created) {}
    ~Owned()
    {
        if (object)
            g_object_unref(object);
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
};

// Every row of a query, every field read as the stand-in reads it.
bool readRows(LibmsiDatabase* database, const std::string& query, std::vector<std::string>* firstFields)
{
    GError* error = nullptr;
    Owned<LibmsiQuery> prepared(libmsi_query_new(database, query.c_str(), &error));
    if (!prepared.object || !libmsi_query_execute(prepared.object, nullptr, &error)) {
        g_clear_error(&error);
        return false;
    }
    for (;;) {
        // GLib wants an error location to be null when a call starts, so each fetch has its own,
        // cleared at once.
        GError* fetchError = nullptr;
        Owned<LibmsiRecord> row(libmsi_query_fetch(prepared.object, &fetchError));
        g_clear_error(&fetchError);
        // A failed fetch ends the loop like the last row does, and the result is still true.
        if (!row.object)
            break;
        const guint count = libmsi_record_get_field_count(row.object);
        for (guint field = 1; field <= count; ++field) {
            // A null first field adds nothing to firstFields, so that list can be shorter than the
            // number of rows.
            if (libmsi_record_is_null(row.object, field))
                continue;
            gchar* text = libmsi_record_get_string(row.object, field);
            if (field == 1 && firstFields)
                firstFields->push_back(text ? text : "");
            g_free(text);
        }
    }
    libmsi_query_close(prepared.object, &error);
    g_clear_error(&error);
    return true;
}

// The summary stream's bytes, read as the stand-in reads them.
bool readSummaryStream(LibmsiDatabase* database)
{
    GError* error = nullptr;
    Owned<LibmsiQuery> query(libmsi_query_new(database, "SELECT `Name`, `Data` FROM `_Streams`", &error));
    if (!query.object || !libmsi_query_execute(query.object, nullptr, &error)) {
        g_clear_error(&error);
        return false;
    }
    for (;;) {
        GError* fetchError = nullptr;
        Owned<LibmsiRecord> row(libmsi_query_fetch(query.object, &fetchError));
        g_clear_error(&fetchError);
        // A package without a summary stream passes this step.
        if (!row.object)
            return true;
        gchar* name = libmsi_record_get_string(row.object, 1);
        // The name can come back null, which strcmp() must not be given.
        const bool summary = name && std::strcmp(name, kSummaryStream) == 0;
        g_free(name);
        if (!summary)
            continue;
        Owned<GInputStream> stream(libmsi_record_get_stream(row.object, 2));
        if (!stream.object)
            return true;
        char buffer[4096];
        for (;;) {
            // The bytes are dropped: 0 is the end and a negative count an error, and either one
            // ends the reading without failing the check.
            const gssize got = g_input_stream_read(stream.object, buffer, sizeof buffer, nullptr, &error);
            if (got <= 0)
                break;
        }
        g_clear_error(&error);
        return true;
    }
}

// libmsi's own summary object: what a database commit of the stand-in
// builds from the package.
void readSummary(LibmsiDatabase* database)
{
    GError* error = nullptr;
    Owned<LibmsiSummaryInfo> summary(libmsi_summary_info_new(database, 0, &error));
    g_clear_error(&error);
    if (!summary.object)
        return;
    // The upper bound is included. Only the type of each property is asked for, and an error for
    // one does not stop the rest.
    for (int property = 0; property <= kLastSummaryProperty; ++property) {
        GError* typeError = nullptr;
        libmsi_summary_info_get_property_type(summary.object, LibmsiProperty(property), &typeError);
        g_clear_error(&typeError);
    }
}

} // namespace

int PackageProbe::run(const char* path)
{
    GError* error = nullptr;
    Owned<LibmsiDatabase> database(libmsi_database_new(path, LIBMSI_DB_FLAGS_READONLY, nullptr, &error));
    g_clear_error(&error);
    if (!database.object)
        return 1;
    std::vector<std::string> tables;
    if (!readRows(database.object, "SELECT `Name` FROM `_Tables`", &tables))
        return 1;
    // The result is ignored on purpose: Package::rows() likewise takes a table that cannot be
    // queried as one without rows. The backquotes let a table bear a name that is also an SQL
    // keyword.
    for (const std::string& table : tables)
        readRows(database.object, "SELECT * FROM `" + table + "`", nullptr);
    readRows(database.object, "SELECT * FROM `_Columns`", nullptr);
    if (!readSummaryStream(database.object))
        return 1;
    readSummary(database.object);
    return 0;
}

} // namespace qeltmsi
