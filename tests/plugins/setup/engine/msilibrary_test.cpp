#include "msitestlog.h"
#include "qeltstpmsidatabase.h"
#include "qeltstpmsilibrary.h"
#include "winstring.h"

#include <functional>

namespace {

const QString standIn = QStringLiteral(QELT_MSI_STAND_IN_DIR "/msi.dll");
const QString partial = QStringLiteral(QELT_MSI_PARTIAL_DIR "/msi.dll");

class MsiLibraryTest : public MsiLoggedTest {
protected:
    static QStringList unresolved(const QString& function, const QString& library)
    {
        return {QStringLiteral("ERROR Could not resolve function: %1 in library: %2").arg(function, library)};
    }
};

TEST_F(MsiLibraryTest, TheProcessLibraryIsCountedAndNamesMsiDll)
{
    TStpMsiLibrary* library = stpMsiLibrary();
    EXPECT_EQ(2, library->refCount());
    EXPECT_EQ("msi.dll", library->path());
    EXPECT_EQ(library, library->library());
    EXPECT_FALSE(library->isLoaded());
    EXPECT_EQ(library, stpMsiLibrary());
    EXPECT_EQ(3, library->refCount());
    library->deref();
    library->deref();
    EXPECT_EQ(1, library->refCount());

    // A bare msi.dll is the stand-in beside the platform libraries.
    EXPECT_EQ(MSIDBSTATE_ERROR, library->MsiGetDatabaseState(0));
    EXPECT_TRUE(library->isLoaded());
    EXPECT_TRUE(takeLog().isEmpty());
}

TEST_F(MsiLibraryTest, WithoutTheLibraryEveryFunctionAnswersItsFallback)
{
    const QString missing = path("nowhere") + "/msi.dll";
    TStpMsiLibrary library(missing);
    MSIHANDLE handle = 0;
    WCHAR buffer[8];
    DWORD length = 8;
    UINT type = 0;
    INT integer = 0;
    FILETIME time{};
    const struct {
        const char* function;
        std::function<qint64()> call;
        qint64 result;
    } cases[] = {
        {"MsiGetSummaryInformationW", [&] { return library.MsiGetSummaryInformationW(0, u"x.msi", 0, &handle); }, 1626},
        {"MsiSummaryInfoGetPropertyW",
            [&] { return library.MsiSummaryInfoGetPropertyW(1, 2, &type, &integer, &time, buffer, &length); }, 1626},
        {"MsiSummaryInfoPersist", [&] { return library.MsiSummaryInfoPersist(1); }, 1626},
        {"MsiOpenDatabaseW", [&] { return library.MsiOpenDatabaseW(u"x.msi", MSIDBOPEN_READONLY, &handle); }, 1626},
        {"MsiFormatRecordW", [&] { return library.MsiFormatRecordW(0, 1, buffer, &length); }, 1626},
        {"MsiGetLastErrorRecord", [&] { return library.MsiGetLastErrorRecord(); }, 0},
        {"MsiGetDatabaseState", [&] { return library.MsiGetDatabaseState(1); }, -1},
        {"MsiDatabaseOpenViewW", [&] { return library.MsiDatabaseOpenViewW(1, u"SELECT * FROM `Property`", &handle); },
            1626},
        {"MsiViewExecute", [&] { return library.MsiViewExecute(1, 0); }, 1626},
        {"MsiViewFetch", [&] { return library.MsiViewFetch(1, &handle); }, 1626},
        {"MsiViewClose", [&] { return library.MsiViewClose(1); }, 1626},
        {"MsiRecordGetStringW", [&] { return library.MsiRecordGetStringW(1, 1, buffer, &length); }, 1626},
        {"MsiRecordClearData", [&] { return library.MsiRecordClearData(1); }, 1626},
        {"MsiCloseHandle", [&] { return library.MsiCloseHandle(1); }, 1626},
        {"MsiCloseAllHandles", [&] { return library.MsiCloseAllHandles(); }, 1626},
        {"MsiSetInternalUI", [&] { return library.MsiSetInternalUI(INSTALLUILEVEL_NONE, nullptr); }, 0},
        {"MsiQueryProductStateW",
            [&] { return library.MsiQueryProductStateW(u"{00000000-0000-0000-0000-000000000000}"); }, -1},
        {"MsiOpenProductW", [&] { return library.MsiOpenProductW(u"{00000000-0000-0000-0000-000000000000}", &handle); },
            1626},
        {"MsiGetProductPropertyW", [&] { return library.MsiGetProductPropertyW(1, u"VersionString", buffer, &length); },
            1626},
        {"MsiSetExternalUIW", [&] { return qint64(library.MsiSetExternalUIW(nullptr, 0x71F, nullptr) != nullptr); }, 0},
        {"MsiEnableLogW", [&] { return library.MsiEnableLogW(0, u"log.txt", 0); }, 1626},
        {"MsiInstallProductW", [&] { return library.MsiInstallProductW(u"x.msi", u""); }, 1626},
        {"MsiApplyPatchW", [&] { return library.MsiApplyPatchW(u"x.msp", nullptr, INSTALLTYPE_DEFAULT, u""); }, 1626},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, c.call()) << c.function;
        EXPECT_EQ(QStringList({"ERROR could not load library " + missing}) + unresolved(c.function, missing), takeLog())
            << c.function;
    }
    EXPECT_FALSE(library.isLoaded());
}

