#include "diskspace.h"

#include "lasterror.h"
#include "volumes_p.h"
#include "winstring_p.h"

#include <QFile>

#include <cerrno>
#include <sys/statvfs.h>

namespace {

void store(PULARGE_INTEGER target, ULONGLONG value)
{
    if (target)
        target->QuadPart = value;
}

ULONGLONG bytes(fsblkcnt_t blocks, unsigned long blockSize)
{
    ULONGLONG result = 0;
    return __builtin_mul_overflow(static_cast<ULONGLONG>(blocks), static_cast<ULONGLONG>(blockSize), &result)
               ? ~0ull
               : result;
}

DWORD errorOf(int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
        return ERROR_ACCESS_DENIED;
    case EIO:
    case ENOMEDIUM:
        return ERROR_NOT_READY;
    default:
        return ERROR_PATH_NOT_FOUND;
    }
}

BOOL fail(DWORD error)
{
    SetLastError(error);
    return FALSE;
}

} // namespace

BOOL GetDiskFreeSpaceExW(LPCWSTR directoryName, PULARGE_INTEGER freeBytesAvailableToCaller,
                         PULARGE_INTEGER totalNumberOfBytes, PULARGE_INTEGER totalNumberOfFreeBytes)
{
    const QString directory = directoryName ? QString::fromUtf16(directoryName) : QStringLiteral(".");
    if (directory.isEmpty())
        return fail(ERROR_PATH_NOT_FOUND);

    if (const std::optional<QList<SQeltFakeVolume>> fakes = qeltvolumes::fakeVolumes()) {
        const SQeltFakeVolume* volume = qeltvolumes::fakeVolumeOf(*fakes, qeltvolumes::absoluteCleanPath(directory));
        if (!volume)
            return fail(ERROR_PATH_NOT_FOUND);
        if (!volume->ready)
            return fail(ERROR_NOT_READY);
        store(freeBytesAvailableToCaller, volume->freeBytes);
        store(totalNumberOfBytes, volume->totalBytes);
        store(totalNumberOfFreeBytes, volume->freeBytes);
        return TRUE;
    }

    struct statvfs volume;
    if (::statvfs(QFile::encodeName(directory).constData(), &volume) != 0)
        return fail(errorOf(errno));
    store(freeBytesAvailableToCaller, bytes(volume.f_bavail, volume.f_frsize));
    store(totalNumberOfBytes, bytes(volume.f_blocks, volume.f_frsize));
    store(totalNumberOfFreeBytes, bytes(volume.f_bfree, volume.f_frsize));
    return TRUE;
}
