#include "qeltstpmsibase.h"

#include "formatmessage.h"
#include "localmem.h"
#include "qeltlog.h"
#include "qeltstpmsilibrary.h"
#include "userlocale.h"

#include <vector>

TStpMsiBase::TStpMsiBase(TStpMsiLibrary* library, QObject* parent, const char* name)
    : QObject(parent), fLibrary(library)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    if (!fLibrary)
        return;
    fLibrary->ref();
    connect(fLibrary, &TStpMsiLibrary::opened, this, &TStpMsiBase::libraryOpened);
    connect(fLibrary, &TStpMsiLibrary::closing, this, &TStpMsiBase::libraryClosing);
}

TStpMsiBase::~TStpMsiBase()
{
    releaseLibrary();
}

void TStpMsiBase::releaseLibrary()
{
    if (!fLibrary)
        return;
    TStpMsiLibrary* library = fLibrary;
    fLibrary = nullptr;
    disconnect(library, nullptr, this, nullptr);
    library->deref();
}

void TStpMsiBase::ref()
{
    ++fRefCount;
}

void TStpMsiBase::deref()
{
    if (--fRefCount > 0)
        return;
    if (fLibrary)
        releaseLibrary();
    else
        qeltDebug(QStringLiteral("base has no library!"));
    delete this;
}

TStpMsiLibrary* TStpMsiBase::library()
{
    return fLibrary;
}

void TStpMsiBase::libraryClosing()
{
}

void TStpMsiBase::libraryOpened()
{
}

int TStpMsiBase::check(int code, const QString& what)
{
    const QString text = errorText(code);
    if (!text.isEmpty() || code != 0)
        qeltDebug(QStringLiteral("%1 : %2").arg(what, text));
    return code;
}

int TStpMsiBase::closeHandle(MSIHANDLE h, const QString& what)
{
    return check(int(library()->MsiCloseHandle(h)), QStringLiteral("Could not close handle (%1)").arg(what));
}

QString TStpMsiBase::errorText(int code)
{
    QString text;
    if (code == 0) {
        text = lastErrorRecordText();
    } else {
        LPWSTR message = nullptr;
        const DWORD length = FormatMessageW(
            FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr,
            DWORD(code), LANG_USER_DEFAULT, reinterpret_cast<LPWSTR>(&message), 0, nullptr);
        if (length > 0 && message)
            text = QString::fromUtf16(message, int(length));
        LocalFree(message);
    }
    if (text.isEmpty() && code != 0)
        text = QStringLiteral("Unknown error : %1").arg(code);
    return text;
}

QString TStpMsiBase::lastErrorRecordText()
{
    TStpMsiLibrary* msi = library();
    const MSIHANDLE record = msi->MsiGetLastErrorRecord();
    if (record == 0)
        return QString();
    QString text;
    DWORD length = 0;
    WCHAR none[1] = {0};
    if (msi->MsiFormatRecordW(0, record, none, &length) == ERROR_MORE_DATA) {
        ++length;
        std::vector<WCHAR> buffer(length);
        if (msi->MsiFormatRecordW(0, record, buffer.data(), &length) == ERROR_SUCCESS)
            text = QString::fromUtf16(buffer.data(), int(length));
    }
    msi->MsiCloseHandle(record);
    return text;
}
