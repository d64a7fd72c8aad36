/*
 * Installs altered copies of one package whose File, Media or Directory rows would lead outside
 * the install root, and checks that each is refused without leaving a file. variant() builds the
 * copy and applies a case's queries; the test loop installs it and compares the files outside the
 * drive with a list taken before the first case. The first case has no hostile value and must
 * succeed, which shows that the refusals do not come from the preparation. The cases share one
 * drive, so a product that did get installed is removed before the next one.
 */
#include "msitestinstall.h"

#include <QDirIterator>

using namespace msitest;

namespace {

// Packages whose tables name paths that would leave the install root: the
// versioned package changed by msibuild, beside it the uncompressed sources
// its files would be copied from.
class HostilePackageTest : public InstallTest {
protected:
    // The versioned package at path("packages/<name>/package.msi") with its
    // files uncompressed beside it, changed by queries.
    QString variant(const QString& name, const QStringList& queries)
    {
        // Each case needs its own name: QFile::copy does not overwrite, so a repeated name would
        // pile the new queries on the earlier case's package.
        const QString folder = path("packages/" + name);
        QDir().mkpath(folder);
        const QString variant = folder + "/package.msi";
        QFile::copy(package("versioned-x86.msi"), variant);
        writeFile("packages/" + name + "/Qelt Versioned/readme.txt", "readme\n");
        writeFile("packages/" + name + "/Qelt Versioned/bin/tool.txt", "tool\n");
        const QStringList uncompressed = {"UPDATE `Media` SET `Cabinet` = '' WHERE `DiskId` = 1"};
        // The common query runs first, so a case that sets Cabinet itself has the last word.
        // EXPECT is used because gtest's ASSERT macros only work in functions returning void.
        EXPECT_TRUE(msibuild(variant, uncompressed + queries)) << name.toStdString();
        return variant;
    }
    // The readme's row under another key and size.
    static QStringList readmeAs(const QString& key, int size = 7)
    {
        // File is the table's key column, which an UPDATE cannot change, so the row is deleted and
        // inserted again. The default size 7 is the length of "readme\n", the source that
        // variant() writes.
        return {"DELETE FROM `File` WHERE `File` = 'ReadmeFile'",
                QString("INSERT INTO `File` (`File`, `Component_`, `FileName`, `FileSize`, `Attributes`, `Sequence`) "
                        "VALUES ('%1', 'Readme', 'readme.txt', %2, 512, 1)")
                    .arg(key)
                    .arg(size)};
    }
    // Every file below the test's folder outside the drive and the packages.
    QStringList filesOutside() const
    {
        QStringList files = filesBelow(tempPath());
        files.erase(std::remove_if(files.begin(), files.end(),
                                   [](const QString& file) {
                                       // The names are relative to the test's folder. The prefix
                                       // match on registry.sqlite also drops the journal files
                                       // that SQLite may keep beside its database.
                                       return file.startsWith("drive/") || file.startsWith("packages/")
                                           || file.startsWith("registry.sqlite");
                                   }),
                    files.end());
        return files;
    }
};

TEST_F(HostilePackageTest, TableValuesNeverNameAPathOutsideTheRoot)
{
    // The folder exists beforehand, so a write into it could not fail merely for want of a folder.
    QDir().mkpath(path("outside"));
    // A real cabinet where a climbing or absolute Cabinet name would find it.
    const QString cabinet = path("outside/cab1.cab");
    {
        QProcess extract;
        extract.setStandardOutputFile(cabinet);
        extract.start("msiinfo", {"extract", package("versioned-x86.msi"), "cab1.cab"});
        ASSERT_TRUE(extract.waitForFinished(60000));
        // An empty file here would make the cabinet cases fail for a bad cabinet and prove nothing
        // about the path.
        ASSERT_GT(QFileInfo(cabinet).size(), 0);
    }
    // Taken after the cabinet is written, so that file belongs to the expected list. The ring
    // table written later lies below packages/ and is filtered out.
    const QStringList before = filesOutside();
    // A Directory ring: INSTALLDIR's parents lead back to it after 8000 rows.
    QByteArray ring = "Directory\tDirectory_Parent\tDefaultDir\ns72\tS72\tl255\nDirectory\tDirectory\n"
                      "TARGETDIR\t\tSourceDir\nProgramFilesFolder\tTARGETDIR\t.\nBINDIR\tINSTALLDIR\tbin\n"
                      "INSTALLDIR\tRING0\tQelt Versioned\n";
    // Row 0 names RING1 as its parent, row 1 names RING2, and row 7999 names INSTALLDIR, whose own
    // parent is RING0. Following parents therefore never reaches TARGETDIR.
    for (int row = 0; row < 8000; ++row)
        ring += QString("RING%1\t%2\tr\n").arg(row).arg(row + 1 < 8000 ? QString("RING%1").arg(row + 1) : "INSTALLDIR").toUtf8();
    const QString ringTable = writeFile("packages/Directory.idt", ring);
    const QString outside = path("outside");
    const struct {
        QString name;
        QStringList queries;
        UINT result;
    } cases[] = {
        {"uncompressed", {}, ERROR_SUCCESS},
        {"climbing key", readmeAs("../../../../outside/evil.txt"), ERROR_INSTALL_PACKAGE_INVALID},
        // The tool's source is missing: the install fails after the readme was staged.
        {"climbing key, a later file failing",
         readmeAs("../../../../outside/evil.txt") + QStringList{"UPDATE `File` SET `FileName` = 'gone.txt' WHERE `File` = 'ToolFile'"},
         ERROR_INSTALL_PACKAGE_INVALID},
        {"absolute key", readmeAs(outside + "/evil.txt"), ERROR_INSTALL_PACKAGE_INVALID},
        {"backslashes", readmeAs("..\\..\\..\\..\\outside\\evil.txt"), ERROR_INSTALL_PACKAGE_INVALID},
        {"slash", readmeAs("evil/readme"), ERROR_INSTALL_PACKAGE_INVALID},
        {"a digit first", readmeAs("9evil"), ERROR_INSTALL_PACKAGE_INVALID},
        {"negative size", readmeAs("ReadmeFile", -2147483647), ERROR_INSTALL_PACKAGE_INVALID},
        {"climbing cabinet", {"UPDATE `Media` SET `Cabinet` = '../outside/cab1.cab' WHERE `DiskId` = 1"},
         ERROR_INSTALL_PACKAGE_INVALID},
        {"absolute cabinet", {"UPDATE `Media` SET `Cabinet` = '" + cabinet + "' WHERE `DiskId` = 1"},
         ERROR_INSTALL_PACKAGE_INVALID},
        {"device cabinet", {"UPDATE `Media` SET `Cabinet` = '/dev/zero' WHERE `DiskId` = 1"},
         ERROR_INSTALL_PACKAGE_INVALID},
        {"a ring of directories", {}, ERROR_INSTALL_FAILURE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString hostile = variant(c.name, c.queries);
        // The ring replaces the whole Directory table by an import, so it is not expressed as
        // queries in the case list.
        if (c.name == "a ring of directories") {
            QProcess import;
            import.start("msibuild", {hostile, "-i", ringTable});
            ASSERT_TRUE(import.waitForFinished(60000) && import.exitCode() == 0);
        }
        SJournal journal;
        // The journal lives for one pass only, so the handler must be registered again with the
        // new one before anything is installed.
        MsiSetExternalUIW(&journalHandler, kAllMessages, &journal);
        EXPECT_EQ(c.result, install(hostile));
        EXPECT_EQ(before, filesOutside());
        if (c.result == ERROR_SUCCESS) {
            EXPECT_EQ((QStringList{"Program Files (x86)/Qelt Versioned/bin/tool.txt",
                                   "Program Files (x86)/Qelt Versioned/readme.txt"}),
                      productFiles());
            EXPECT_EQ("readme\n", readText(drive() + "/Program Files (x86)/Qelt Versioned/readme.txt"));
        } else {
            EXPECT_EQ(QStringList(), productFiles());
        }
        // Each case on a machine without the product.
        if (MsiQueryProductStateW(u"{6A7B8C9D-0E1F-4203-9415-A6B7C8D9E0F1}") == INSTALLSTATE_DEFAULT) {
            // The product's state decides here, not the expected result, so a hostile package that
            // was installed after all is removed too and cannot disturb later cases.
            ASSERT_EQ(ERROR_SUCCESS, install(hostile, "REMOVE=ALL"));
        }
        if (c.result == ERROR_INSTALL_FAILURE) {
            // ERROR_INSTALL_FAILURE is a general code, so the ring case must also have reported
            // error 1606 to the handler.
            EXPECT_FALSE(journal.messages.filter(QRegularExpression("^1:Error 1606\\.")).isEmpty())
                << journal.messages.join("\n").toStdString();
        }
        // Checked for successes and refusals alike: no case may leave files behind in Config.Msi.
        EXPECT_EQ(QStringList(), filesBelow(drive() + "/Config.Msi"));
    }
}

} // namespace
