#include "qeltstpinstmsihandler.h"

#include "exitcode.h"
#include "lasterror.h"
#include "qeltlog.h"
#include "qeltmessagefactory.h"
#include "qeltplatform.h"
#include "qeltregkey.h"
#include "qeltstpchild_p.h"
#include "qeltstpmanager.h"
#include "qeltstpmsihandler.h"
#include "qeltstpmsilibrary.h"
#include "qeltsubstitution.h"
#include "userlocale.h"
#include "version.h"
#include "winstring.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace {

QString hex4(unsigned number)
{
    return QStringLiteral("%1").arg(number, 4, 16, QLatin1Char('0')).toUpper();
}

// The sub-block of the FileVersion text: the first translation when the file
// lists exactly one, else the user's language with the Unicode code page.
QString fileVersionKey(const QByteArray& block)
{
    const QString key = QStringLiteral("\\StringFileInfo\\%1%2\\FileVersion");
    LPVOID value = nullptr;
    UINT length = 0;
    if (VerQueryValueW(block.constData(), u"\\VarFileInfo\\Translation", &value, &length) && length == 4) {
        const auto* bytes = static_cast<const unsigned char*>(value);
        const unsigned language = bytes[0] | bytes[1] << 8;
        const unsigned codePage = bytes[2] | bytes[3] << 8;
        return key.arg(hex4(language), hex4(codePage));
    }
    return key.arg(hex4(GetUserDefaultLangID()), QStringLiteral("04B0"));
}

// The FileVersion text of the file's version resource; empty with the
// system's last error set when there is none.
QString readFileVersion(const QString& path)
{
    const auto name = qeltwin::wide(path);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(name, &handle);
    if (size == 0)
        return QString();
    QByteArray block(int(size), '\0');
    if (!GetFileVersionInfoW(name, handle, size, block.data()))
        return QString();
    const QString key = fileVersionKey(block);
    LPVOID value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.constData(), qeltwin::wide(key), &value, &length) || !value)
        return QString();
    const auto* text = static_cast<const char16_t*>(value);
    UINT characters = 0;
    while (characters < length && text[characters] != 0)
        ++characters;
    return QString::fromUtf16(text, characters);
}

// The command line for a runtime installer that setup.xml gives none: each
// generation of the runtime's installer takes its own words.
QString commandLineFor(double required)
{
    if (required >= 3 && required < 4)
        return QStringLiteral("/quiet /norestart");
    if (required >= 2 && required < 3)
        return QStringLiteral("/q /c:\"msiinst /delayrebootq\"");
    if (required < 2)
        return QStringLiteral("/q");
    return QStringLiteral("");
}

void closeMsiLibrary()
{
    TStpMsiLibrary* library = stpMsiLibrary();
    library->close();
    library->deref();
}

void reloadMsiLibrary(const QString& path)
{
    TStpMsiLibrary* library = stpMsiLibrary();
    library->reload(path);
    library->deref();
}

} // namespace

TStpInstMsiHandler::TStpInstMsiHandler(TQeltXmlNode* component, TStpManager* manager)
    : TStpHandler(component, manager, "msiRuntime")
{
    const QString located = locateFile(configText(QStringLiteral("installer"), QString()));
    qeltDebug(QStringLiteral("installer: %1").arg(located));
    fInstaller = qeltShortPathName(located);
    qeltDebug(QStringLiteral("installer short: %1").arg(fInstaller));
    fRequiredVersion = configText(QStringLiteral("version"), QStringLiteral("2.0"));
    fCommandLine = configText(QStringLiteral("command_line"), QStringLiteral(""));
    fRefusedPath = refusesBrowsePath(QStringLiteral("command_line"));
    setInstallEarly(true);
}

TStpInstMsiHandler::~TStpInstMsiHandler() = default;

TStpHandler* TStpInstMsiHandler::create(TStpManager* manager, TQeltXmlNode* component)
{
    return new TStpInstMsiHandler(component, manager);
}

void TStpInstMsiHandler::registerHandler()
{
    TStpManager::registerHandlerFactory(QStringLiteral("msiRuntime"), &TStpInstMsiHandler::create);
}

// Only read: a user without administrator rights may not open the key for
// writing, and would then always be taken to have no Windows Installer.
QString TStpInstMsiHandler::msiDllPath()
{
    TRegKey key(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Installer"),
                KEY_READ);
    QString location;
    if (key.open() != ERROR_SUCCESS
        || key.readString(QStringLiteral("InstallerLocation"), location, 1024) != ERROR_SUCCESS)
        return QString();
    return QStringLiteral("%1\\msi.dll").arg(location);
}

QString TStpInstMsiHandler::fileVersion(const QString& path)
{
    const QString version = readFileVersion(path);
    if (version.isEmpty()) {
        const int error = int(GetLastError());
        qeltDebug(QStringLiteral("Could not retrieve msi version string: %1").arg(errorText(error)));
    }
    return version;
}

