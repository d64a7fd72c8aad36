#include "setuptest.h"
#include "msidamagedpackages.h"
#include "msitestlog.h"
#include "qeltregkey.h"
#include "qeltstpmsihandler.h"
#include "qeltstpmsilibrary.h"
#include "winstring.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>

namespace {

const QString kSampleCode = "{6F1C2A3B-4D5E-4F60-8172-93A4B5C6D7E8}";

// A package handler on a package copied below the manager's root path, with
// the stand-in's drive in the test's own directory.
class MsiHandlerTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        qputenv("QELT_MSI_ROOT", QFile::encodeName(path("drive")));
        TStpMsiHandler::registerHandler();
        fLibrary = stpMsiLibrary();
    }
    void TearDown() override
    {
        fLibrary->deref();
        SetupTest::TearDown();
    }

    UINT install(const QString& package, const QString& commandLine = QString())
    {
        return fLibrary->MsiInstallProductW(qeltwin::wide(package), qeltwin::wide(commandLine));
    }
    // The handler of one msi component for package, with more children.
    TStpMsiHandler& handlerFor(const QString& package, const QString& children = QString())
    {
        QFile::remove(path(package));
        QFile::copy(msiTestPackage(package), path(package));
        loadSetup(QString("<component name=\"product\"><handler>msi</handler><installer>%1</installer>"
                          "<display_name>Qelt Sample</display_name>%2</component>")
                      .arg(package, children));
        return *static_cast<TStpMsiHandler*>(setupManager().handler(0));
    }

    TStpMsiLibrary* fLibrary = nullptr;
};

TEST_F(MsiHandlerTest, VersionsSplitAndCompare)
{
    int major = -1, minor = -1, point = -1;
    EXPECT_TRUE(SplitVersion("1.x.3.9", major, minor, point));
    EXPECT_EQ(1, major);
    EXPECT_EQ(0, minor);
    EXPECT_EQ(3, point);
    EXPECT_FALSE(SplitVersion("", major, minor, point));
    EXPECT_FALSE(SplitVersion("x.1", major, minor, point));
    const struct {
        const char* installed;
        const char* package;
        bool ignorePoint;
        bool ignoreMinor;
        int result;
    } cases[] = {
        {"1.2", "1.2.0", false, false, 0},       {"1.2.3.4", "1.2.3.9", false, false, 0},
        {"1.2.3", "1.5.3", false, true, 0},      {"1.2.3", "1.5.4", false, true, -1},
        {"1.2.3", "1.2.4", true, false, 0},      {"2.0", "10.0", false, false, -1},
        {"9.0.0", "1.2.3", false, false, 1},     {"1.x", "1.0", false, false, 0},
        {"x.1", "1.0", false, false, -100},      {"1.0", "", false, false, -100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, CompareVersions(c.installed, c.package, c.ignorePoint, c.ignoreMinor))
            << c.installed << " " << c.package;
}

TEST_F(MsiHandlerTest, StatusMatrix)
{
    const struct {
        QStringList installed;
        QString package;
        QString children;
        STP::eStatus status;
        QString message;
    } cases[] = {
        {{}, "sample-x86.msi", "", STP::eNotInstalled, ""},
        {{"sample-1.0.0.msi"}, "sample-x86.msi", "", STP::eInstallWanted, ""},
        {{"sample-1.0.0.msi"}, "sample-x86.msi", "<upgrade_state_action>hold</upgrade_state_action>", STP::eDone, ""},
        {{"sample-1.0.0.msi"}, "sample-x86.msi", "<upgrade_state_action>fail</upgrade_state_action>", STP::eFailed,
         "Qelt Sample could not be installed because an older version of it is already installed."},
        {{"sample-x86.msi"}, "sample-x86.msi", "", STP::eDone, ""},
        {{"sample-rebuilt-x86.msi"}, "sample-x86.msi", "", STP::eFailed,
         "Qelt Sample could not be installed because a package with the same version number is already installed."},
        {{"sample-rebuilt-x86.msi"}, "sample-x86.msi", "<pkgdif_state_action>install</pkgdif_state_action>",
         STP::eInstallWanted, ""},
        {{"sample-9.0.0.msi"}, "sample-x86.msi", "", STP::eDone, ""},
        {{"sample-9.0.0.msi"}, "sample-x86.msi", "<downgrade_state_action>refuse</downgrade_state_action>",
         STP::eFailed, "Qelt Sample could not be installed because a newer version of it is already installed."},
        {{"namesake-1.0.0.msi"}, "sample-x86.msi", "", STP::eInstallWanted, ""},
        {{"sample-x64.msi"}, "sample-x64.msi", "", STP::eDone, ""},
        {{"sample-x64.msi"}, "sample-x86.msi", "", STP::eNotInstalled, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.installed.join(",") + " / " + c.package + " " + c.children).toStdString());
        for (const QString& package : c.installed)
            ASSERT_EQ(ERROR_SUCCESS, install(msiTestPackage(package)));
        TStpMsiHandler& handler = handlerFor(c.package, c.children);
        EXPECT_EQ(c.status, handler.status());
        // Worked out again, not remembered.
        EXPECT_EQ(c.status, handler.status());
        EXPECT_EQ(c.status < STP::eInstalling, handler.needsInstall());
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(handler.lastMessage().startsWith(c.message)) << handler.lastMessage().toStdString();
        }
        for (const QString& package : c.installed)
            ASSERT_EQ(ERROR_SUCCESS, install(msiTestPackage(package), "REMOVE=ALL"));
    }
}

