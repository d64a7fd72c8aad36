// links: qeltmsi
// runs: 400
// Arbitrary bytes as a Windows Installer package: the stand-in opens it
// (MsiOpenDatabaseW), reads the Property and File tables and every summary
// property. libmsi's own faults on damaged packages must end as an error
// code here, never as a crash of this process. Each input is a file of its
// own, so that no verdict on an earlier file is taken for it.
#include "msiquery.h"
#include "winstring.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

QTemporaryDir* workDirectory = nullptr;

void readRows(MSIHANDLE database, const char16_t* query)
{
    MSIHANDLE view = 0;
    if (MsiDatabaseOpenViewW(database, query, &view) != ERROR_SUCCESS)
        return;
    if (MsiViewExecute(view, 0) == ERROR_SUCCESS) {
        MSIHANDLE record = 0;
        while (MsiViewFetch(view, &record) == ERROR_SUCCESS) {
            for (UINT field = 0; field <= 8; ++field) {
                WCHAR buffer[1024];
                DWORD length = 1024;
                MsiRecordGetStringW(record, field, buffer, &length);
            }
            MsiCloseHandle(record);
        }
        MsiViewClose(view);
    }
    MsiCloseHandle(view);
}

void readSummary(MSIHANDLE database)
{
    MSIHANDLE summary = 0;
    if (MsiGetSummaryInformationW(database, nullptr, 0, &summary) != ERROR_SUCCESS)
        return;
    for (UINT property = 0; property <= PID_SECURITY; ++property) {
        UINT type = 0;
        INT integer = 0;
        FILETIME time{};
        WCHAR buffer[1024];
        DWORD length = 1024;
        MsiSummaryInfoGetPropertyW(summary, property, &type, &integer, &time, buffer, &length);
    }
    MsiCloseHandle(summary);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    workDirectory = new QTemporaryDir();
    if (!workDirectory->isValid())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static unsigned long long count = 0;
    const QString path = workDirectory->filePath(QStringLiteral("input-%1.msi").arg(++count));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    file.close();
    MSIHANDLE database = 0;
    if (MsiOpenDatabaseW(qeltwin::wide(path), MSIDBOPEN_READONLY, &database) == ERROR_SUCCESS) {
        readRows(database, u"SELECT * FROM `Property`");
        readRows(database, u"SELECT `File`, `Component_`, `FileName`, `FileSize`, `Sequence` FROM `File`");
        readSummary(database);
        MsiCloseHandle(database);
    }
    QFile::remove(path);
    return 0;
}
