#include "library.h"
#include "msitestpackages.h"
#include "qelttestenvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace msitest;

namespace {

class DatabaseTest : public IsolatedTest { };

TEST_F(DatabaseTest, ABareMsiDllIsThisStandIn)
{
    EXPECT_EQ(QFileInfo(QStringLiteral(QELT_MSI_STAND_IN)).canonicalFilePath(),
        QFileInfo(qeltStandInLibraryPath(QStringLiteral("msi.dll"))).canonicalFilePath());
}

TEST_F(DatabaseTest, PackagesOfBothArchitecturesGiveTheirProperties)
{
    for (const QString& name : {QStringLiteral("sample-x86.msi"), QStringLiteral("sample-x64.msi")}) {
        const MSIHANDLE database = openPackage(name);
        ASSERT_NE(0u, database) << name.toStdString();
        EXPECT_EQ(MSIDBSTATE_READ, MsiGetDatabaseState(database));
        const QMap<QString, QString> rows = propertyRows(database);
        EXPECT_EQ("{6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8}", rows.value("ProductCode"));
        EXPECT_EQ("{0A1B2C3D-4E5F-4061-8273-9485A6B7C8D9}", rows.value("UpgradeCode"));
        EXPECT_EQ("1.2.3", rows.value("ProductVersion"));
        EXPECT_EQ("Qelt Sample", rows.value("ProductName"));
        EXPECT_EQ("Korvale", rows.value("Manufacturer"));
        EXPECT_EQ(0u, MsiCloseHandle(database));
    }
}

TEST_F(DatabaseTest, OpeningAnswersWindowsCodes)
{
    const QString garbage = writeFile("garbage.msi", QByteArray(4096, 'x'));
    const QString folder = path("folder.msi");
    QDir().mkpath(folder);
    const struct {
        QString path;
        LPCWSTR persist;
        UINT result;
    } cases[] = {
        {package("sample-x86.msi"), MSIDBOPEN_READONLY, ERROR_SUCCESS},
        {path("missing.msi"), MSIDBOPEN_READONLY, ERROR_OPEN_FAILED},
        {garbage, MSIDBOPEN_READONLY, ERROR_OPEN_FAILED},
        {folder, MSIDBOPEN_READONLY, ERROR_OPEN_FAILED},
        {QString(""), MSIDBOPEN_READONLY, ERROR_OPEN_FAILED},
        {package("sample-x86.msi"), MSIDBOPEN_TRANSACT, ERROR_INVALID_PARAMETER},
        {package("sample-x86.msi"), MSIDBOPEN_DIRECT, ERROR_INVALID_PARAMETER},
        {path("new.msi"), MSIDBOPEN_CREATE, ERROR_INVALID_PARAMETER},
        {path("new.msi"), MSIDBOPEN_CREATEDIRECT, ERROR_INVALID_PARAMETER},
        {package("sample-x86.msi"), MSIDBOPEN_PATCHFILE, ERROR_INVALID_PARAMETER},
    };
    for (const auto& c : cases) {
        MSIHANDLE database = 0;
        EXPECT_EQ(c.result, MsiOpenDatabaseW(qeltwin::wide(c.path), c.persist, &database)) << c.path.toStdString();
        EXPECT_EQ(c.result == ERROR_SUCCESS, database != 0);
        MsiCloseHandle(database);
    }
    // Nothing was created or changed by a refused mode.
    EXPECT_FALSE(QFile::exists(path("new.msi")));
    MSIHANDLE database = 0;
    EXPECT_EQ(UINT(ERROR_INVALID_PARAMETER), MsiOpenDatabaseW(nullptr, MSIDBOPEN_READONLY, &database));
    EXPECT_EQ(UINT(ERROR_INVALID_PARAMETER),
        MsiOpenDatabaseW(qeltwin::wide(package("sample-x86.msi")), MSIDBOPEN_READONLY, nullptr));
    EXPECT_EQ(MSIDBSTATE_ERROR, MsiGetDatabaseState(0));
    EXPECT_EQ(MSIDBSTATE_ERROR, MsiGetDatabaseState(12345));
}

TEST_F(DatabaseTest, FetchingEndsWithNoMoreItemsAndCanStartAgain)
{
    const MSIHANDLE database = openPackage("long-values.msi");
    ASSERT_NE(0u, database);
    MSIHANDLE view = 0, record = 0;
    ASSERT_EQ(0u, MsiDatabaseOpenViewW(database, u"SELECT * FROM `Property`", &view));
    EXPECT_EQ(UINT(ERROR_FUNCTION_FAILED), MsiViewFetch(view, &record));
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(0u, MsiViewExecute(view, 0));
        int rows = 0;
        while (MsiViewFetch(view, &record) == ERROR_SUCCESS) {
            ++rows;
            MsiCloseHandle(record);
        }
        EXPECT_EQ(4, rows);
        EXPECT_EQ(UINT(ERROR_NO_MORE_ITEMS), MsiViewFetch(view, &record));
        EXPECT_EQ(UINT(ERROR_NO_MORE_ITEMS), MsiViewFetch(view, &record));
        EXPECT_EQ(0u, MsiViewClose(view));
    }
    EXPECT_EQ(UINT(ERROR_INVALID_PARAMETER), MsiViewFetch(view, nullptr));
    EXPECT_EQ(UINT(ERROR_INVALID_HANDLE), MsiViewFetch(database, &record));
    EXPECT_EQ(UINT(ERROR_INVALID_HANDLE), MsiViewExecute(database, 0));
    EXPECT_EQ(UINT(ERROR_INVALID_HANDLE), MsiViewClose(0));
    MsiCloseHandle(view);
    MsiCloseHandle(database);
}

