/*
 * Checks the built demo package and the disc that the makedisc script puts together from the build
 * tree. The package tests read the MSI with the msitools programs, while the disc tests make a
 * fresh disc in their own directory and look at its files, at the archive inside setup and at the
 * custom data near that archive's end. Copies are compared byte for byte with their sources. Parts
 * that depend on optional programs are chosen at compile time by DEMO_HAS_ macros, and tests
 * without their program are skipped.
 */
#include "demotesttools.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QtEndian>

using demotest::Document;
using demotest::run;
using demotest::sourceFile;

namespace {

// Both codes are compared as exact text, braces and capitals included, so a change of the
// package's codes must be made here too.
const QString kProductCode = QStringLiteral("{3AF29AFD-4B4E-47CA-9ADB-4F4CF100CE05}");
const QString kPackageCode = QStringLiteral("{CF431E2E-1A88-4218-818E-96F6BD68A36E}");

class DemoPackageTest : public IsolatedTest {};
class DemoDiscTest : public IsolatedTest {
protected:
    // Makes the disc from this build tree into the test's directory.
    QString makeDisc()
    {
        // An empty answer means the script failed. Callers must assert on it before going on,
        // since an empty disc would turn disc + "/setup" into "/setup" at the root of the file
        // system.
        const QString disc = path("disc");
        const int code = run("bash", {sourceFile("makedisc"), QStringLiteral(DEMO_BUILD_DIR), disc});
        return code == 0 ? disc : QString();
    }
};

QMap<QString, QString> tableRows(const QString& text)
{
    // The IDT heading lines contain tabs as well and become entries, such as one under "Property";
    // lookups by a real property name do not meet them.
    QMap<QString, QString> rows;
    // Exported tables are IDT text, with CR LF line ends.
    for (const QString& line : QString(text).remove('\r').split('\n', Qt::SkipEmptyParts)) {
        const int tab = line.indexOf('\t');
        // Splits at the first tab only, so "ProductVersion\t5.2.0" gives the key ProductVersion
        // and the value 5.2.0. A line without a tab (-1) or with an empty key (0) is dropped.
        if (tab > 0)
            rows.insert(line.left(tab), line.mid(tab + 1));
    }
    return rows;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty array as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The custom data of an archive: the custom_data_size bytes before its
// 76-byte trailer, whose size field is at offset 40.
QByteArray customData(const QString& archive)
{
    const QByteArray bytes = readAll(archive);
    // A shorter file has no full trailer, and the read at offset 40 below needs all 76 bytes.
    if (bytes.size() < 76)
        return QByteArray();
    const QByteArray trailer = bytes.right(76);
    if (!trailer.startsWith("pAyLodE"))
        return QByteArray();
    const qint32 size = qFromLittleEndian<qint32>(trailer.constData() + 40);
    // The size comes from the file, so it is held to the bytes that really lie before the trailer.
    // In a file of 10000 bytes with size 4096, the data starts at 10000 - 76 - 4096 = 5828 and
    // ends at 9924.
    if (size < 0 || size > bytes.size() - 76)
        return QByteArray();
    return bytes.mid(bytes.size() - 76 - size, size);
}

TEST_F(DemoPackageTest, PropertiesCarryTheFixedCodesAndVersion)
{
    QString output;
    ASSERT_EQ(0, run("msiinfo", {"export", QStringLiteral(DEMO_PACKAGE), "Property"}, &output));
    const QMap<QString, QString> properties = tableRows(output);
    EXPECT_EQ(kProductCode, properties.value("ProductCode"));
    EXPECT_EQ("{5C0B6647-1DBA-4A1A-8692-6886F43F56A8}", properties.value("UpgradeCode"));
    EXPECT_EQ("5.2.0", properties.value("ProductVersion"));
    EXPECT_EQ("Ostrel Taviq", properties.value("ProductName"));
    EXPECT_EQ("Korvale", properties.value("Manufacturer"));
    EXPECT_EQ("1", properties.value("ARPNOMODIFY"));
}

TEST_F(DemoPackageTest, SummaryIsForX64WithTheFixedPackageCode)
{
    QString output;
    ASSERT_EQ(0, run("msiinfo", {"suminfo", QStringLiteral(DEMO_PACKAGE)}, &output));
    // The line end is part of the text looked for, so a longer language list after 1033 would not
    // match.
    EXPECT_TRUE(output.contains("Template: x64;1033\n")) << output.toStdString();
    EXPECT_TRUE(output.contains("Revision number (UUID): " + kPackageCode + "\n")) << output.toStdString();
}

TEST_F(DemoPackageTest, CabinetHoldsTheFilesInTwoFolders)
{
    QString output;
    ASSERT_EQ(0, run("msiextract", {"-C", tempPath(), QStringLiteral(DEMO_PACKAGE)}, &output));
    const QString product = path("Korvale/Ostrel Taviq");
    for (const char* file : {"README.txt", "LICENSE.txt", "bin/taviq", "samples/harbour.tvq", "samples/lighthouse.tvq"})
        EXPECT_TRUE(QFileInfo(product + "/" + file).isFile()) << file;
    // The files above are checked by presence only; this one also proves that the content came
    // through unchanged.
    EXPECT_EQ(readAll(sourceFile("package/files/bin/taviq")), readAll(product + "/bin/taviq"));
}

TEST_F(DemoDiscTest, SetupCarriesEveryFileThatSetupXmlNames)
{
    const QString disc = makeDisc();
    ASSERT_FALSE(disc.isEmpty());
    EXPECT_TRUE(QFileInfo(disc + "/setup").isExecutable());
    EXPECT_EQ(readAll(QStringLiteral(DEMO_PACKAGE)), readAll(disc + "/OstrelTaviq.msi"));

    const QString unpacked = path("unpacked");
    ASSERT_EQ(0, run(QStringLiteral(QELT_PAYLOAD_TOOL), {"extract", disc + "/setup", unpacked}));
    EXPECT_EQ(readAll(sourceFile("setup.xml")), readAll(unpacked + "/setup.xml"));
    EXPECT_EQ(readAll(sourceFile("MID.txt")), readAll(unpacked + "/MID.txt"));

    // The document owns the tree, so setup and the iterator below are valid only while it is in
    // scope.
    Document document(unpacked + "/setup.xml");
    ASSERT_TRUE(document.parsed);
    TQeltXmlNode* setup = document.root.child("setup");
    for (TQeltXmlNodeIterator it = setup->begin("component"); it != setup->end(); ++it) {
        const QString installer = it.current()->value("installer");
        // A component may name no installer, and such a one is passed over. The others name a path
        // relative to the unpacked folder.
        if (!installer.isEmpty()) {
            EXPECT_TRUE(QFileInfo(unpacked + "/" + installer).isFile()) << installer.toStdString();
        }
    }
    // The archive renames the folder: installers/instmsi in the sources unpacks as
    // runtime/instmsi.
    EXPECT_EQ(readAll(sourceFile("installers/instmsi")), readAll(unpacked + "/runtime/instmsi"));
    EXPECT_TRUE(QFileInfo(unpacked + "/" + setup->value("agreement.path")).isFile());
    EXPECT_TRUE(QFileInfo(unpacked + "/license/Deutschland.htm").isFile());
    EXPECT_TRUE(QFileInfo(unpacked + "/license/All Other Countries.htm").isFile());
}

TEST_F(DemoDiscTest, DocumentationTreeUnpacksWithItsFolders)
{
    const QString disc = makeDisc();
    ASSERT_FALSE(disc.isEmpty());
    const QString unpacked = path("unpacked");
    ASSERT_EQ(0, run(QStringLiteral(QELT_PAYLOAD_TOOL), {"extract", disc + "/setup", unpacked}));

    // Both lists hold paths relative to their own top, so docs/images/tide-chart.png and
    // Help/images/tide-chart.png both become images/tide-chart.png. Equal lists mean that no file
    // is missing and none was added.
    QStringList expected, found;
    QDirIterator sources(sourceFile("docs"), QDir::Files, QDirIterator::Subdirectories);
    while (sources.hasNext())
        expected.append(QDir(sourceFile("docs")).relativeFilePath(sources.next()));
    QDirIterator copies(unpacked + "/Help", QDir::Files, QDirIterator::Subdirectories);
    while (copies.hasNext())
        found.append(QDir(unpacked + "/Help").relativeFilePath(copies.next()));
    // QDirIterator promises no order, so the lists must be sorted before they are compared.
    expected.sort();
    found.sort();
    EXPECT_EQ(expected, found);
    EXPECT_EQ(readAll(sourceFile("docs/images/tide-chart.png")), readAll(unpacked + "/Help/images/tide-chart.png"));
}

TEST_F(DemoDiscTest, CustomDataHoldsTheRequirements)
{
    const QString disc = makeDisc();
    ASSERT_FALSE(disc.isEmpty());
    const QByteArray data = customData(disc + "/setup");
    // customData answers an empty array for an archive it cannot make sense of, so that case stops
    // here too.
    ASSERT_GE(data.size(), 4096);
    // A NUL-terminated text: the requirements file, then zero bytes.
    const QByteArray text = data.left(data.indexOf('\0'));
    EXPECT_EQ(readAll(sourceFile("requirements.xml")), text);
}

TEST_F(DemoDiscTest, MenuComesWithItsPicturesWhenBriscaIsBuilt)
{
    const QString disc = makeDisc();
    ASSERT_FALSE(disc.isEmpty());
#ifndef DEMO_HAS_BRISCA
    // Without the menu program, its XML file must stay off the disc as well. GTEST_SKIP then
    // returns, so the checks below run only where Brisca is built.
    EXPECT_FALSE(QFileInfo::exists(disc + "/Brisca"));
    EXPECT_FALSE(QFileInfo::exists(disc + "/brisca.xml"));
    GTEST_SKIP() << "this build tree has no Brisca";
#endif
    EXPECT_TRUE(QFileInfo(disc + "/Brisca").isExecutable());
    EXPECT_EQ(readAll(sourceFile("brisca.xml")), readAll(disc + "/brisca.xml"));
    QString listing;
    ASSERT_EQ(0, run(QStringLiteral(QELT_PAYLOAD_TOOL), {"list", disc + "/Brisca"}, &listing));
    // Each name is looked for between tabs; otherwise install_en_us_01 would also satisfy the
    // search for install_en_us.
    for (const char* member : {"background_en_us", "install_en_us", "install_en_us_01", "install_en_us_02",
                               "install_en_us_03", "exit_en_us_03"})
        EXPECT_TRUE(listing.contains(QString("\t%1\t").arg(member))) << member;
}

TEST_F(DemoDiscTest, MenuCarriesItsCataloguesOfEveryLanguage)
{
#ifndef DEMO_HAS_BRISCA
    GTEST_SKIP() << "this build tree has no Brisca";
#else
    const QString disc = makeDisc();
    ASSERT_FALSE(disc.isEmpty());
    for (const char* language : {"ja_JP", "zh_CN", "zh_TW", "de_DE", "es_ES", "fr_FR", "it_IT", "ko_KR"}) {
        const QFileInfo catalogue(QString("%1/l10n/brisca.%2.qm").arg(disc, language));
        EXPECT_TRUE(catalogue.isFile()) << language;
        // An empty file would pass isFile, so the size is checked as well.
        EXPECT_GT(catalogue.size(), 0) << language;
    }
#endif
}

TEST_F(DemoDiscTest, WindowsInstallerStandInLiesBesideSetup)
{
#ifndef DEMO_HAS_QELTMSI
    GTEST_SKIP() << "this build tree has no Windows Installer stand-in";
#else
    const QString disc = makeDisc();
    ASSERT_FALSE(disc.isEmpty());
    // The macro is both the switch and the file's name on the disc, as are the two macros below.
    const QFileInfo standIn(disc + "/" + DEMO_HAS_QELTMSI);
    EXPECT_TRUE(standIn.isFile());
    // isFile follows links, so only this check shows that the disc holds a real copy and not a
    // link.
    EXPECT_FALSE(standIn.isSymLink());
#ifdef DEMO_HAS_QELTMSI_CHECK
    // The stand-in reads no package without its checker beside it.
    EXPECT_TRUE(QFileInfo(disc + "/" + DEMO_HAS_QELTMSI_CHECK).isExecutable());
#endif
#ifdef DEMO_HAS_MSIEXEC
    EXPECT_TRUE(QFileInfo(disc + "/" + DEMO_HAS_MSIEXEC).isExecutable());
#endif
#endif
}

TEST_F(DemoDiscTest, RefusesADirectoryThatIsNotEmpty)
{
    // Writing this file also creates the disc directory, which is then not empty when the script
    // starts.
    writeFile("disc/other.txt", "x");
    // Runs the script directly because makeDisc would turn the exit code into an empty string.
    EXPECT_NE(0, run("bash", {sourceFile("makedisc"), QStringLiteral(DEMO_BUILD_DIR), path("disc")}));
    EXPECT_FALSE(QFileInfo::exists(path("disc/setup")));
}

} // namespace
