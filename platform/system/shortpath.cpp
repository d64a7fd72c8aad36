#include "shortpath.h"

#include "lasterror.h"
#include "winstring_p.h"

#include <QFile>

#include <sys/stat.h>

DWORD GetShortPathNameW(LPCWSTR longPath, LPWSTR shortPath, DWORD bufferLength)
{
    if (!longPath) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A copy, so that answering into the same buffer reads nothing overwritten.
    const QString path = QString::fromUtf16(longPath);
    struct stat status;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    return qeltwin::answerLengthOrNeededSize(path, shortPath, bufferLength);
}
