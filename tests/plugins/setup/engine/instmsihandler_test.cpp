#include "setuptest.h"

#include "qeltregkey.h"
#include "qeltstpinstmsihandler.h"
#include "qeltstpmsilibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>

#include <dlfcn.h>

namespace {

const QString kInstallerKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer";

// An installer that asks a question succeeds only when it finds the end of
// its input. Should nobody ever end that input, it gives up after a minute,
// so that the fault shows as a failed case instead of a hang.
const char* const kAsksAQuestion = "timeout 60 sh -c 'read answer'\n[ $? -eq 1 ] && exit 0\nexit 1";

// A folder of Windows Installer versions made by the build.
QString fixtureFolder(const QString& name)
{
    return QStringLiteral(QELT_RUNTIME_FIXTURES "/") + name;
}

QString standInFolder()
{
    return QDir::toNativeSeparators(QFileInfo(QStringLiteral(QELT_MSI_STAND_IN)).absolutePath());
}

class InstMsi : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        TStpInstMsiHandler::registerHandler();
    }

    // The runtime installer below the test's directory: it records its
    // arguments, then runs body.
    QString writeInstaller(const QString& body, bool executable = true)
    {
        QFile::remove(path("arguments.txt"));
        const QString script =
            QString("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n%2\n").arg(path("arguments.txt"), body);
        const QString file = writeFile("runtime/instmsi", script.toUtf8());
        if (executable)
            QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ExeOwner);
        return QDir::toNativeSeparators(file);
    }

    // The installer's arguments, or a null list when it did not run.
    QStringList arguments() const
    {
        QFile in(path("arguments.txt"));
        if (!in.open(QIODevice::ReadOnly))
            return QStringList();
        return QString::fromUtf8(in.readAll()).split('\n', Qt::SkipEmptyParts) << "ran";
    }

    void setInstallerLocation(const QString& folder)
    {
        TRegKey key(HKEY_LOCAL_MACHINE, kInstallerKey);
        ASSERT_EQ(0, key.create());
        if (folder.isNull())
            key.deleteValue("InstallerLocation");
        else
            ASSERT_EQ(0, key.writeString("InstallerLocation", folder));
    }

    // The only handler of a setup.xml with one msiRuntime component.
    TStpInstMsiHandler& runtime(const QString& children)
    {
        writeSetup(setupXml("<component name=\"r\"><handler>msiRuntime</handler>" + children + "</component>"));
        fSetup = std::make_unique<TStpManager>(QString(), tempPath(), nullptr, "");
        fSetup->setConfigPath(path("setup.xml"));
        EXPECT_EQ(1, fSetup->handlerCount());
        auto* handler = qobject_cast<TStpInstMsiHandler*>(fSetup->handler(0));
        EXPECT_NE(nullptr, handler);
        return *handler;
    }

    std::unique_ptr<TStpManager> fSetup;
};

