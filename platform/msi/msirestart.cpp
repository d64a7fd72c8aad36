#include "msirestart.h"

#include "handles.h"
#include "shutdown.h"
#include "wow64.h"

namespace qeltmsi {

namespace {

bool rebootStartsWith(const QMap<QString, QString>& properties, QChar letter)
{
    return properties.value(QStringLiteral("REBOOT")).startsWith(letter, Qt::CaseInsensitive);
}

// The installer service holds the shutdown privilege; here it has to be enabled first.
bool requestRestart()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return false;
    TOKEN_PRIVILEGES privileges = {};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    const bool enabled = LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid)
        && AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr);
    CloseHandle(token);
    return enabled
        && ExitWindowsEx(EWX_REBOOT, SHTDN_REASON_FLAG_PLANNED | SHTDN_REASON_MAJOR_APPLICATION
                                         | SHTDN_REASON_MINOR_INSTALLATION);
}

} // namespace

bool forcesRestart(const QMap<QString, QString>& properties)
{
    return rebootStartsWith(properties, QLatin1Char('F'));
}

bool suppressesRestart(const QMap<QString, QString>& properties)
{
    return rebootStartsWith(properties, QLatin1Char('R'));
}

UINT successResult(bool restartNeeded, const QMap<QString, QString>& properties)
{
    if (!restartNeeded)
        return ERROR_SUCCESS;
    if (!suppressesRestart(properties) && requestRestart())
        return ERROR_SUCCESS_REBOOT_INITIATED;
    return ERROR_SUCCESS_REBOOT_REQUIRED;
}

} // namespace qeltmsi
