#include "msitestinstall.h"

using namespace msitest;

namespace {

class MsiExecTest : public InstallTest {
protected:
    int msiexec(const QStringList& arguments) { return runMsiexec(arguments); }
    bool sampleInstalled() { return MsiQueryProductStateW(qeltwin::wide(kSampleCode)) == INSTALLSTATE_DEFAULT; }
};

TEST_F(MsiExecTest, CommandLines)
{
    const QString sample = package("sample-x86.msi");
    const QString code = kSampleCode;
    const struct {
        bool installedBefore;
        QStringList arguments;
        int exitCode;
        bool installedAfter;
    } cases[] = {
        {false, {"/i", sample, "/qn"}, 0, true},
        {false, {"-I", sample, "-quiet", "/norestart"}, 0, true},
        {false, {"/package", sample, "REBOOT=Force", "/qb"}, 3010, true},
        {false, {"/i", sample, "/forcerestart"}, 3010, true},
        {true, {"/X" + code}, 0, false},
        {true, {"-x", code, "/qn"}, 0, false},
        {true, {"/uninstall", sample, "/QN"}, 0, false},
        {true, {"/i" + code}, 0, false},
        {true, {"/x", code, "/l*v", path("log.txt")}, 0, false},
        {false, {"/x", code}, 1605, false},
        {false, {"/p", package("sample-patch.msp"), "/qn"}, 1642, false},
        {false, {"/i", path("missing.msi")}, 1619, false},
        {false, {"/i"}, 1639, false},
        {false, {"/qn"}, 1639, false},
        {false, {"/i", sample, "/x", code}, 1639, false},
        {false, {"/i", sample, "/bogus"}, 1639, false},
        {false, {"/i", sample, "stray"}, 1639, false},
        {true, {"/i", package("sample-rebuilt-x86.msi"), "/qn"}, 1638, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        if (c.installedBefore != sampleInstalled()) {
            ASSERT_EQ(ERROR_SUCCESS, install(package("sample-x86.msi"), c.installedBefore ? "" : "REMOVE=ALL"));
        }
        EXPECT_EQ(c.exitCode & 0xFF, msiexec(c.arguments));
        EXPECT_EQ(c.installedAfter, sampleInstalled());
    }
}

// While this process installs, msiexec in another one finds the machine
// busy for every kind of call; once the install is done it goes ahead.
TEST_F(MsiExecTest, OneInstallAtATimeOnTheMachine)
{
    ASSERT_EQ(ERROR_SUCCESS, install(package("versioned-x86.msi")));
    const QList<QStringList> calls = {
        {"/i", package("sample-x86.msi"), "/qn"},
        {"/x", "{6A7B8C9D-0E1F-4203-9415-A6B7C8D9E0F1}", "/qn"},
        {"/p", package("sample-patch.msp"), "/qn"},
    };
    QList<int> during;
    SJournal journal;
    journal.answer = [&](UINT kind, const QString&) {
        if (kind == 0x8 && during.isEmpty())
            for (const QStringList& call : calls)
                during << msiexec(call);
        return IDOK;
    };
    MsiSetExternalUIW(&journalHandler, kAllMessages, &journal);
    ASSERT_EQ(ERROR_SUCCESS_REBOOT_REQUIRED, install(package("reboot-x86.msi"), "REBOOT=ReallySuppress"));
    MsiSetExternalUIW(nullptr, 0, nullptr);
    EXPECT_EQ(QList<int>(calls.size(), ERROR_INSTALL_ALREADY_RUNNING & 0xFF), during);
    EXPECT_FALSE(sampleInstalled());
    EXPECT_EQ(0, msiexec(calls.at(0)));
    EXPECT_TRUE(sampleInstalled());
    EXPECT_EQ(0, msiexec(calls.at(1)));
    EXPECT_EQ(QStringList{"Program Files (x86)/Qelt Sample/readme.txt"}, productFiles().filter("Qelt Sample"));
}

// What Add/Remove Programs and the launcher's uninstall button run.
TEST_F(MsiExecTest, TheRegisteredUninstallStringRemovesTheProduct)
{
    ASSERT_EQ(ERROR_SUCCESS, install(package("versioned-x86.msi")));
    const QString command = registryValue(QString(kUninstallKey) + "{6A7B8C9D-0E1F-4203-9415-A6B7C8D9E0F1}",
                                          "UninstallString", KEY_WOW64_32KEY);
    const QStringList words = command.split(' ');
    ASSERT_EQ(2, words.size());
    EXPECT_EQ("MsiExec.exe", words.at(0));
    EXPECT_EQ(0, msiexec({words.at(1), "/qn"}));
    EXPECT_EQ(QStringList(), productFiles());
}

} // namespace
