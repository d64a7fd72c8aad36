/*
 * Checks reinstalls of an installed product: minor upgrades, repairs, refused command lines and
 * cancelled runs. Most tests install 1.0.0, offer a package with REINSTALL and REINSTALLMODE, then
 * compare files, registered values and the cached package. Where nothing may change, machineState
 * is taken before and compared after. Tests that loop bring the product and the drive back to a
 * known state between rounds, since leftovers would decide the next result.
 */
#include "msitestinstall.h"

using namespace msitest;

namespace {

// Relative to the drive and ending in a slash, so that it can be joined to file names and compared
// with what productFiles lists.
const QString kFolder = "Program Files (x86)/Qelt Versioned/";
// The v makes the offered package run in place of the one cached at install; without it another
// build is refused, as RefusedReinstalls shows.
const QString kUpgrade = "REINSTALL=ALL REINSTALLMODE=vomus";

// Reinstalls: REINSTALL set for an installed product, from the sample
// product's 1.0.0 (readme.txt, bin/tool.txt) to its 1.1.0 (a new
// readme.txt, notes.txt new, bin/tool.txt no longer listed).
class ReinstallTest : public InstallTest {
protected:
    // Gives "<missing>" when the file is not there, so a lost readme never equals an expected
    // text.
    QString readme() const { return readText(drive() + "/" + kFolder + "readme.txt"); }
    QString properties() const { return QString(kProductsKey) + kSamplePacked + "\\InstallProperties"; }
    // Reads the uninstall key in the 32-bit registry view; null when the product or the value is
    // not registered.
    QString value(const QString& name) const
    {
        return registryValue(QString(kUninstallKey) + kSampleCode, name, KEY_WOW64_32KEY);
    }
};

TEST_F(ReinstallTest, AMinorUpgradeGoesOverTheProduct)
{
    ASSERT_EQ(ERROR_SUCCESS, install(package("sample-1.0.0.msi")));
    // Must be read before the upgrade, which registers a new cached package and deletes this one.
    const QString oldPackage = localPackage(kSampleCode);
    // Without REINSTALL another build of the product is refused, as on Windows.
    EXPECT_EQ(ERROR_PRODUCT_VERSION, install(package("sample-1.1.0.msi")));
    ASSERT_EQ(ERROR_SUCCESS, install(package("sample-1.1.0.msi"), kUpgrade));
    EXPECT_EQ((QStringList{kFolder + "bin/tool.txt", kFolder + "notes.txt", kFolder + "readme.txt"}), productFiles());
    EXPECT_EQ("The sample product's readme, 1.1.0.\n", readme());
    EXPECT_EQ("The versioned product's tool.\n", readText(drive() + "/" + kFolder + "bin/tool.txt"));
    // The version is registered in two places, and an upgrade has to bring both up to date.
    for (const QString& key : {QString(kUninstallKey) + kSampleCode, properties()}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_EQ("1.1.0", registryValue(key, "DisplayVersion", KEY_WOW64_32KEY));
        // The number packs major into the top byte and minor into the next: 1.1.0 gives 16777216 +
        // 65536 = 16842752, which registryValue returns in decimal.
        EXPECT_EQ(QString::number(1 << 24 | 1 << 16), registryValue(key, "Version", KEY_WOW64_32KEY));
        EXPECT_EQ("1", registryValue(key, "VersionMajor", KEY_WOW64_32KEY));
        EXPECT_EQ("1", registryValue(key, "VersionMinor", KEY_WOW64_32KEY));
    }
    const QString newPackage = registryValue(properties(), "LocalPackage", KEY_WOW64_32KEY);
    EXPECT_NE(oldPackage, newPackage);
    EXPECT_FALSE(QFileInfo::exists(oldPackage));
    EXPECT_EQ(QString(kSampleCode) + " 1.1.0", cachedVersion(newPackage));
    // A single file shows that the upgrade left no second package or temporary copy in the cache.
    EXPECT_EQ(1, filesBelow(drive() + "/Windows/Installer").size());
    // The new component is registered with its key path.
    EXPECT_EQ(drive() + "/" + kFolder + "notes.txt",
              registryValue("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\"
                            "Components\\07F6E5D429184A345B6C7D8E9FA0B132",
                            kSamplePacked, KEY_WOW64_32KEY));
    // The product is that package now: offered again, nothing changes.
    EXPECT_EQ(ERROR_SUCCESS, install(package("sample-1.1.0.msi")));
    // Its removal takes what 1.1.0 lists; what only 1.0.0 listed stays, as on Windows.
    ASSERT_EQ(ERROR_SUCCESS, install(package("sample-1.1.0.msi"), "REMOVE=ALL"));
    EXPECT_EQ(QStringList{kFolder + "bin/tool.txt"}, productFiles());
    EXPECT_EQ(INSTALLSTATE_UNKNOWN, MsiQueryProductStateW(qeltwin::wide(kSampleCode)));
}

TEST_F(ReinstallTest, ThroughMsiexec)
{
    ASSERT_EQ(ERROR_SUCCESS, install(package("sample-1.0.0.msi")));
    // ERROR_PRODUCT_VERSION is 1638, of which the exit code keeps 102.
    EXPECT_EQ(ERROR_PRODUCT_VERSION & 0xFF, runMsiexec({"/i", package("sample-1.1.0.msi"), "/qn"}));
    EXPECT_EQ("1.0.0", value("DisplayVersion"));
    EXPECT_EQ(0, runMsiexec({"/i", package("sample-1.1.0.msi"), "REINSTALL=ALL", "REINSTALLMODE=vomus", "/qn"}));
    EXPECT_EQ("1.1.0", value("DisplayVersion"));
    EXPECT_EQ("The sample product's readme, 1.1.0.\n", readme());
    EXPECT_EQ(3, productFiles().size());
}

// The same command line installs the product where it is not there yet.
TEST_F(ReinstallTest, OnAMachineWithoutTheProductItIsAFirstInstall)
{
    ASSERT_EQ(ERROR_SUCCESS, install(package("sample-1.1.0.msi"), kUpgrade));
    // No bin/tool.txt here: 1.1.0 does not list it, and after an upgrade it is there only because
    // 1.0.0 had installed it.
    EXPECT_EQ((QStringList{kFolder + "notes.txt", kFolder + "readme.txt"}), productFiles());
    EXPECT_EQ("1.1.0", value("DisplayVersion"));
    EXPECT_EQ(QString(kSampleCode) + " 1.1.0", cachedVersion(localPackage(kSampleCode)));
}

TEST_F(ReinstallTest, RefusedReinstalls)
{
    ASSERT_EQ(ERROR_SUCCESS, install(package("sample-1.0.0.msi")));
    const QStringList before = machineState({kSampleCode});
    const struct {
        QString commandLine;
        UINT result;
    } cases[] = {
        // Without "v" a reinstall runs the product's own package, which this is not.
        {"REINSTALL=ALL REINSTALLMODE=omus", ERROR_PRODUCT_VERSION},
        {"REINSTALL=ALL", ERROR_PRODUCT_VERSION},
        {"REINSTALL=ALL REINSTALLMODE=vomusx", ERROR_INVALID_COMMAND_LINE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, install(package("sample-1.1.0.msi"), c.commandLine)) << c.commandLine.toStdString();
        // Compared after each row, so a refusal that changed something is caught at its own
        // command line and the next row starts from the same state.
        EXPECT_EQ(before, machineState({kSampleCode}));
    }
}

// A repair: the product's own package again puts back a missing file.
TEST_F(ReinstallTest, TheSamePackageRepairs)
{
    ASSERT_EQ(ERROR_SUCCESS, install(package("sample-1.0.0.msi")));
    const QString cached = localPackage(kSampleCode);
    ASSERT_TRUE(QFile::remove(drive() + "/" + kFolder + "readme.txt"));
    // Accepted without v, because the package offered is the very one that is installed.
    ASSERT_EQ(ERROR_SUCCESS, install(package("sample-1.0.0.msi"), "REINSTALL=ALL REINSTALLMODE=omus"));
    EXPECT_EQ("The sample product's only file.\n", readme());
    // A repair keeps the cached package: the same path is registered, and it is still the only
    // file in the cache.
    EXPECT_EQ(cached, localPackage(kSampleCode));
    EXPECT_EQ(QStringList{QFileInfo(cached).fileName()}, filesBelow(drive() + "/Windows/Installer"));
}

// Which files that are there a reinstall replaces: by REINSTALLMODE, the
// version the product installed and the version offered (File.Version,
// set here with msibuild), and by REINSTALL's features.
TEST_F(ReinstallTest, TheModeDecidesWhichFilesAreReplaced)
{
    const struct {
        QString reinstall;
        QString mode;
        QString installed;
        QString offered;
        bool replaced;
    } cases[] = {
        {"ALL", "vomus", "1.0.0.0", "1.1.0.0", true},  {"ALL", "vomus", "1.1.0.0", "1.1.0.0", false},
        {"ALL", "vemus", "1.1.0.0", "1.1.0.0", true},  {"ALL", "vemus", "2.0.0.0", "1.1.0.0", false},
        {"ALL", "vamus", "2.0.0.0", "1.1.0.0", true},  {"ALL", "vdmus", "2.0.0.0", "1.1.0.0", true},
        {"ALL", "vdmus", "1.1", "1.1.0.0", false},     {"ALL", "vpmus", "1.0.0.0", "1.1.0.0", false},
        {"ALL", "vomus", "", "", true},                {"ALL", "vpmus", "", "", false},
        {"ALL", "vomus", "1.0.0.0", "", false},        {"ALL", "vomus", "", "1.1.0.0", true},
        {"ALL", "VOMUS", "1.0.0.0", "1.1.0.0", true},  {"Main", "vomus", "1.0.0.0", "1.1.0.0", true},
        {"Other", "vomus", "1.0.0.0", "1.1.0.0", false},
    };
    const auto versioned = [&](const QString& name, const QString& version) {
        const QString copy = path(name);
        // QFile::copy does not overwrite, so the copy of the row before has to go first. Working
        // on a copy keeps the shared test package unchanged for the other tests.
        QFile::remove(copy);
        QFile::copy(package(name), copy);
        EXPECT_TRUE(msibuild(copy, {QString("UPDATE `File` SET `Version` = '%1' WHERE `File` = 'ReadmeFile'")
                                        .arg(version)}));
        return copy;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.reinstall + " " + c.mode + " " + c.installed + " -> " + c.offered).toStdString());
        ASSERT_EQ(ERROR_SUCCESS, install(versioned("sample-1.0.0.msi", c.installed)));
        // Kept in a variable because the same file also removes the product at the end of the row.
        const QString upgrade = versioned("sample-1.1.0.msi", c.offered);
        ASSERT_EQ(ERROR_SUCCESS, install(upgrade, QString("REINSTALL=%1 REINSTALLMODE=%2").arg(c.reinstall, c.mode)));
        EXPECT_EQ(c.replaced ? "The sample product's readme, 1.1.0.\n" : "The sample product's only file.\n", readme());
        // A file that is missing comes whatever the mode, with the features reinstalled.
        EXPECT_EQ(c.reinstall != "Other", QFileInfo::exists(drive() + "/" + kFolder + "notes.txt"));
        // The product counts as upgraded even when its readme was kept.
        EXPECT_EQ("1.1.0", value("DisplayVersion"));
        ASSERT_EQ(ERROR_SUCCESS, install(upgrade, "REMOVE=ALL"));
        // Removal with 1.1.0 leaves bin/tool.txt behind, so the drive is wiped for the next row;
        // the removal comes first so that the product is also unregistered.
        QDir(drive()).removeRecursively();
    }
}

