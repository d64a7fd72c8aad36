#pragma once

#include "msi.h"

#include <QObject>
#include <QString>

class TStpMsiLibrary;

// The reference-counted base of the Windows Installer access layer. Every
// object but the library object holds one counted reference to the library
// and hears when it is opened and when it is about to close. Objects made
// with new and shared are released with deref(); objects on the stack are
// simply destroyed. The counts are plain integers: everything runs on the
// GUI thread.
class TStpMsiBase : public QObject {
    Q_OBJECT
public:
    // Count 1; takes a reference to library when there is one.
    TStpMsiBase(TStpMsiLibrary* library, QObject* parent = nullptr, const char* name = nullptr);
    // Gives back the library reference the object still holds.
    ~TStpMsiBase() override;

    void ref();
    // Drops one reference; the last one gives back the library reference and
    // deletes the object.
    void deref();
    int refCount() const { return fRefCount; }

    // Logs "what : text" when code or the error text of code says anything;
    // answers code.
    int check(int code, const QString& what);
    // Closes h, checked as "Could not close handle (what)".
    int closeHandle(MSIHANDLE h, const QString& what);
    // The system text of code; for 0 the text of Windows Installer's last
    // error record (empty when there is none); "Unknown error : code" for a
    // code without a text.
    QString errorText(int code);

public slots:
    virtual void libraryClosing();
    virtual void libraryOpened();

public:
    virtual TStpMsiLibrary* library();
    virtual void open() = 0;
    virtual void close() = 0;

private:
    QString lastErrorRecordText();
    void releaseLibrary();

    TStpMsiLibrary* fLibrary = nullptr;
    int fRefCount = 1;
};
