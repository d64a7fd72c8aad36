#include "msitestlog.h"
#include "qeltstpmsidatabase.h"
#include "qeltstpmsilibrary.h"
#include "qeltstpmsisummaryinformation.h"

#include <QDateTime>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>

namespace {

class MsiSummaryTest : public MsiLoggedTest {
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

    // The creation time that msiinfo reports, as the layer writes it.
    static QString creationTimeByMsiinfo(const QString& package)
    {
        QProcess msiinfo;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TZ", "UTC");
        msiinfo.setProcessEnvironment(environment);
        msiinfo.start("/usr/bin/msiinfo", {"suminfo", package});
        if (!msiinfo.waitForFinished())
            return QString();
        const QRegularExpression created("^Created: (.*)$", QRegularExpression::MultilineOption);
        const QString text = created.match(QString::fromUtf8(msiinfo.readAllStandardOutput())).captured(1).simplified();
        return QLocale::c().toDateTime(text, "ddd MMM d HH:mm:ss yyyy").toString("yyyyMMddHHmmss");
    }

    TStpMsiLibrary* fLibrary = nullptr;
};

TEST_F(MsiSummaryTest, PackagesOfBothArchitecturesGiveTheirSummary)
{
    const struct {
        const char* package;
        const char* platform;
    } cases[] = {{"sample-x86.msi", "Intel;1033"}, {"sample-x64.msi", "x64;1033"}};
    for (const auto& c : cases) {
        const QString package = msiTestPackage(c.package);
        TStpMsiDatabase database(fLibrary, package, TStpMsiDatabase::readOnlyMode);
        const TQeltSymbolTable& summary = database.summaryInformation(0)->properties();
        EXPECT_EQ(c.platform, summary.toString("Template"));
        EXPECT_EQ("Qelt Sample", summary.toString("Subject"));
        EXPECT_EQ("Korvale", summary.toString("Author"));
        EXPECT_EQ("A sample package of the tests", summary.toString("Comments"));
        EXPECT_TRUE(QRegularExpression("^\\{[0-9A-F-]{36}\\}$").match(summary.toString("PackageCode")).hasMatch());
        EXPECT_EQ(summary.toString("RevNumber"), summary.toString("PackageCode"));
        EXPECT_EQ(SQeltSymbol::Int, summary.type("PageCount"));
        EXPECT_EQ(200, summary.toInt("PageCount"));
        EXPECT_EQ(200, summary.toInt("MinVersion"));
        EXPECT_EQ(summary.toInt("WordCount"), summary.toInt("SourceFlags"));
        EXPECT_FALSE(summary.contains("LastPrinted"));
        EXPECT_EQ(creationTimeByMsiinfo(package), summary.toString("Create_Dtm"));
        EXPECT_EQ(14, summary.toString("LastSave_Dtm").size());

        const QStringList log = takeLog();
        EXPECT_EQ(QStringList({"Opening database " + package, "Opening summary info " + package,
                               "Closing summary info " + package, "Closing database " + package}),
                  log.filter(QRegularExpression("^(Opening|Closing) ")));
        EXPECT_EQ(0u, database.handle());
    }
}

TEST_F(MsiSummaryTest, LongTextsAreReadAgainAndThePackageCodeAfterThem)
{
    TStpMsiDatabase database(fLibrary, msiTestPackage("long-values.msi"), TStpMsiDatabase::readOnlyMode);
    const TQeltSymbolTable& summary = database.summaryInformation(0)->properties();
    EXPECT_EQ(QString(1023, 's'), summary.toString("Subject"));
    EXPECT_EQ(QString(1500, 'a'), summary.toString("Author"));
    EXPECT_EQ("{2C3D4E5F-6071-4283-94A5-B6C7D8E9F001}", summary.toString("PackageCode"));
    EXPECT_EQ(summary.toInt("CharCount"), summary.toInt("TransformFlags"));
    EXPECT_TRUE(summary.contains("TransformFlags"));
    EXPECT_FALSE(summary.contains("Create_Dtm"));
    EXPECT_TRUE(takeLog().filter("ERROR").isEmpty());
}

TEST_F(MsiSummaryTest, WithoutAPackageTheSummaryStaysEmpty)
{
    TStpMsiDatabase database(fLibrary, path("missing.msi"), TStpMsiDatabase::readOnlyMode);
    EXPECT_TRUE(database.summaryInformation(0)->properties().isEmpty());
    EXPECT_TRUE(takeLog().contains("Opening summary information : The parameter is incorrect.\r"));
}

TEST_F(MsiSummaryTest, ALibraryWithoutSummaryFunctionsGivesAnEmptySummary)
{
    TStpMsiLibrary library(QStringLiteral(QELT_MSI_PARTIAL_DIR "/msi.dll"));
    TStpMsiDatabase database(&library, msiTestPackage("sample-x86.msi"), TStpMsiDatabase::readOnlyMode);
    EXPECT_EQ("1.2.3", database.properties().toString("ProductVersion"));
    EXPECT_TRUE(database.summaryInformation(0)->properties().isEmpty());
    EXPECT_TRUE(takeLog().contains("Opening summary information : Function could not be executed.\r"));
}

} // namespace