// A cancel answered to any message of the upgrade leaves 1.0.0 as it was.
TEST_F(ReinstallTest, ACancelLeavesTheInstalledVersion)
{
    ASSERT_EQ(ERROR_SUCCESS, install(package("sample-1.0.0.msi")));
    const QStringList before = machineState({kSampleCode});
    // A trial run without an answer function: everything gets IDOK, and the upgrade goes through
    // while its messages are counted.
    SJournal counting;
    MsiSetExternalUIW(&journalHandler, kAllMessages, &counting);
    ASSERT_EQ(ERROR_SUCCESS, install(package("sample-1.1.0.msi"), kUpgrade));
    const int messages = counting.messages.size();
    // Guards the loop below, which would prove little or nothing if few messages arrived.
    ASSERT_GT(messages, 10);
    for (int at = 0; at < messages; ++at) {
        // The handler still points to the journal of the round before, which no longer exists from
        // the second round on. Clearing it also keeps the messages of the reset out of the count.
        MsiSetExternalUIW(nullptr, 0, nullptr);
        // From the second round on 1.0.0 is installed here, yet the 1.1.0 package removes it too.
        ASSERT_EQ(ERROR_SUCCESS, install(package("sample-1.1.0.msi"), "REMOVE=ALL"));
        QDir(drive()).removeRecursively();
        ASSERT_EQ(ERROR_SUCCESS, install(package("sample-1.0.0.msi")));
        SJournal journal;
        int seen = 0;
        // Cancels exactly one message, the one numbered at from zero; any that come after it,
        // during the rollback, get IDOK.
        journal.answer = [&](UINT, const QString&) { return seen++ == at ? IDCANCEL : IDOK; };
        MsiSetExternalUIW(&journalHandler, kAllMessages, &journal);
        EXPECT_EQ(ERROR_INSTALL_USEREXIT, install(package("sample-1.1.0.msi"), kUpgrade))
            << "cancelled at " << journal.messages.last().toStdString();
        EXPECT_EQ(before, machineState({kSampleCode}));
        // Checked separately because productFiles, and so machineState, leaves out Config.Msi.
        EXPECT_EQ(QStringList(), filesBelow(drive() + "/Config.Msi"));
    }
}

} // namespace
