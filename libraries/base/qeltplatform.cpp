#include "qeltplatform.h"

#include "commandline.h"
#include "desktop.h"
#include "diskspace.h"
#include "handles.h"
#include "lasterror.h"
#include "localmem.h"
#include "qeltlog.h"
#include "shutdown.h"
#include "sleep.h"
#include "systemdirs.h"
#include "systime.h"
#include "volumes.h"
#include "winstring.h"
#include "wow64.h"

#include <QRegularExpression>

#include <climits>
#include <vector>

namespace {

QString platformWord(int code)
{
    switch (code) {
    case 1:
        return QStringLiteral("ia32");
    case 2:
        return QStringLiteral("ia64");
    case 3:
        return QStringLiteral("amd64");
    default:
        return QString();
    }
}

bool enableShutdownPrivilege()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
        return false;
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    // AdjustTokenPrivileges succeeds even when the privilege is not held; only
    // the last error tells.
    const bool enabled = LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &privileges.Privileges[0].Luid)
                         && AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr)
                         && GetLastError() == ERROR_SUCCESS;
    CloseHandle(token);
    return enabled;
}

// A directory that a Windows directory query answers: first into a buffer
// of 260 characters, then into one of the size the first call asked for.
template <typename Query>
QString queryDirectory(Query query)
{
    std::vector<WCHAR> buffer(260);
    DWORD length = query(buffer.data(), DWORD(buffer.size()));
    if (length >= buffer.size()) {
        buffer.resize(length);
        length = query(buffer.data(), DWORD(buffer.size()));
    }
    if (length == 0 || length >= buffer.size())
        return QString();
    return QString::fromUtf16(buffer.data(), length);
}

QString driveRootOf(const QString& directory)
{
    return directory.isEmpty() ? QString() : qeltDriveRoot(directory);
}

QString appDirectory;

} // namespace

int qeltPlatformCode()
{
    BOOL wow64 = FALSE;
    return IsWow64Process(GetCurrentProcess(), &wow64) && wow64 ? 3 : 1;
}

QString qeltPlatformName()
{
    return platformWord(qeltPlatformCode());
}

bool qeltPlatformMatches(const QString& list)
{
    const QString word = qeltPlatformName().toLower();
    if (word.isEmpty())
        return true;
    return list.toLower().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts).contains(word);
}

bool qeltReboot(const QString& reason, int timeout)
{
    qeltDebug(QString("Rebooting the system: %1 (timeout %2)").arg(reason, QString::number(timeout)));
    if (!enableShutdownPrivilege())
        return false;
    return ExitWindowsEx(EWX_REBOOT | EWX_FORCE,
                         SHTDN_REASON_FLAG_PLANNED | SHTDN_REASON_MAJOR_APPLICATION | SHTDN_REASON_MINOR_INSTALLATION);
}

bool qeltSleep(int milliseconds)
{
    return SleepEx(static_cast<DWORD>(milliseconds), TRUE) == 0;
}

QRect qeltDesktopRect()
{
    RECT rect;
    if (!GetWindowRect(GetDesktopWindow(), &rect))
        return QRect();
    return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

QString qeltArgument(int index)
{
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments)
        return QString();
    const QString argument = index >= 0 && index < count ? QString::fromUtf16(arguments[index]) : QString();
    LocalFree(arguments);
    return argument;
}

int qeltTimeStamp()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return static_cast<int>(now.dwLowDateTime);
}

bool qeltDiskSpace(const QString& path, double& free, double& total)
{
    ULARGE_INTEGER available;
    ULARGE_INTEGER size;
    if (!GetDiskFreeSpaceExW(qeltwin::wide(path), &available, &size, nullptr))
        return false;
    free = static_cast<double>(available.QuadPart);
    total = static_cast<double>(size.QuadPart);
    return true;
}

int qeltFreeSpace(const QString& path, int unit)
{
    if (unit <= 0)
        return 0;
    const QString root = qeltDriveRoot(path);
    ULARGE_INTEGER available;
    if (root.isEmpty() || !GetDiskFreeSpaceExW(qeltwin::wide(root), &available, nullptr, nullptr))
        return 0;
    // Over 2 TiB free counted in kilobytes does not fit: answer the most an int can say.
    const ULONGLONG units = available.QuadPart / static_cast<ULONGLONG>(unit);
    return units > static_cast<ULONGLONG>(INT_MAX) ? INT_MAX : static_cast<int>(units);
}

QString qeltSystemDrive()
{
    return driveRootOf(queryDirectory([](LPWSTR buffer, DWORD size) { return DWORD(GetSystemDirectoryW(buffer, size)); }));
}

QString qeltTempDrive()
{
    return driveRootOf(queryDirectory([](LPWSTR buffer, DWORD size) { return GetTempPathW(size, buffer); }));
}

void qeltSetAppDirectory(const QString& directory)
{
    appDirectory = directory;
}

QString qeltAppDirectory()
{
    return appDirectory;
}
