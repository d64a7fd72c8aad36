// Installing, removing and patching products. One install runs at a time on
// the machine: a call made while another one runs, in this process (from
// its user-interface handler) or in another, answers
// ERROR_INSTALL_ALREADY_RUNNING, as Windows does.

#include "msi.h"
#include "msicommandline.h"
#include "msiguid_p.h"
#include "msiinstalllock.h"
#include "msiinstallsession.h"
#include "msipatchsession.h"
#include "msiregistration.h"
#include "msiremovalsession.h"
#include "msistrings_p.h"

#include <atomic>
#include <optional>

using namespace qeltmsi;

namespace {

std::atomic<bool> installing{false};

// Marks the install running for its lifetime, in the process and on the machine.
class RunningInstall {
public:
    RunningInstall() : fEntered(!installing.exchange(true))
    {
        if (fEntered)
            fLock.emplace();
    }
    ~RunningInstall()
    {
        fLock.reset();
        if (fEntered)
            installing = false;
    }
    RunningInstall(const RunningInstall&) = delete;
    RunningInstall& operator=(const RunningInstall&) = delete;
    UINT result() const { return fLock ? fLock->result() : UINT(ERROR_INSTALL_ALREADY_RUNNING); }

private:
    bool fEntered;
    std::optional<InstallLock> fLock;
};

} // namespace

UINT MsiInstallProductW(LPCWSTR packagePath, LPCWSTR commandLine)
{
    if (!packagePath)
        return ERROR_INVALID_PARAMETER;
    const RunningInstall running;
    if (running.result() != ERROR_SUCCESS)
        return running.result();
    return InstallSession(toQString(packagePath), toQString(commandLine)).run();
}

UINT MsiConfigureProductExW(LPCWSTR product, int, INSTALLSTATE installState, LPCWSTR commandLine)
{
    const QString code = toQString(product);
    if (!isGuid(code))
        return ERROR_INVALID_PARAMETER;
    if (installState != INSTALLSTATE_ABSENT && installState != INSTALLSTATE_DEFAULT
        && installState != INSTALLSTATE_LOCAL)
        return ERROR_INVALID_PARAMETER;
    QMap<QString, QString> properties;
    if (!parseCommandLine(toQString(commandLine), properties))
        return ERROR_INVALID_COMMAND_LINE;
    const RunningInstall running;
    if (running.result() != ERROR_SUCCESS)
        return running.result();
    const std::optional<SProductRegistration> registration = Registration::find(code);
    if (!registration)
        return ERROR_UNKNOWN_PRODUCT;
    // The product is there as installed: there is nothing to configure.
    if (installState != INSTALLSTATE_ABSENT)
        return ERROR_SUCCESS;
    return RemovalSession(*registration, properties).run();
}

UINT MsiApplyPatchW(LPCWSTR patchPackage, LPCWSTR, INSTALLTYPE installType, LPCWSTR commandLine)
{
    if (!patchPackage || installType != INSTALLTYPE_DEFAULT)
        return ERROR_INVALID_PARAMETER;
    const RunningInstall running;
    if (running.result() != ERROR_SUCCESS)
        return running.result();
    return PatchSession(toQString(patchPackage), toQString(commandLine)).run();
}
