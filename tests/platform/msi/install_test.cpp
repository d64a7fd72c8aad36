#include "msitestinstall.h"

#include "msiquery.h"

using namespace msitest;

namespace {

class StandInInstallTest : public InstallTest { };

TEST_F(StandInInstallTest, PackagesLandInTheirFoldersAndViews)
{
    const struct {
        QString package;
        QString folder;
        REGSAM view;
        REGSAM otherView;
    } cases[] = {
        {"sample-x86.msi", "Program Files (x86)/Qelt Sample/readme.txt", KEY_WOW64_32KEY, KEY_WOW64_64KEY},
        {"sample-x64.msi", "Program Files/Qelt Sample/readme.txt", KEY_WOW64_64KEY, KEY_WOW64_32KEY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.package.toStdString());
        ASSERT_EQ(ERROR_SUCCESS, install(package(c.package)));
        EXPECT_EQ(QStringList{c.folder}, productFiles());
        EXPECT_EQ("The sample product's only file.\n", readText(drive() + "/" + c.folder));
        const QString uninstall = QString(kUninstallKey) + kSampleCode;
        DWORD type = 0;
        EXPECT_EQ("Qelt Sample", registryValue(uninstall, "DisplayName", c.view, &type));
        EXPECT_EQ(DWORD(REG_SZ), type);
        EXPECT_EQ("1.2.3", registryValue(uninstall, "DisplayVersion", c.view, &type));
        EXPECT_EQ(DWORD(REG_SZ), type);
        EXPECT_EQ(QString("MsiExec.exe /I") + kSampleCode, registryValue(uninstall, "UninstallString", c.view, &type));
        EXPECT_EQ(DWORD(REG_EXPAND_SZ), type);
        EXPECT_EQ(drive() + "/" + QFileInfo(c.folder).path() + "/", registryValue(uninstall, "InstallLocation", c.view));
        EXPECT_FALSE(registryKeyExists(uninstall, c.otherView));
        const QString properties = QString(kProductsKey) + kSamplePacked + "\\InstallProperties";
        EXPECT_EQ(QString("MsiExec.exe /I") + kSampleCode, registryValue(properties, "UninstallString", c.view));
        const QString cached = registryValue(properties, "LocalPackage", c.view);
        EXPECT_TRUE(cached.startsWith(drive() + "/Windows/Installer/")) << cached.toStdString();
        // The tables of the package, without its cabinet: the files are installed.
        const MSIHANDLE copy = openPackageAt(cached);
        ASSERT_NE(0u, copy);
        EXPECT_EQ(kSampleCode, propertyRows(copy).value("ProductCode"));
        MsiCloseHandle(copy);
        EXPECT_LT(QFileInfo(cached).size(), QFileInfo(package(c.package)).size());
        EXPECT_EQ(INSTALLSTATE_DEFAULT, MsiQueryProductStateW(qeltwin::wide(kSampleCode)));
        ASSERT_EQ(ERROR_SUCCESS, install(package(c.package), "REMOVE=ALL"));
        EXPECT_EQ(INSTALLSTATE_UNKNOWN, MsiQueryProductStateW(qeltwin::wide(kSampleCode)));
    }
}

TEST_F(StandInInstallTest, NestedFoldersAndNoModify)
{
    ASSERT_EQ(ERROR_SUCCESS, install(package("versioned-x86.msi")));
    EXPECT_EQ((QStringList{"Program Files (x86)/Qelt Versioned/bin/tool.txt",
                           "Program Files (x86)/Qelt Versioned/readme.txt"}),
              productFiles());
    EXPECT_EQ("MsiExec.exe /X{6A7B8C9D-0E1F-4203-9415-A6B7C8D9E0F1}",
              registryValue(QString(kUninstallKey) + "{6A7B8C9D-0E1F-4203-9415-A6B7C8D9E0F1}", "UninstallString",
                            KEY_WOW64_32KEY));
}

TEST_F(StandInInstallTest, PublicFolderPropertiesFromTheCommandLine)
{
    const QString target = path("elsewhere/with \"quotes\" and blanks");
    const QString quoted = QString(target).replace("\"", "\"\"");
    ASSERT_EQ(ERROR_SUCCESS, install(package("versioned-x86.msi"), QString("INSTALLDIR=\"%1\"").arg(quoted)));
    EXPECT_EQ((QStringList{"bin/tool.txt", "readme.txt"}), filesBelow(target));
    EXPECT_EQ(QStringList(), productFiles());
    ASSERT_EQ(ERROR_SUCCESS, install(package("versioned-x86.msi"), "REMOVE=ALL"));
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(QFileInfo::exists(path("elsewhere")));
}

TEST_F(StandInInstallTest, RemovalTakesFilesFoldersCacheAndRegistration)
{
    ASSERT_EQ(ERROR_SUCCESS, install(package("versioned-x86.msi")));
    ASSERT_EQ(ERROR_SUCCESS, install(package("versioned-x86.msi"), "REMOVE=ALL"));
    EXPECT_EQ(QStringList(), filesBelow(drive() + "/Windows/Installer"));
    EXPECT_EQ(QStringList(), productFiles());
    EXPECT_FALSE(QFileInfo::exists(drive() + "/Program Files (x86)/Qelt Versioned"));
    EXPECT_TRUE(QFileInfo::exists(drive() + "/Program Files (x86)"));
    const QString code = "{6A7B8C9D-0E1F-4203-9415-A6B7C8D9E0F1}";
    EXPECT_FALSE(registryKeyExists(QString(kUninstallKey) + code, KEY_WOW64_32KEY));
    EXPECT_EQ(INSTALLSTATE_UNKNOWN, MsiQueryProductStateW(qeltwin::wide(code)));
    EXPECT_EQ(ERROR_UNKNOWN_PRODUCT, install(package("versioned-x86.msi"), "REMOVE=ALL"));
    EXPECT_EQ(ERROR_UNKNOWN_PRODUCT, MsiConfigureProductExW(qeltwin::wide(code), 0, INSTALLSTATE_ABSENT, u""));
}

TEST_F(StandInInstallTest, ConfiguringAProductAbsentRemovesIt)
{
    ASSERT_EQ(ERROR_SUCCESS, install(package("sample-x86.msi")));
    EXPECT_EQ(ERROR_SUCCESS, MsiConfigureProductExW(qeltwin::wide(kSampleCode), 0, INSTALLSTATE_DEFAULT, u""));
    EXPECT_EQ(QStringList{"Program Files (x86)/Qelt Sample/readme.txt"}, productFiles());
    EXPECT_EQ(ERROR_SUCCESS, MsiConfigureProductExW(qeltwin::wide(kSampleCode), 0, INSTALLSTATE_ABSENT, u""));
    EXPECT_EQ(QStringList(), productFiles());
}

TEST_F(StandInInstallTest, InstallingAgain)
{
    ASSERT_EQ(ERROR_SUCCESS, install(package("sample-x86.msi")));
    const QStringList cache = filesBelow(drive() + "/Windows/Installer");
    // The same package changes nothing; another build of the same version is refused.
    EXPECT_EQ(ERROR_SUCCESS, install(package("sample-x86.msi")));
    EXPECT_EQ(cache, filesBelow(drive() + "/Windows/Installer"));
    EXPECT_EQ(ERROR_PRODUCT_VERSION, install(package("sample-rebuilt-x86.msi")));
    EXPECT_EQ(ERROR_PRODUCT_VERSION, install(package("sample-9.0.0.msi")));
    EXPECT_EQ(cache, filesBelow(drive() + "/Windows/Installer"));
}

TEST_F(StandInInstallTest, RefusedCalls)
{
    const QString garbage = writeFile("garbage.msi", QByteArray(4096, 'x'));
    qputenv("QELT_WOW64", "0");
    const struct {
        QString package;
        QString commandLine;
        UINT result;
    } cases[] = {
        {path("missing.msi"), "", ERROR_INSTALL_PACKAGE_OPEN_FAILED},
        {garbage, "", ERROR_INSTALL_PACKAGE_INVALID},
        {package("sample-x86.msi"), "NOEQUALS", ERROR_INVALID_COMMAND_LINE},
        {package("sample-x86.msi"), "A=\"unterminated", ERROR_INVALID_COMMAND_LINE},
        {package("sample-x64.msi"), "", ERROR_INSTALL_PLATFORM_UNSUPPORTED},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, install(c.package, c.commandLine)) << c.package.toStdString();
    EXPECT_EQ(QStringList(), productFiles());
}

TEST_F(StandInInstallTest, OnA32BitHostThereIsOneView)
{
    qputenv("QELT_WOW64", "0");
    ASSERT_EQ(ERROR_SUCCESS, install(package("sample-x86.msi")));
    EXPECT_EQ(QStringList{"Program Files/Qelt Sample/readme.txt"}, productFiles());
    EXPECT_EQ("Qelt Sample", registryValue(QString(kUninstallKey) + kSampleCode, "DisplayName", 0));
}

TEST_F(StandInInstallTest, RestartResults)
{
    const QString record = path("reboots.txt");
    qputenv("QELT_REBOOT_RECORD", QFile::encodeName(record));
    const struct {
        QString package;
        QString commandLine;
        UINT result;
        bool asked;
    } cases[] = {
        {"sample-x86.msi", "", ERROR_SUCCESS, false},
        {"versioned-x86.msi", "REBOOT=Force", ERROR_SUCCESS_REBOOT_REQUIRED, true},
        {"reboot-x86.msi", "", ERROR_SUCCESS_REBOOT_REQUIRED, true},
        {"reboot-x86.msi", " REBOOT=ReallySuppress ", ERROR_SUCCESS_REBOOT_REQUIRED, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.package.toStdString() + " " + c.commandLine.toStdString());
        QFile::remove(record);
        EXPECT_EQ(c.result, install(package(c.package), c.commandLine));
        EXPECT_EQ(c.asked, QFileInfo::exists(record));
        ASSERT_EQ(ERROR_SUCCESS, install(package(c.package), "REMOVE=ALL REBOOT=ReallySuppress"));
    }
}

TEST_F(StandInInstallTest, UserInterfaceSettingsAnswerThePreviousOnes)
{
    EXPECT_EQ(INSTALLUILEVEL_DEFAULT, MsiSetInternalUI(INSTALLUILEVEL_NONE, nullptr));
    EXPECT_EQ(INSTALLUILEVEL_NONE, MsiSetInternalUI(INSTALLUILEVEL_NOCHANGE, nullptr));
    EXPECT_EQ(INSTALLUILEVEL_NONE, MsiSetInternalUI(INSTALLUILEVEL_FULL, nullptr));
    SJournal journal;
    EXPECT_EQ(nullptr, MsiSetExternalUIW(&journalHandler, kAllMessages, &journal));
    EXPECT_EQ(&journalHandler, MsiSetExternalUIW(nullptr, 0, nullptr));
}

TEST_F(StandInInstallTest, TheHandlerSeesTheFilteredKindsWithWindowsTexts)
{
    SJournal journal;
    MsiSetExternalUIW(&journalHandler, INSTALLLOGMODE_ACTIONSTART | INSTALLLOGMODE_ACTIONDATA | INSTALLLOGMODE_PROGRESS,
                      &journal);
    ASSERT_EQ(ERROR_SUCCESS, install(package("versioned-x86.msi")));
    QStringList kinds;
    for (const QString& message : journal.messages)
        if (!kinds.contains(message.section(':', 0, 0)))
            kinds << message.section(':', 0, 0);
    EXPECT_EQ((QStringList{"8", "a", "9"}), kinds);
    const QStringList resets = journal.messages.filter(QRegularExpression("^a:1: 0 "));
    ASSERT_EQ(2, resets.size());
    EXPECT_EQ("a:1: 0 2: 3 3: 0 4: 1 ", resets.at(0));
    EXPECT_TRUE(resets.at(1).endsWith(" 3: 0 4: 0 ")) << resets.at(1).toStdString();
    EXPECT_EQ(1, journal.messages.filter(QRegularExpression("^8:Action \\d\\d:\\d\\d:\\d\\d: InstallFiles\\. Copying new files$")).size());
    EXPECT_EQ(2, journal.messages.filter(QRegularExpression("^9:File: (readme|tool)\\.txt,  Directory: .*,  Size: \\d+$")).size());
    EXPECT_FALSE(journal.messages.filter(QRegularExpression("^a:1: 2 2: \\d+ $")).isEmpty());
    // Every other kind as well once the filter takes them.
    journal.messages.clear();
    MsiSetExternalUIW(&journalHandler, kAllMessages, &journal);
    ASSERT_EQ(ERROR_SUCCESS, install(package("versioned-x86.msi"), "REMOVE=ALL"));
    EXPECT_FALSE(journal.messages.filter(QRegularExpression("^b:1: 0 2: 1033 3: 1252 $")).isEmpty());
    EXPECT_FALSE(journal.messages.filter(QRegularExpression("^4:Action start \\d\\d:\\d\\d:\\d\\d: RemoveFiles\\.$")).isEmpty());
}

// A cancel answered to any message of any kind undoes everything.
TEST_F(StandInInstallTest, CancelFromTheHandlerLeavesNothing)
{
    SJournal counting;
    MsiSetExternalUIW(&journalHandler, kAllMessages, &counting);
    ASSERT_EQ(ERROR_SUCCESS, install(package("versioned-x86.msi")));
    ASSERT_EQ(ERROR_SUCCESS, install(package("versioned-x86.msi"), "REMOVE=ALL"));
    const int messages = counting.messages.size();
    ASSERT_GT(messages, 10);
    const QString code = "{6A7B8C9D-0E1F-4203-9415-A6B7C8D9E0F1}";
    for (int at = 0; at < messages; ++at) {
        SJournal journal;
        int seen = 0;
        journal.answer = [&](UINT, const QString&) { return seen++ == at ? IDCANCEL : IDOK; };
        MsiSetExternalUIW(&journalHandler, kAllMessages, &journal);
        const UINT result = install(package("versioned-x86.msi"));
        if (result == ERROR_SUCCESS) {
            // Past the install's last message: only the removal's messages are left to cancel.
            ASSERT_EQ(ERROR_INSTALL_USEREXIT, install(package("versioned-x86.msi"), "REMOVE=ALL"));
            EXPECT_EQ(INSTALLSTATE_DEFAULT, MsiQueryProductStateW(qeltwin::wide(code)));
            EXPECT_EQ(2, productFiles().size());
            MsiSetExternalUIW(nullptr, 0, nullptr);
            ASSERT_EQ(ERROR_SUCCESS, install(package("versioned-x86.msi"), "REMOVE=ALL"));
            continue;
        }
        EXPECT_EQ(ERROR_INSTALL_USEREXIT, result) << "cancelled at " << journal.messages.last().toStdString();
        EXPECT_EQ(at + 1, journal.messages.size());
        EXPECT_EQ(INSTALLSTATE_UNKNOWN, MsiQueryProductStateW(qeltwin::wide(code)));
        EXPECT_EQ(QStringList(), productFiles());
        EXPECT_EQ(QStringList(), filesBelow(drive() + "/Windows/Installer"));
        EXPECT_EQ(QStringList(), filesBelow(drive() + "/Config.Msi"));
        EXPECT_FALSE(registryKeyExists(QString(kUninstallKey) + code, KEY_WOW64_32KEY));
    }
}

TEST_F(StandInInstallTest, AnInstallFromInsideAnInstallIsRefused)
{
    SJournal journal;
    UINT inner = 0;
    journal.answer = [&](UINT kind, const QString&) {
        if (kind == 0x8 && inner == 0)
            inner = install(package("reboot-x86.msi"));
        return IDOK;
    };
    MsiSetExternalUIW(&journalHandler, kAllMessages, &journal);
    EXPECT_EQ(ERROR_SUCCESS, install(package("sample-x86.msi")));
    EXPECT_EQ(UINT(ERROR_INSTALL_ALREADY_RUNNING), inner);
}

} // namespace
