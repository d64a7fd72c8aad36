#include "systemdirs.h"

#include "winstring_p.h"

#include <QDir>

UINT GetSystemDirectoryW(LPWSTR buffer, UINT size)
{
    return qeltwin::answerLengthOrNeededSize(QStringLiteral("/usr/lib"), buffer, size);
}

DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer)
{
    QString directory = QStringLiteral("/tmp");
    for (const char* name : {"TMP", "TEMP", "TMPDIR"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty()) {
            directory = QDir::current().absoluteFilePath(value);
            break;
        }
    }
    directory = QDir::toNativeSeparators(QDir::cleanPath(directory));
    if (!directory.endsWith(QDir::separator()))
        directory += QDir::separator();
    return qeltwin::answerLengthOrNeededSize(directory, buffer, bufferLength);
}

QStringList qeltExtractionRoots()
{
    return {QStringLiteral("%TMPDIR%"), QStringLiteral("/var/tmp"), QStringLiteral("/tmp")};
}
