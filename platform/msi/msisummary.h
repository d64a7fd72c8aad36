#pragma once

// The summary information stream of a package, read-only.

#include "msidatabase.h"

namespace qeltmsi {

class SummaryInformation : public Object {
public:
    // Null when the package has no readable summary stream.
    static std::shared_ptr<SummaryInformation> open(std::shared_ptr<Database> database, UINT updateCount);

    LibmsiSummaryInfo* summary() const { return fSummary.get(); }

private:
    SummaryInformation(std::shared_ptr<Database> database, LibmsiSummaryInfo* summary)
        : fDatabase(std::move(database)), fSummary(summary)
    {
    }

    std::shared_ptr<Database> fDatabase;
    GObjectPtr<LibmsiSummaryInfo> fSummary;
};

} // namespace qeltmsi
