#include "msitestlog.h"
#include "qeltstpmsidatabase.h"
#include "qeltstpmsilibrary.h"
#include "qeltstpmsisummaryinformation.h"

namespace {

class MsiDatabaseTest : public MsiLoggedTest {
protected:
    void SetUp() override
    {
        MsiLoggedTest::SetUp();
        fLibrary = stpMsiLibrary();
    }
    void TearDown() override
    {
        fLibrary->deref();
        MsiLoggedTest::TearDown();
    }

    TStpMsiLibrary* fLibrary = nullptr;
};

TEST_F(MsiDatabaseTest, PackagesOfBothArchitecturesGiveTheirPropertyTable)
{
    for (const QString& name : {QStringLiteral("sample-x86.msi"), QStringLiteral("sample-x64.msi")}) {
        const QString package = msiTestPackage(name);
        TStpMsiDatabase database(fLibrary, package, TStpMsiDatabase::readOnlyMode);
        const TQeltSymbolTable& properties = database.properties();
        EXPECT_TRUE(database.isOpened());
        EXPECT_EQ(0u, database.handle());
        EXPECT_EQ("{6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8}", properties.toString("ProductCode"));
        EXPECT_EQ("{0A1B2C3D-4E5F-4061-8273-9485A6B7C8D9}", properties.toString("UpgradeCode"));
        EXPECT_EQ("1.2.3", properties.toString("ProductVersion"));
        EXPECT_EQ("Qelt Sample", properties.toString("ProductName"));
        EXPECT_EQ(SQeltSymbol::String, properties.type("ProductName"));

        const QStringList log = takeLog();
        EXPECT_EQ("Opening database " + package, log.value(0));
        EXPECT_TRUE(log.contains("subsequent fetch from view : No more data is available.\r"));
        EXPECT_TRUE(log.contains("Setting Property ProductVersion=1.2.3"));
        EXPECT_EQ("Closing database " + package, log.value(log.size() - 1));
    }
}

TEST_F(MsiDatabaseTest, HiddenPropertiesAreMaskedInTheLogOnly)
{
    TStpMsiDatabase database(fLibrary, msiTestPackage("sample-x86.msi"), TStpMsiDatabase::readOnlyMode);
    EXPECT_EQ("hunter2", database.properties().toString("SECRETKEY"));
    const QStringList log = takeLog();
    EXPECT_TRUE(log.contains("Setting Property SECRETKEY=**********"));
    EXPECT_TRUE(log.filter("hunter2").isEmpty());
    EXPECT_TRUE(log.contains("Setting Property MsiHiddenProperties=SECRETKEY;NOSUCHPROPERTY"));
}

TEST_F(MsiDatabaseTest, ARowThatDoesNotFitIsSkippedAndReadingGoesOn)
{
    TStpMsiDatabase database(fLibrary, msiTestPackage("long-values.msi"), TStpMsiDatabase::readOnlyMode);
    const TQeltSymbolTable& properties = database.properties();
    EXPECT_EQ(QStringList({"After", "Before", "Long1023"}), properties.keys());
    EXPECT_EQ(QString(1023, 'v'), properties.toString("Long1023"));
    EXPECT_TRUE(takeLog().contains("get value : More data is available.\r"));
}

TEST_F(MsiDatabaseTest, TheTableIsReadOnce)
{
    TStpMsiDatabase database(fLibrary, msiTestPackage("sample-x86.msi"), TStpMsiDatabase::readOnlyMode);
    database.properties();
    takeLog();
    EXPECT_EQ("1.2.3", database.properties().toString("ProductVersion"));
    EXPECT_TRUE(takeLog().isEmpty());
}

TEST_F(MsiDatabaseTest, APackageThatCannotBeOpenedGivesNothingAndIsTriedAgain)
{
    const QString package = path("missing.msi");
    TStpMsiDatabase database(fLibrary, package, TStpMsiDatabase::readOnlyMode);
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_TRUE(database.properties().isEmpty());
        EXPECT_FALSE(database.isOpened());
        EXPECT_EQ(QStringList({"Opening database " + package,
                               "ERROR Could not open database with mode read-only " + package
                                   + ": The system cannot open the device or file specified.\r"}),
                  takeLog());
    }
}

TEST_F(MsiDatabaseTest, ObjectsHoldOneLibraryReferenceEach)
{
    const int before = fLibrary->refCount();
    auto* database = new TStpMsiDatabase(fLibrary, msiTestPackage("sample-x86.msi"), TStpMsiDatabase::readOnlyMode);
    EXPECT_EQ(before + 1, fLibrary->refCount());
    TStpMsiSummaryInformation* summary = database->summaryInformation(0);
    EXPECT_EQ(before + 2, fLibrary->refCount());
    EXPECT_EQ(summary, database->summaryInformation(1));
    EXPECT_EQ(fLibrary, summary->library());
    database->ref();
    database->deref();
    EXPECT_EQ(before + 2, fLibrary->refCount());
    database->deref();
    EXPECT_EQ(before, fLibrary->refCount());
}

TEST_F(MsiDatabaseTest, APackageOpenedReadOnlyIsNotWritable)
{
    TStpMsiDatabase database(fLibrary, msiTestPackage("sample-x86.msi"), TStpMsiDatabase::readOnlyMode);
    EXPECT_FALSE(database.isWritable());
    EXPECT_EQ(0u, database.handle());
}

} // namespace
