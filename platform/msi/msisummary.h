#pragma once

// The summary information stream of a package, read-only.

#include "msidatabase.h"

namespace qeltmsi {

class SummaryInformation : public Object {
public:
    // Packages are only read: the update count allows no change.
    explicit SummaryInformation(std::shared_ptr<Database> database) : fDatabase(std::move(database)) {}

    const SummaryStream& summary() const { return fDatabase->summary(); }

private:
    std::shared_ptr<Database> fDatabase;
};

} // namespace qeltmsi
