#include "qeltstpmsidatabase.h"

#include "qeltlog.h"
#include "qeltstpmsilibrary.h"
#include "qeltstpmsisummaryinformation.h"
#include "winstring.h"

#include <QSet>

#include <vector>

namespace {

struct SOpenMode {
    const char* name;
    LPCWSTR persist;
};

const SOpenMode openModes[] = {
    {"direct-create", MSIDBOPEN_CREATEDIRECT}, {"create", MSIDBOPEN_CREATE},     {"direct", MSIDBOPEN_DIRECT},
    {"read-only", MSIDBOPEN_READONLY},         {"transact", MSIDBOPEN_TRANSACT}, {"patchfile", MSIDBOPEN_PATCHFILE},
};

constexpr DWORD bufferSize = 1024;

// What the log shows instead of a value the package asks to keep out of logs.
const QString hiddenValue = QStringLiteral("**********");

const SOpenMode& openMode(int index)
{
    const int count = int(sizeof(openModes) / sizeof(openModes[0]));
    return openModes[index >= 0 && index < count ? index : TStpMsiDatabase::readOnlyMode];
}

} // namespace

TStpMsiDatabase::TStpMsiDatabase(TStpMsiLibrary* library, const QString& path, int openModeIndex)
    : TStpMsiBase(library), fPath(path), fOpenMode(openModeIndex)
{
}

TStpMsiDatabase::~TStpMsiDatabase()
{
    close();
    delete fSummaryInformation;
}

void TStpMsiDatabase::open()
{
    if (fHandle != 0)
        return;
    qeltDebug(QStringLiteral("Opening database %1").arg(fPath));
    const SOpenMode& mode = openMode(fOpenMode);
    const int result =
        int(library()->MsiOpenDatabaseW(qeltwin::wide(fPath), mode.persist, &fHandle));
    fOpened = result == 0;
    if (!fOpened) {
        fHandle = 0;
        qeltError(QStringLiteral("Could not open database with mode %1 %2: %3")
                      .arg(QString::fromLatin1(mode.name), fPath, errorText(result)));
    }
}

void TStpMsiDatabase::close()
{
    if (fHandle == 0)
        return;
    qeltDebug(QStringLiteral("Closing database %1").arg(fPath));
    closeHandle(fHandle, QStringLiteral("database"));
    fHandle = 0;
}

TQeltSymbolTable& TStpMsiDatabase::properties()
{
    if (fProperties.isEmpty())
        readProperties();
    return fProperties;
}

void TStpMsiDatabase::readProperties()
{
    TStpMsiLibrary* msi = library();
    open();
    std::vector<WCHAR> key(bufferSize), value(bufferSize);
    MSIHANDLE view = 0;
    const bool usable = msi->MsiGetDatabaseState(fHandle) != MSIDBSTATE_ERROR;
    QList<QPair<QString, QString>> rows;
    if (usable) {
        int r = int(msi->MsiDatabaseOpenViewW(fHandle, u"SELECT * FROM `Property`", &view));
        if (r == 0)
            r = int(msi->MsiViewExecute(view, 0));
        if (r == 0) {
            MSIHANDLE record = 0;
            r = check(int(msi->MsiViewFetch(view, &record)), QStringLiteral("first fetch from view"));
            while (r == 0) {
                DWORD keyLength = bufferSize, valueLength = bufferSize;
                const int keyResult =
                    check(int(msi->MsiRecordGetStringW(record, 1, key.data(), &keyLength)), QStringLiteral("get key"));
                const int valueResult = check(int(msi->MsiRecordGetStringW(record, 2, value.data(), &valueLength)),
                                              QStringLiteral("get value"));
                check(int(msi->MsiRecordClearData(record)), QStringLiteral("clearing record data"));
                if (keyResult == 0 && valueResult == 0) {
                    const QString name = QString::fromUtf16(key.data(), int(keyLength));
                    const QString text = QString::fromUtf16(value.data(), int(valueLength));
                    fProperties.setString(name, text);
                    rows.append({name, text});
                }
                closeHandle(record, QStringLiteral("database, record handle"));
                record = 0;
                r = check(int(msi->MsiViewFetch(view, &record)), QStringLiteral("subsequent fetch from view"));
            }
            if (record != 0)
                closeHandle(record, QStringLiteral("database, last record handle"));
            check(int(msi->MsiViewClose(view)), QStringLiteral("closing view"));
        }
        closeHandle(view, QStringLiteral("database, view handle"));
    }
    logProperties(rows);
    close();
}

// Written after the whole table is read: the list of hidden properties may
// come after the properties it hides.
void TStpMsiDatabase::logProperties(const QList<QPair<QString, QString>>& rows) const
{
    QSet<QString> hidden;
    for (const QString& name : fProperties.toString(QStringLiteral("MsiHiddenProperties")).split(QLatin1Char(';')))
        if (!name.trimmed().isEmpty())
            hidden.insert(name.trimmed());
    for (const auto& row : rows)
        qeltDebug(QStringLiteral("Setting Property %1=%2")
                      .arg(row.first, hidden.contains(row.first) ? hiddenValue : row.second));
}

TStpMsiSummaryInformation* TStpMsiDatabase::summaryInformation(int updateCount)
{
    if (!fSummaryInformation)
        fSummaryInformation = new TStpMsiSummaryInformation(this, updateCount);
    return fSummaryInformation;
}

bool TStpMsiDatabase::isWritable()
{
    open();
    const MSIDBSTATE state = library()->MsiGetDatabaseState(fHandle);
    close();
    return state != MSIDBSTATE_READ;
}