// The library file that the process library's exports come from now.
QString fileOfExports()
{
    TStpMsiLibrary* library = stpMsiLibrary();
    const FARPROC function = library->resolve("MsiCloseHandle");
    library->deref();
    Dl_info info{};
    if (!function || !::dladdr(reinterpret_cast<void*>(function), &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).canonicalFilePath();
}

TEST_F(InstMsi, TheRequiredVersionDecidesWhetherAndHowTheRuntimeInstallerRuns)
{
    const QStringList notRun;
    // The splitter keeps a quote inside a word, so the words of /c:"..." arrive apart.
    const struct {
        QString version; // null: no <version>
        QString installed; // a fixture folder; null: no InstallerLocation
        QString commandLine; // null: no <command_line>
        STP::eStatus status;
        QStringList arguments;
    } cases[] = {
        {"2.0", "msi-3.1.4000.2435", QString(), STP::eDone, notRun},
        {"3.1", "msi-3.1.4000.2435", QString(), STP::eDone, notRun},
        {"3.0", "msi-2.0.2600.0", QString(), STP::eInstallWanted, {"/quiet", "/norestart", "ran"}},
        {"3.0", "msi-2.10.0.0", QString(), STP::eDone, notRun},
        {"4.5", "msi-3.1.4000.2435", QString(), STP::eInstallWanted, {"ran"}},
        {"4.5", "msi-4.5.6001.22159", QString(), STP::eDone, notRun},
        {"2.5", "msi-2.0.2600.0", QString(), STP::eInstallWanted, {"/q", "/c:\"msiinst", "/delayrebootq\"", "ran"}},
        {QString(), QString(), QString(), STP::eNotInstalled, {"/q", "/c:\"msiinst", "/delayrebootq\"", "ran"}},
        {"1.1", "msi-2.0.2600.0", QString(), STP::eDone, notRun},
        {"3.0", "msi-2.0.2600.0", "/x \"y z\"", STP::eInstallWanted, {"/x", "y z", "ran"}},
        {"no number", "msi-2.0.2600.0", QString(), STP::eDone, notRun},
        {"no number", QString(), QString(), STP::eNotInstalled, {"/q", "ran"}},
        {"no number", "missing", QString(), STP::eNotInstalled, {"/q", "ran"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 against %2").arg(c.version, c.installed).toStdString());
        writeInstaller("exit 0");
        setInstallerLocation(c.installed.isNull() ? QString() : fixtureFolder(c.installed));
        QString children = "<installer>runtime/instmsi</installer>";
        if (!c.version.isNull())
            children += "<version>" + c.version + "</version>";
        if (!c.commandLine.isNull())
            children += "<command_line>" + c.commandLine + "</command_line>";
        TStpInstMsiHandler& handler = runtime(children);
        QSignalSpy states(&handler, &TStpHandler::stateChange);
        fSetup->start();
        ASSERT_FALSE(states.isEmpty());
        EXPECT_EQ(c.status, states[0][0].value<STP::eStatus>());
        EXPECT_EQ(c.arguments, arguments());
        EXPECT_EQ(STP::eDone, handler.status());
    }
}

TEST_F(InstMsi, TheExitCodeDecidesTheOutcomeAndARestartRequestReloadsTheLibrary)
{
    const struct {
        const char* body;
        STP::eStatus status;
        bool result;
        bool reboot;
        QString message;
    } cases[] = {
        {"exit 0", STP::eDone, true, false, QString()},
        {"exit 1", STP::eFailed, false, false, QString()},
        {kAsksAQuestion, STP::eDone, true, false, QString()},
        {"kill -9 $$", STP::eFailed, false, false, "The installer %1 did not end normally (signal 9)."},
        {"exit 194", STP::eDone, true, true, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const QString installer = writeInstaller(c.body);
        TStpInstMsiHandler& handler = runtime("<installer>runtime/instmsi</installer><version>6.0</version>");
        QSignalSpy aborted(&handler, &TStpHandler::aborted);
        EXPECT_EQ(STP::eInstallWanted, handler.status());
        EXPECT_EQ(c.result, handler.setup());
        EXPECT_EQ(c.status, handler.status());
        EXPECT_EQ(c.result ? 0 : 1, aborted.count());
        EXPECT_EQ(c.reboot, fSetup->needReboot());
        EXPECT_EQ(c.message.isNull() ? QString() : c.message.arg(installer), handler.lastMessage());
    }
    EXPECT_TRUE(loggedMessages().contains("instmsihandler: msi process indicated a reboot is required"));
    TStpMsiLibrary* library = stpMsiLibrary();
    EXPECT_EQ(standInFolder() + "\\msi.dll", library->path());
    EXPECT_TRUE(library->isLoaded()) << "reloaded after the restart request";
    library->deref();
}

TEST_F(InstMsi, AnUpdateThatNeedsARestartIsLoadedFromWhereItWasInstalled)
{
    const QString updated = path("system32");
    const QString installer = writeInstaller(QString("mkdir -p '%1' && cp '%2' '%1/libqeltmsi.so' && '%3' set '%1' "
                                                     "&& exit 194\nexit 1")
                                                 .arg(updated, QStringLiteral(QELT_MSI_NEWER),
                                                      QStringLiteral(QELT_LOCATION_TOOL)));
    TStpInstMsiHandler& handler = runtime("<installer>runtime/instmsi</installer><version>6.0</version>");
    EXPECT_EQ(STP::eInstallWanted, handler.status()) << "the build's stand-in is older";

    TStpMsiLibrary* library = stpMsiLibrary();
    library->open();
    ASSERT_EQ(QFileInfo(QStringLiteral(QELT_MSI_STAND_IN)).canonicalFilePath(), fileOfExports());
    bool heldWhileRunning = true;
    const QMetaObject::Connection watch = QObject::connect(
        library, &TStpMsiLibrary::closing, library, [&] { heldWhileRunning = QFile::exists(path("arguments.txt")); });

    EXPECT_TRUE(handler.setup());
    QObject::disconnect(watch);
    EXPECT_FALSE(heldWhileRunning) << "msi.dll was let go before the update ran";
    EXPECT_EQ(STP::eDone, handler.status());
    EXPECT_TRUE(fSetup->needReboot());
    EXPECT_EQ(updated + "\\msi.dll", library->path());
    EXPECT_EQ(QFileInfo(updated + "/libqeltmsi.so").canonicalFilePath(), fileOfExports());
    EXPECT_EQ(UINT(ERROR_INVALID_HANDLE), library->MsiCloseHandle(MSIHANDLE(4711)))
        << "the new copy answers the calls";
    library->deref();

    TStpInstMsiHandler& next = runtime("<installer>runtime/instmsi</installer><version>6.0</version>");
    EXPECT_EQ(STP::eDone, next.status()) << "the next run sees the new version";
}

TEST_F(InstMsi, ARestartRequestWithoutAnInstallerLocationFailsButStillAsksForTheRestart)
{
    writeInstaller(QString("'%1' delete && exit 194\nexit 1").arg(QStringLiteral(QELT_LOCATION_TOOL)));
    TStpInstMsiHandler& handler = runtime("<installer>runtime/instmsi</installer><version>6.0</version>");
    QSignalSpy aborted(&handler, &TStpHandler::aborted);
    EXPECT_EQ(STP::eInstallWanted, handler.status());
    EXPECT_FALSE(handler.setup());
    EXPECT_EQ(STP::eFailed, handler.status());
    EXPECT_EQ(1, aborted.count());
    EXPECT_TRUE(fSetup->needReboot());
    EXPECT_EQ("Could not reload Microsoft Installer after updating it. Please reboot and try the installation again.",
              handler.lastMessage());
    TStpMsiLibrary* library = stpMsiLibrary();
    EXPECT_EQ("msi.dll", library->path());
    EXPECT_FALSE(library->isLoaded());
    library->deref();
}

TEST_F(InstMsi, AFreshMachineKnowsTheStandInsVersionInEitherView)
{
    for (const char* wow64 : {"0", "1"}) {
        SCOPED_TRACE(wow64);
        qputenv("QELT_WOW64", wow64);
        qputenv("QELT_REGISTRY", QFile::encodeName(path(QString("fresh-%1.sqlite").arg(wow64))));
        writeInstaller("exit 0");
        TStpInstMsiHandler& handler = runtime("<installer>runtime/instmsi</installer><version>5.0</version>");
        EXPECT_EQ("msiRuntime", handler.objectName());
        EXPECT_TRUE(handler.installEarly());
        EXPECT_FALSE(handler.remove());
        EXPECT_EQ(standInFolder() + "\\msi.dll", handler.msiDllPath());
        EXPECT_EQ("5.0.7601.17514", handler.fileVersion(handler.msiDllPath()));
        EXPECT_EQ(STP::eDone, handler.status());
    }
}

TEST_F(InstMsi, WithSeveralTranslationsTheVersionIsReadInTheUsersLanguage)
{
    const struct {
        const char* lcid;
        QString version;
    } cases[] = {{"1031", "3.1.0.0"}, {"1033", "2.0.0.0"}, {"1036", QString()}};
    setInstallerLocation(fixtureFolder("msi-translations"));
    writeInstaller("exit 0");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lcid);
        qputenv("QELT_LCID", c.lcid);
        TStpInstMsiHandler& handler = runtime("<installer>runtime/instmsi</installer>");
        EXPECT_EQ(c.version, handler.fileVersion(handler.msiDllPath()));
    }
    EXPECT_EQ(1, loggedMessages().filter(QRegularExpression("^Could not retrieve msi version string: .+")).size());
}

TEST_F(InstMsi, AnInstallerThatIsMissingOrCannotStartFails)
{
    const struct {
        bool present;
        STP::eStatus status;
        QString statusMessage;
    } cases[] = {
        {false, STP::eNotInstalled, "Could not locate instmsi executable ()"},
        {true, STP::eInstallWanted, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.present);
        QFile::remove(path("runtime/instmsi"));
        const QString installer = c.present ? writeInstaller("exit 0", false) : QString();
        TStpInstMsiHandler& handler = runtime("<installer>runtime/instmsi</installer><version>6.0</version>");
        QSignalSpy aborted(&handler, &TStpHandler::aborted);
        EXPECT_EQ(c.status, handler.status());
        EXPECT_EQ(c.statusMessage, handler.lastMessage());
        EXPECT_FALSE(handler.setup());
        EXPECT_EQ(STP::eFailed, handler.status());
        EXPECT_EQ(1, aborted.count());
        EXPECT_EQ("Could not launch Microsoft Installer Runtime installation (" + installer + ").",
                  handler.lastMessage());
    }
}

} // namespace