TEST_F(MsiLibraryTest, ALibraryLackingSomeExportsAnswersFallbacksOnlyForThem)
{
    TStpMsiLibrary library(partial);
    MSIHANDLE handle = 0;
    EXPECT_EQ(1626u, library.MsiGetSummaryInformationW(0, u"x.msi", 0, &handle));
    EXPECT_EQ(unresolved("MsiGetSummaryInformationW", partial), takeLog());
    EXPECT_EQ(nullptr, library.MsiSetExternalUIW(nullptr, 0, nullptr));
    EXPECT_EQ(unresolved("MsiSetExternalUIW", partial), takeLog());

    const QString package = msiTestPackage("sample-x86.msi");
    ASSERT_EQ(0u, library.MsiOpenDatabaseW(qeltwin::wide(package), MSIDBOPEN_READONLY, &handle));
    EXPECT_EQ(MSIDBSTATE_READ, library.MsiGetDatabaseState(handle));
    EXPECT_EQ(0u, library.MsiCloseHandle(handle));
    EXPECT_TRUE(takeLog().isEmpty());
}

TEST_F(MsiLibraryTest, ReloadingUnloadsFirstAndTellsAroundIt)
{
    TStpMsiLibrary library(partial);
    QStringList events;
    QObject::connect(
        &library, &TStpMsiLibrary::closing, [&] { events << QStringLiteral("closing %1").arg(library.isLoaded()); });
    QObject::connect(
        &library, &TStpMsiLibrary::opened, [&] { events << QStringLiteral("opened %1").arg(library.isLoaded()); });
    library.open();
    EXPECT_EQ(QStringList({"opened 1"}), events);
    events.clear();
    library.reload(standIn);
    EXPECT_EQ(QStringList({"closing 1", "opened 1"}), events);
    EXPECT_EQ(standIn, library.path());
    events.clear();

    // A failed load still tells that the attempt is over.
    library.reload(path("nowhere") + "/msi.dll");
    EXPECT_EQ(QStringList({"closing 1", "opened 0"}), events);
    EXPECT_FALSE(library.isLoaded());
    events.clear();
    library.close();
    EXPECT_TRUE(events.isEmpty());
}

// Under the sanitizers: every unload and load of the stand-in and of its
// copy without some exports leaves calls working.
TEST_F(MsiLibraryTest, CallsWorkAfterEveryReload)
{
    TStpMsiLibrary library(standIn);
    for (const QString& next : {partial, standIn, standIn, partial, standIn}) {
        TStpMsiDatabase database(&library, msiTestPackage("sample-x64.msi"), TStpMsiDatabase::readOnlyMode);
        EXPECT_EQ("1.2.3", database.properties().toString("ProductVersion")) << next.toStdString();
        library.reload(next);
        ASSERT_TRUE(library.isLoaded());
    }
}

TEST_F(MsiLibraryTest, ErrorTextsComeFromTheSystemOrTheLastErrorRecord)
{
    TStpMsiLibrary library(standIn);
    EXPECT_EQ("Function could not be executed.\r\n", library.errorText(1626));
    EXPECT_EQ("Unknown error : 123456", library.errorText(123456));
    EXPECT_EQ("", library.errorText(0));

    MSIHANDLE database = 0, view = 0;
    const QString package = msiTestPackage("sample-x86.msi");
    ASSERT_EQ(0u, library.MsiOpenDatabaseW(qeltwin::wide(package), MSIDBOPEN_READONLY, &database));
    EXPECT_EQ(1615u, library.MsiDatabaseOpenViewW(database, u"SELECT * FROM `Nothing`", &view));
    const QString text = library.errorText(0);
    EXPECT_TRUE(text.startsWith("1: 2228 2: " + package + " 3: ")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("4: SELECT * FROM `Nothing` ")) << text.toStdString();
    // The record is handed out once.
    EXPECT_EQ("", library.errorText(0));
    library.MsiCloseHandle(database);
}

TEST_F(MsiLibraryTest, ChecksLogOnlyWhatSaysSomething)
{
    TStpMsiLibrary library(standIn);
    EXPECT_EQ(0, library.check(0, "quiet"));
    EXPECT_TRUE(takeLog().isEmpty());
    EXPECT_EQ(6, library.closeHandle(4711, "nothing"));
    EXPECT_EQ(QStringList({"Could not close handle (nothing) : The handle is invalid.\r"}), takeLog());
}

TEST_F(MsiLibraryTest, ReleasingTheLibrarysLastReferenceTellsItHasNoLibrary)
{
    auto* library = new TStpMsiLibrary(standIn);
    library->deref();
    EXPECT_EQ(QStringList({"base has no library!"}), takeLog());

    // One release too many of the process library: the next caller gets a
    // library object of its own instead of a deleted one.
    TStpMsiLibrary* process = stpMsiLibrary();
    process->deref();
    process->deref();
    EXPECT_EQ(QStringList({"base has no library!"}), takeLog());
    TStpMsiLibrary* again = stpMsiLibrary();
    EXPECT_EQ(2, again->refCount());
    EXPECT_EQ(MSIDBSTATE_ERROR, again->MsiGetDatabaseState(0));
}

} // namespace