TEST_F(MsiHandlerTest, TheVersionMayComeOnlyFromTheInstalledProduct)
{
    ASSERT_EQ(ERROR_SUCCESS, install(msiTestPackage("sample-x86.msi")));
    TRegKey properties(HKEY_LOCAL_MACHINE,
                       "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer\\UserData\\S-1-5-18\\Products\\"
                       "B3A2C1F6E5D406F41827394A5B6C7D8E\\InstallProperties",
                       KEY_READ | KEY_WOW64_32KEY);
    QString cached;
    ASSERT_EQ(ERROR_SUCCESS, properties.open());
    ASSERT_EQ(ERROR_SUCCESS, properties.readString("LocalPackage", cached));
    ASSERT_EQ(0, QProcess::execute("msibuild", {cached, "-q", "DELETE FROM `Property` WHERE `Property` = 'ProductVersion'"}));
    EXPECT_EQ(STP::eDone, handlerFor("sample-x86.msi").status());
}

// A product registered without an uninstall command is not taken for another one without.
TEST_F(MsiHandlerTest, EmptyUninstallStringsMatchNothing)
{
    const REGSAM view = KEY_ALL_ACCESS | KEY_WOW64_32KEY;
    TRegKey root(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Windows\\CurrentVersion", view);
    ASSERT_EQ(ERROR_SUCCESS, root.create());
    TRegKey key;
    ASSERT_EQ(ERROR_SUCCESS, root.createPath("Uninstall\\" + kSampleCode, key));
    ASSERT_EQ(ERROR_SUCCESS, key.open());
    ASSERT_EQ(ERROR_SUCCESS, key.writeString("UninstallString", ""));
    TRegKey other;
    ASSERT_EQ(ERROR_SUCCESS, root.createPath("Installer\\UserData\\S-1-5-18\\Products\\0123\\InstallProperties", other));
    ASSERT_EQ(ERROR_SUCCESS, other.open());
    ASSERT_EQ(ERROR_SUCCESS, other.writeString("UninstallString", ""));
    ASSERT_EQ(ERROR_SUCCESS, other.writeString("LocalPackage", msiTestPackage("sample-x86.msi")));
    EXPECT_EQ(STP::eNotInstalled, handlerFor("sample-x86.msi").status());
}

TEST_F(MsiHandlerTest, ProgressRecords)
{
    const struct {
        const char* text;
        bool parsed;
        int fields[4];
    } cases[] = {
        {"1: 0 2: 250 3: 0 4: 1 ", true, {0, 250, 0, 1}},
        {"1: 2 2: 17 ", true, {2, 17, 0, 0}},
        {"2: 5 1: 3", true, {3, 5, 0, 0}},
        {"1: 2 5: 9", false, {2, 0, 0, 0}},
        {"0: 1", false, {0, 0, 0, 0}},
        {"   ", false, {0, 0, 0, 0}},
        {"1: x", true, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        int fields[4] = {0, 0, 0, 0};
        EXPECT_EQ(c.parsed, TStpMsiHandler::parseProgressRecord(c.text, fields, 4)) << c.text;
        if (!c.parsed)
            continue;
        for (int index = 0; index < 4; ++index)
            EXPECT_EQ(c.fields[index], fields[index]) << c.text << " field " << index + 1;
    }
    EXPECT_FALSE(TStpMsiHandler::parseProgressRecord("1: 0", nullptr, 4));
}

TEST_F(MsiHandlerTest, TheProgressStateMachine)
{
    TStpMsiHandler& handler = handlerFor("sample-x86.msi");
    QSignalSpy updates(&handler, &TStpHandler::progressUpdate);
    const auto progress = [&](const QString& record) { return handler.msiMessage(0x0A000000u, record); };
    const auto last = [&]() { return QString("%1/%2").arg(updates.last().at(0).toInt()).arg(updates.last().at(1).toInt()); };
    EXPECT_EQ(IDOK, progress("1: 0 2: 10 3: 0 4: 1 "));
    EXPECT_EQ("0/10", last());
    EXPECT_EQ(IDOK, progress("1: 0 2: 200 3: 0 4: 0 "));
    EXPECT_EQ("200/200", last());
    progress("1: 2 2: 30 ");
    EXPECT_EQ("30/200", last());
    progress("1: 1 2: 5 3: 1 ");
    const int sent = updates.size();
    EXPECT_EQ(IDOK, handler.msiMessage(0x09000000u, "File: a"));
    EXPECT_EQ("35/200", last());
    progress("1: 1 2: 5 3: 0 ");
    handler.msiMessage(0x09000000u, "File: b");
    EXPECT_EQ(sent + 1, updates.size());
    progress("1: 3 2: 100 ");
    EXPECT_EQ("35/300", last());
    progress("1: 0 2: 50 3: 1 4: 0 ");
    EXPECT_EQ("50/50", last());
    progress("1: 2 2: 20 ");
    EXPECT_EQ("30/50", last());
    progress("1: 0 2: 0 3: 0 4: 0 ");
    const int beforeEmpty = updates.size();
    progress("1: 2 2: 20 ");
    progress("1: 2 5: 20 ");
    EXPECT_EQ(beforeEmpty, updates.size());
    progress("1: 7 ");
    EXPECT_EQ(beforeEmpty + 1, updates.size());
    setupManager().cancel();
    EXPECT_EQ(IDCANCEL, progress("1: 2 2: 1 "));
    EXPECT_EQ(IDCANCEL, progress("garbage"));
    // Kinds that the handler only answers.
    const struct {
        unsigned int type;
        int answer;
    } kinds[] = {{0x03000000u, 1}, {0x04000000u, 1}, {0x05000000u, 0}, {0x06000000u, 0}, {0x07000000u, 1},
                 {0x08000000u, 1}, {0x0B000000u, 1}, {0x0C000000u, 1}, {0x0D000000u, 1}, {0x0E000000u, 1},
                 {0x0F000000u, 0}, {0x02000030u, 1}};
    for (const auto& kind : kinds)
        EXPECT_EQ(kind.answer, handler.msiMessage(kind.type, "x")) << std::hex << kind.type;
    EXPECT_EQ("x", handler.lastMessage());
}

TEST_F(MsiHandlerTest, InstallEndToEnd)
{
    TStpMsiHandler& handler = handlerFor("sample-x86.msi", "<ui>silent</ui><command_line>SECRETKEY=swordfish</command_line>");
    ASSERT_EQ(STP::eNotInstalled, handler.status());
    QSignalSpy updates(&handler, &TStpHandler::progressUpdate);
    QSignalSpy background(&handler, &TStpHandler::background);
    ASSERT_TRUE(handler.setup());
    EXPECT_EQ(STP::eDone, handler.TStpHandler::status());
    EXPECT_TRUE(QFileInfo::exists(path("drive/Program Files (x86)/Qelt Sample/readme.txt")));
    EXPECT_GT(updates.size(), 2);
    ASSERT_EQ(1, background.size());
    EXPECT_FALSE(background.at(0).at(0).toBool());
    const QStringList log = loggedMessages();
    EXPECT_TRUE(log.contains("Installing Product " + path("sample-x86.msi") + " SECRETKEY=********** REBOOT=ReallySuppress "))
        << log.join("\n").toStdString();
    EXPECT_TRUE(log.filter("swordfish").isEmpty());
    EXPECT_TRUE(log.contains("Successfully installed " + path("sample-x86.msi")));
    EXPECT_FALSE(setupManager().needReboot());
    // Detected as up to date from now on, and refused again by Windows Installer's own rule.
    EXPECT_EQ(STP::eDone, handler.status());
    EXPECT_EQ(QString("MsiExec.exe /I") + kSampleCode, handler.uninstallCommand());
}

TEST_F(MsiHandlerTest, SetupResults)
{
    const struct {
        QString package;
        QString children;
        bool cancel;
        bool result;
        STP::eStatus status;
        bool reboot;
        QString message;
    } cases[] = {
        {"reboot-x86.msi", "<ui>quiet</ui>", false, true, STP::eDone, true, ""},
        {"sample-x86.msi", "<ui>none</ui>", true, false, STP::eFailed, false,
         "You have chosen to terminate the installation of Qelt Sample."},
        {"sample-x86.msi", "<ui>silent</ui><type>Install</type>", false, false, STP::eFailed, false,
         "Qelt Sample could not be installed: \"Install\" is not a kind of installation (install or patch)."},
        {"sample-patch.msp", "<ui>silent</ui><type>patch</type>", false, false, STP::eFailed, false,
         "Windows installer could not find an installed product to patch."},
        {"missing.msi", "<ui>silent</ui>", false, false, STP::eFailed, false, ""},
        {"sample-x86.msi", "", false, true, STP::eDone, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.package + " " + c.children).toStdString());
        TStpMsiHandler& handler = handlerFor(c.package, c.children);
        QSignalSpy updates(&handler, &TStpHandler::progressUpdate);
        QSignalSpy background(&handler, &TStpHandler::background);
        if (c.cancel)
            setupManager().cancel();
        EXPECT_EQ(c.result, handler.setup());
        EXPECT_EQ(c.status, handler.TStpHandler::status());
        EXPECT_EQ(c.reboot, setupManager().needReboot());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(c.message, handler.lastMessage());
        }
        if (c.children.isEmpty()) {
            // The full interface: the wizard hides and hears no progress.
            ASSERT_EQ(1, background.size());
            EXPECT_TRUE(background.at(0).at(0).toBool());
            EXPECT_EQ(0, updates.size());
        }
        if (c.cancel) {
            EXPECT_FALSE(QFileInfo::exists(path("drive/Program Files (x86)/Qelt Sample")));
            EXPECT_EQ(STP::eNotInstalled, handler.status());
        }
        if (c.result) {
            ASSERT_EQ(ERROR_SUCCESS, install(path(c.package), "REMOVE=ALL"));
        }
    }
}