TEST_F(DatabaseTest, AViewKeepsItsDatabaseAfterTheDatabaseHandleIsClosed)
{
    const MSIHANDLE database = openPackage("sample-x86.msi");
    MSIHANDLE view = 0, record = 0;
    ASSERT_EQ(0u,
        MsiDatabaseOpenViewW(database, u"SELECT `Value` FROM `Property` WHERE `Property` = 'ProductVersion'", &view));
    EXPECT_EQ(0u, MsiCloseHandle(database));
    ASSERT_EQ(0u, MsiViewExecute(view, 0));
    ASSERT_EQ(0u, MsiViewFetch(view, &record));
    EXPECT_EQ("1.2.3", field(record, 1));
    MsiCloseHandle(record);
    MsiCloseHandle(view);
}

TEST_F(DatabaseTest, AQueryThatCannotRunLeavesAnErrorRecordOnce)
{
    const MSIHANDLE database = openPackage("sample-x86.msi");
    EXPECT_EQ(0u, MsiGetLastErrorRecord());
    for (const char16_t* query : {u"SELECT * FROM `NoSuchTable`", u"THIS IS NO QUERY"}) {
        MSIHANDLE view = 0;
        EXPECT_EQ(UINT(ERROR_BAD_QUERY_SYNTAX), MsiDatabaseOpenViewW(database, query, &view));
        EXPECT_EQ(0u, view);
        const MSIHANDLE error = MsiGetLastErrorRecord();
        ASSERT_NE(0u, error);
        EXPECT_EQ("2228", field(error, 1));
        EXPECT_EQ(QString::fromUtf16(query), field(error, 4));
        EXPECT_EQ(0u, MsiGetLastErrorRecord());
        MsiCloseHandle(error);
    }
    MSIHANDLE view = 0;
    EXPECT_EQ(UINT(ERROR_INVALID_HANDLE), MsiDatabaseOpenViewW(0, u"SELECT * FROM `Property`", &view));
    EXPECT_EQ(UINT(ERROR_INVALID_PARAMETER), MsiDatabaseOpenViewW(database, nullptr, &view));
    MsiCloseHandle(database);
}

TEST_F(DatabaseTest, HandlesAreClosedOnceAndNotGivenOutAgain)
{
    const MSIHANDLE first = openPackage("sample-x86.msi");
    ASSERT_NE(0u, first);
    EXPECT_EQ(0u, MsiCloseHandle(first));
    EXPECT_EQ(UINT(ERROR_INVALID_HANDLE), MsiCloseHandle(first));
    EXPECT_EQ(0u, MsiCloseHandle(0));
    const MSIHANDLE second = openPackage("sample-x86.msi");
    EXPECT_NE(first, second);
    EXPECT_EQ(MSIDBSTATE_ERROR, MsiGetDatabaseState(first));

    const MSIHANDLE third = openPackage("sample-x64.msi");
    EXPECT_EQ(2u, MsiCloseAllHandles());
    EXPECT_EQ(0u, MsiCloseAllHandles());
    EXPECT_EQ(UINT(ERROR_INVALID_HANDLE), MsiCloseHandle(third));
}

} // namespace
