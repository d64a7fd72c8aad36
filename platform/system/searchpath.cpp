#include "searchpath.h"

#include "hostpath.h"
#include "lasterror.h"
#include "module.h"
#include "winstring_p.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

QString ownDirectory()
{
    WCHAR file[4096];
    const DWORD length = GetModuleFileNameW(nullptr, file, DWORD(std::size(file)));
    if (length == 0 || length >= std::size(file))
        return QString();
    return QFileInfo(QString::fromUtf16(file, length)).absolutePath();
}

QStringList searchDirectories(LPCWSTR path)
{
    if (!path) {
        const QString own = ownDirectory();
        return own.isEmpty() ? QStringList() : QStringList{own};
    }
    return qeltwin::toQString(path).split(';', Qt::SkipEmptyParts);
}

// The names a Windows file name may have on this host, in the order tried.
QStringList hostNames(const QString& name)
{
    QStringList names{name};
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive) && name.size() > 4)
        names << name.chopped(4);
    return names;
}

// The regular file in folder whose name equals name, exactly or else in any case.
QString entryOf(const QDir& folder, const QString& name)
{
    const QFileInfo exact(folder.filePath(name));
    if (exact.isFile())
        return exact.absoluteFilePath();
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.absoluteFilePath(entry);
    }
    return QString();
}

QString find(const QStringList& directories, const QString& fileName)
{
    const QString relative = QDir::cleanPath(qeltHostPath(fileName));
    for (const QString& directory : directories) {
        const QFileInfo candidate(qeltJoinHostPath(directory, relative));
        const QDir folder = candidate.absoluteDir();
        for (const QString& name : hostNames(candidate.fileName())) {
            const QString found = entryOf(folder, name);
            if (!found.isEmpty())
                return QDir::cleanPath(found);
        }
    }
    return QString();
}

} // namespace

DWORD SearchPathW(LPCWSTR path, LPCWSTR fileName, LPCWSTR extension, DWORD bufferLength, LPWSTR buffer,
                  LPWSTR* filePart)
{
    QString name = qeltwin::toQString(fileName);
    if (name.isEmpty()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const QString lastPart = name.mid(qMax(name.lastIndexOf('/'), name.lastIndexOf('\\')) + 1);
    if (!lastPart.contains('.'))
        name += qeltwin::toQString(extension);

    const QString found = find(searchDirectories(path), name);
    if (found.isEmpty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return 0;
    }
    const DWORD answer = qeltwin::answerLengthOrNeededSize(found, buffer, bufferLength);
    if (filePart && answer < bufferLength)
        *filePart = buffer + (found.lastIndexOf('/') + 1);
    return answer;
}