// major + minor / 10: 3.1.4000.2435 is 3.1, and a minor part of 10 or more
// spills into the units. 0 when the version cannot be read.
double TStpInstMsiHandler::installedVersion()
{
    int major = 0;
    int minor = 0;
    int point = 0;
    if (!SplitVersion(fileVersion(msiDllPath()), major, minor, point))
        return 0;
    return major + minor / 10.0;
}

// A text that is no number asks for no particular version.
double TStpInstMsiHandler::requiredVersion() const
{
    return fRequiredVersion.toDouble();
}

STP::eStatus TStpInstMsiHandler::status()
{
    if (TStpHandler::status() != STP::eUnknown)
        return TStpHandler::status();
    if (fInstaller.isEmpty()) {
        reportMessage(STP::eFatal, tr("Could not locate instmsi executable (%1)").arg(fInstaller));
        setStatus(STP::eNotInstalled);
        return TStpHandler::status();
    }
    const double installed = installedVersion();
    if (installed == 0)
        setStatus(STP::eNotInstalled);
    else if (installed >= requiredVersion())
        setStatus(STP::eDone);
    else
        setStatus(STP::eInstallWanted);
    return TStpHandler::status();
}

// As for the executable kind, the installer's directory becomes and stays
// the setup process's current directory. No background request: the
// window keeps its state.
bool TStpInstMsiHandler::setup()
{
    if (fCommandLine.isEmpty())
        fCommandLine = commandLineFor(requiredVersion());
    if (!fProcess)
        fProcess = new QProcess(this);
    if (fRefusedPath)
        return fail(tr("The chosen path (%1) contains a double quote and cannot be passed to the installer.")
                        .arg(setupManager()->browsePath()));
    const QFileInfo installer(fInstaller);
    QDir::setCurrent(installer.absolutePath());
    QStringList arguments = QStringList(installer.fileName()) + qeltSplitCommandLine(fCommandLine);
    qeltDebug(QStringLiteral("instmsi: running >>>%1<<<").arg(arguments.join(QStringLiteral("---"))));
    arguments.removeFirst();
    // Setup lets go of msi.dll, so that the runtime installer can replace it.
    closeMsiLibrary();
    if (!stpStartInstaller(fProcess, fInstaller, arguments))
        return fail(tr("Could not launch Microsoft Installer Runtime installation (%1).").arg(fInstaller));
    stpWaitForChild(fProcess);
    judgeEnd();
    if (TStpHandler::status() == STP::eFailed) {
        emit aborted();
        return false;
    }
    return true;
}

// A child that did not end by itself (killed, crashed) may have left the
// runtime half replaced, so it fails its component.
void TStpInstMsiHandler::judgeEnd()
{
    if (fProcess->exitStatus() != QProcess::NormalExit) {
        reportMessage(STP::eFatal, tr("The installer %1 did not end normally (signal %2).")
                                       .arg(fInstaller)
                                       .arg(fProcess->exitCode()));
        setStatus(STP::eFailed);
        return;
    }
    const DWORD exitCode = qeltWindowsExitCode(fProcess->exitCode());
    qeltDebug(QStringLiteral("instmsi: exit code %1").arg(exitCode));
    if (exitCode == ERROR_SUCCESS)
        setStatus(STP::eDone);
    else if (exitCode == ERROR_SUCCESS_REBOOT_REQUIRED)
        finishRestartNeeded();
    else
        setStatus(STP::eFailed);
}

// The new runtime is in place but the old one may still be in memory
// elsewhere: the restart is asked for in any case, and setup goes on with
// the new msi.dll from wherever the update put it.
void TStpInstMsiHandler::finishRestartNeeded()
{
    qeltDebug(QStringLiteral("instmsihandler: msi process indicated a reboot is required"));
    setupManager()->setNeedReboot();
    const QString path = msiDllPath();
    if (path.isEmpty()) {
        TQeltMessageFactory factory = messageFactory(component(), QStringLiteral("@default"), QeltSimplifyWhiteSpace);
        // Translated apart from the factory's call, where lupdate would not find it.
        const QString message = tr(" Could not reload Microsoft Installer after updating it. "
                                   "Please reboot and try the installation again.");
        reportMessage(STP::eFatal, factory.translate(message, QString()));
        setStatus(STP::eFailed);
        return;
    }
    reloadMsiLibrary(path);
    setStatus(STP::eDone);
}

bool TStpInstMsiHandler::fail(const QString& message)
{
    reportMessage(STP::eFatal, message);
    setStatus(STP::eFailed);
    emit aborted();
    return false;
}

bool TStpInstMsiHandler::remove()
{
    return false;
}

void TStpInstMsiHandler::abort()
{
}
