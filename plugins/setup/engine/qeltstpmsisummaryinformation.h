#pragma once

#include "qeltstpmsibase.h"
#include "qeltsymboltable.h"

class TStpMsiDatabase;

// The summary information stream of one package, read into symbols once:
// numbers as integers, texts as strings and times as "yyyymmddhhmmss" (UTC).
// Several names share a property id ("RevNumber" and "PackageCode") and
// each of them receives the value.
class TStpMsiSummaryInformation : public TStpMsiBase {
public:
    // Takes a reference to the database's library; the database is not owned.
    TStpMsiSummaryInformation(TStpMsiDatabase* database, int updateCount);
    ~TStpMsiSummaryInformation() override;

    void open() override;
    void close() override;

    // The summary properties, read on the first call that finds the table
    // empty; the package is opened for the read and closed again.
    TQeltSymbolTable& properties();

private:
    void readProperties();
    // Reads one property into the table; false ends the reading.
    bool readProperty(const QString& name, UINT id);

    TStpMsiDatabase* fDatabase;
    int fUpdateCount;
    MSIHANDLE fHandle = 0;
    TQeltSymbolTable fProperties;
};
