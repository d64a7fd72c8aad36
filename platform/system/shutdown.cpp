#include "shutdown.h"

#include "installedhook.h"
#include "kernelobject_p.h"
#include "lasterror.h"
#include "wow64.h"

#include <QDebug>
#include <QString>

#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The identifier SeShutdownPrivilege has on Windows.
constexpr LUID shutdownLuid = {19, 0};

std::atomic<bool> privilegeHeld{true};
std::atomic<bool> privilegeEnabled{false};

class TQeltToken : public TQeltKernelObject {
public:
    explicit TQeltToken(DWORD access) : fAccess(access) {}
    bool allows(DWORD access) const { return (fAccess & access) == access; }

private:
    DWORD fAccess;
};

TQeltInstalledHook<TQeltExitWindowsHandler>& installedHandler()
{
    static TQeltInstalledHook<TQeltExitWindowsHandler> handler;
    return handler;
}

bool isShutdownLuid(const LUID& luid)
{
    return luid.LowPart == shutdownLuid.LowPart && luid.HighPart == shutdownLuid.HighPart;
}

// Appends the request to the record file without following a link planted
// under its name.
void appendToRecord(const QByteArray& line)
{
    const char* record = std::getenv("QELT_REBOOT_RECORD");
    if (!record || !*record)
        return;
    const int fd = ::open(record, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    ssize_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.constData() + written, static_cast<size_t>(line.size() - written));
        if (n <= 0)
            break;
        written += n;
    }
    ::close(fd);
}

QString hex8(DWORD value)
{
    return "0x" + QString::number(value, 16).toUpper().rightJustified(8, QLatin1Char('0'));
}

BOOL refuseRestart(UINT flags, DWORD reason)
{
    const QString request = QString("flags=%1 reason=%2").arg(hex8(flags), hex8(reason));
    qDebug().noquote() << QString("ExitWindowsEx: not restarting this host (%1)").arg(request);
    appendToRecord(request.toLatin1() + '\n');
    SetLastError(ERROR_PRIVILEGE_NOT_HELD);
    return FALSE;
}

bool needsShutdownPrivilege(UINT flags)
{
    return (flags & (EWX_SHUTDOWN | EWX_REBOOT | EWX_POWEROFF)) != 0;
}

} // namespace

BOOL OpenProcessToken(HANDLE process, DWORD desiredAccess, PHANDLE token)
{
    if (!token) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (process != GetCurrentProcess()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    *token = (new TQeltToken(desiredAccess))->handle();
    return TRUE;
}

BOOL LookupPrivilegeValueW(LPCWSTR systemName, LPCWSTR name, PLUID luid)
{
    if (!name || !luid || (systemName && *systemName)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (QString::fromUtf16(name).compare(QString::fromUtf16(SE_SHUTDOWN_NAME), Qt::CaseInsensitive) != 0) {
        SetLastError(ERROR_NO_SUCH_PRIVILEGE);
        return FALSE;
    }
    *luid = shutdownLuid;
    return TRUE;
}

BOOL AdjustTokenPrivileges(HANDLE token, BOOL disableAllPrivileges, PTOKEN_PRIVILEGES newState,
                           DWORD bufferLength, PTOKEN_PRIVILEGES previousState, LPDWORD returnLength)
{
    TQeltToken* object = TQeltKernelObject::lookup<TQeltToken>(token);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!object->allows(TOKEN_ADJUST_PRIVILEGES) || (previousState && !object->allows(TOKEN_QUERY))) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    if (!disableAllPrivileges && !newState) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (previousState) {
        const DWORD needed = sizeof(TOKEN_PRIVILEGES);
        if (returnLength)
            *returnLength = needed;
        if (bufferLength < needed) {
            SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return FALSE;
        }
        previousState->PrivilegeCount = 1;
        previousState->Privileges[0].Luid = shutdownLuid;
        previousState->Privileges[0].Attributes = privilegeEnabled ? SE_PRIVILEGE_ENABLED : 0;
    }

    if (disableAllPrivileges) {
        privilegeEnabled = false;
        SetLastError(ERROR_SUCCESS);
        return TRUE;
    }
    bool allAssigned = true;
    const LUID_AND_ATTRIBUTES* entries = newState->Privileges;
    for (DWORD i = 0; i < newState->PrivilegeCount; ++i) {
        if (!isShutdownLuid(entries[i].Luid) || !privilegeHeld) {
            allAssigned = false;
            continue;
        }
        const DWORD attributes = entries[i].Attributes;
        privilegeEnabled = (attributes & SE_PRIVILEGE_ENABLED) && !(attributes & SE_PRIVILEGE_REMOVED);
    }
    SetLastError(allAssigned ? ERROR_SUCCESS : ERROR_NOT_ALL_ASSIGNED);
    return TRUE;
}

BOOL ExitWindowsEx(UINT flags, DWORD reason)
{
    if (needsShutdownPrivilege(flags) && !(privilegeHeld && privilegeEnabled)) {
        SetLastError(ERROR_PRIVILEGE_NOT_HELD);
        return FALSE;
    }
    const TQeltExitWindowsHandler handler = installedHandler().get();
    return handler ? handler(flags, reason) : refuseRestart(flags, reason);
}

void qeltSetExitWindowsHandler(const TQeltExitWindowsHandler& handler)
{
    installedHandler().set(handler);
}

void qeltSetShutdownPrivilegeHeld(bool held)
{
    privilegeHeld = held;
    if (!held)
        privilegeEnabled = false;
}
