#include "module.h"

#include "lasterror.h"
#include "winstring_p.h"

#include <QFile>

#include <climits>
#include <unistd.h>

namespace {

QString executablePath()
{
    char target[PATH_MAX + 1];
    const ssize_t length = ::readlink("/proc/self/exe", target, PATH_MAX);
    if (length <= 0)
        return QString();
    return QFile::decodeName(QByteArray(target, static_cast<int>(length)));
}

} // namespace

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size)
{
    if (module) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    const QString path = executablePath();
    if (path.isEmpty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    if (!fileName || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const DWORD length = static_cast<DWORD>(path.size());
    if (length < size) {
        std::copy(qeltwin::wide(path), qeltwin::wide(path) + length, fileName);
        fileName[length] = 0;
        return length;
    }
    std::copy(qeltwin::wide(path), qeltwin::wide(path) + size - 1, fileName);
    fileName[size - 1] = 0;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
}
