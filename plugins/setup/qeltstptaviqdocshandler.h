#pragma once

#include "qeltstphandler.h"

#include <QString>

class QFile;
class QFileInfo;

// The kind "tqdocsinstaller": copies a documentation tree from the disc to a
// directory the user chooses on the two pages this kind adds to the install
// action, and records that directory in the registry. It is the one kind
// that reports progress file by file and lets the user cancel while it
// works: the copy stops before its next block once the manager's cancel
// flag is up.
class TStpTaviqDocsHandler : public TStpHandler {
    Q_OBJECT
public:
    // Adds the welcome and destination pages to the manager's install action
    // and stores the size the documentation needs there as "src_size".
    TStpTaviqDocsHandler(TQeltXmlNode* component, TStpManager* manager);
    ~TStpTaviqDocsHandler() override;

    static TStpHandler* create(TStpManager* manager, TQeltXmlNode* component);
    static void registerHandler();

    // The welcome and destination pages.
    void init() override;

    // The located <srcdir> ("Help" when empty) as an absolute directory;
    // empty when it is not a directory found, or is the program's own directory.
    virtual QString srcDir();
    // The install action's "destination_path", which the destination page stores.
    virtual QString destination();
    // Records the destination under the product's install path key; silent on failure.
    virtual void writeInstallLocation();
    // Megabytes the documentation needs: <size>, 500 when empty, 0 for a text that is no number.
    virtual int getSrcSize();
    // The number of files, the progress maximum: <filecount>, 10000 when empty.
    virtual int getSrcFileCount();

    QString sourceDirectory() const { return fSourceDir; }
    QString lastError() const { return fLastError; }
    int copiedFiles() const { return fCopiedFiles; }
    int fileCount() const { return fFileCount; }
    // Why the tree cannot be copied from src to dst at all; null when it can.
    QString copyRefusal(const QString& src, const QString& dst) const;

public slots:
    // Copies the tree to destination(): status 4 and the install location
    // recorded, or status 5 with the fatal message "Copy failed: %1".
    bool setup() override;
    bool remove() override;
    // The copy obeys the cancel flag instead.
    void abort() override;
    // Copies the entries of src into dst, creating dst's last level; stops at
    // the first failure, keeping what was copied.
    bool copyDir(const QString& src, const QString& dst);
    // Copies one regular file; a partly written dst is removed on failure.
    bool copyFile(const QString& src, const QString& dst);

private:
    int readCount(const QString& key, const QString& function, int def);
    bool copyEntry(const QFileInfo& source, const QString& dst);
    bool copyContents(QFile& in, QFile& out, qint64 size);
    qint64 copyBlockByKernel(QFile& in, QFile& out, qint64 offset, qint64 length);
    qint64 copyBlockByBuffer(QFile& in, QFile& out, qint64 length);
    bool seekBoth(QFile& in, QFile& out, qint64 offset);
    bool failFile(QFile& in, QFile& out, const QString& error);
    void countCopiedFile();

    QString fSourceDir;
    QString fDestination;
    int fCopiedFiles = 0;
    int fFileCount = 0;
    QString fLastError;
};
