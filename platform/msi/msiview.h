#pragma once

// A query on an open database and where its fetching stands.

#include "msidatabase.h"
#include "msirecord.h"

namespace qeltmsi {

class View : public Object {
public:
    // The query prepared on database; null, with an error record left, when
    // the database cannot run it.
    static std::shared_ptr<View> open(std::shared_ptr<Database> database, const QString& query);

    bool execute();
    bool isExecuted() const { return fExecuted; }
    // The next row, or null after the last one.
    std::shared_ptr<Record> fetch();
    void close();

private:
    View(std::shared_ptr<Database> database, LibmsiQuery* query) : fDatabase(std::move(database)), fQuery(query) {}

    // Declared first so that the query is released before its database.
    std::shared_ptr<Database> fDatabase;
    GObjectPtr<LibmsiQuery> fQuery;
    bool fExecuted = false;
};

} // namespace qeltmsi