// A setup.xml expresses a minor upgrade in the component's command line:
// the same component upgrades 1.0.0 to 1.1.0, installs 1.1.0 where nothing
// is installed, and a cancel during the upgrade leaves 1.0.0 as it was.
TEST_F(MsiHandlerTest, AMinorUpgradeFromTheComponentsCommandLine)
{
    const QString folder = path("drive/Program Files (x86)/Qelt Versioned/");
    const QString uninstall = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + kSampleCode;
    const auto displayVersion = [&] {
        TRegKey key(HKEY_LOCAL_MACHINE, uninstall, KEY_READ | KEY_WOW64_32KEY);
        QString version;
        return key.open() == ERROR_SUCCESS && key.readString("DisplayVersion", version) == ERROR_SUCCESS ? version
                                                                                                        : QString();
    };
    const auto readme = [&] {
        QFile file(folder + "readme.txt");
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString("<missing>");
    };
    const QString children = "<ui>silent</ui><command_line>REINSTALL=ALL REINSTALLMODE=vomus</command_line>";
    const struct {
        bool installed;
        bool cancel;
        STP::eStatus before;
        bool result;
        QString version;
        QString readme;
        bool notes;
    } cases[] = {
        {false, false, STP::eNotInstalled, true, "1.1.0", "The sample product's readme, 1.1.0.\n", true},
        {true, false, STP::eInstallWanted, true, "1.1.0", "The sample product's readme, 1.1.0.\n", true},
        {true, true, STP::eInstallWanted, false, "1.0.0", "The sample product's only file.\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("installed %1, cancel %2").arg(c.installed).arg(c.cancel).toStdString());
        if (c.installed) {
            ASSERT_EQ(ERROR_SUCCESS, install(msiTestPackage("sample-1.0.0.msi")));
        }
        TStpMsiHandler& handler = handlerFor("sample-1.1.0.msi", children);
        EXPECT_EQ(c.before, handler.status());
        if (c.cancel)
            setupManager().cancel();
        EXPECT_EQ(c.result, handler.setup());
        EXPECT_EQ(c.version, displayVersion());
        EXPECT_EQ(c.readme, readme());
        EXPECT_EQ(c.notes, QFileInfo::exists(folder + "notes.txt"));
        EXPECT_EQ(c.installed, QFileInfo::exists(folder + "bin/tool.txt"));
        // Up to date once upgraded; still to upgrade after the cancel.
        EXPECT_EQ(c.result ? STP::eDone : STP::eInstallWanted, handler.status());
        ASSERT_EQ(ERROR_SUCCESS, install(path("sample-1.1.0.msi"), "REMOVE=ALL"));
        QDir(path("drive")).removeRecursively();
    }
}

// A damaged package on the disc: the status pass and the install answer
// errors, setup shows the component as failed and goes on.
TEST_F(MsiHandlerTest, ADamagedPackageFailsItsComponentWithoutEndingSetup)
{
    for (const msitest::SDamagedPackage& c : msitest::damagedPackages()) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(msitest::writeDamaged(msiTestPackage(c.source), path(c.name), c.changes));
        loadSetup(QString("<component name=\"product\"><handler>msi</handler><installer>%1</installer>"
                          "<display_name>Qelt Sample</display_name><ui>silent</ui></component>")
                      .arg(c.name));
        TStpHandler& handler = *setupManager().handler(0);
        EXPECT_EQ(0, setupManager().start());
        EXPECT_EQ(STP::eFailed, handler.TStpHandler::status());
        EXPECT_EQ("This installation package could not be opened. Contact the application vendor to verify that this "
                  "is a valid Windows Installer package.",
                  handler.lastMessage().trimmed());
    }
}

} // namespace

