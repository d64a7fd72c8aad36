#pragma once

#include "qeltstpmsibase.h"
#include "qeltsymboltable.h"

#include <QString>

class TStpMsiSummaryInformation;

// One package (.msi file) and its Property table. Nothing is held open
// between calls: properties() opens the package, reads the table once and
// closes it again.
class TStpMsiDatabase : public TStpMsiBase {
public:
    // The open modes by index: the name written in the failure line and the
    // persist value handed to MsiOpenDatabaseW. The system reads packages
    // with index 3, read-only.
    static constexpr int readOnlyMode = 3;

    // Takes a library reference; nothing is opened yet.
    TStpMsiDatabase(TStpMsiLibrary* library, const QString& path, int openModeIndex);
    // Closes the package and deletes the summary object.
    ~TStpMsiDatabase() override;

    // Opens the package unless it is open; isOpened() tells how it went.
    void open() override;
    void close() override;

    bool isOpened() const { return fOpened; }
    MSIHANDLE handle() const { return fHandle; }
    QString path() const { return fPath; }

    // The Property table as string symbols, read on the first call that
    // finds the table empty. A row whose key or value does not fit 1024
    // characters with the terminator is skipped.
    TQeltSymbolTable& properties();
    // The package's summary information, made on the first call with its
    // update count and kept: later update counts change nothing.
    TStpMsiSummaryInformation* summaryInformation(int updateCount);
    // Whether the database state is other than read-only (opens and closes the package).
    bool isWritable();

private:
    void readProperties();
    void logProperties(const QList<QPair<QString, QString>>& rows) const;

    MSIHANDLE fHandle = 0;
    bool fOpened = false;
    TQeltSymbolTable fProperties;
    QString fPath;
    int fOpenMode;
    TStpMsiSummaryInformation* fSummaryInformation = nullptr;
};
