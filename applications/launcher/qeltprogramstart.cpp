#include "qeltprogramstart.h"

#include "qeltapppath.h"
#include "qeltlog.h"

#include "formatmessage.h"
#include "hostpath.h"
#include "lasterror.h"
#include "localmem.h"
#include "searchpath.h"
#include "winstring.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <vector>

namespace {

QString systemErrorText(DWORD code)
{
    LPWSTR buffer = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM, nullptr, code,
                                        0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    if (length == 0 || !buffer)
        return QString("system error %1").arg(code);
    const QString text = QString::fromUtf16(buffer, qsizetype(length)).trimmed();
    LocalFree(buffer);
    return text;
}

} // namespace

QString qeltFindProgram(const QString& program, const QString& directories)
{
    if (program.isEmpty())
        return QString();
    const LPCWSTR path = directories.isNull() ? nullptr : qeltwin::wide(directories);
    std::vector<WCHAR> buffer(1024);
    for (;;) {
        const DWORD length =
            SearchPathW(path, qeltwin::wide(program), u".exe", DWORD(buffer.size()), buffer.data(), nullptr);
        if (length == 0)
            return QString();
        if (length < buffer.size())
            return QString::fromUtf16(buffer.data(), qsizetype(length));
        buffer.resize(length);
    }
}

bool qeltStartProgram(const QString& program, const QStringList& arguments, const QString& workingDirectory)
{
    if (!QDir::isAbsolutePath(program))
        return false;
    return QProcess::startDetached(program, arguments, workingDirectory);
}

bool qeltStartCommand(const QString& program, const QStringList& arguments, const QString& directories,
                      const QString& workingDirectory)
{
    const QString found = qeltFindProgram(program, directories);
    if (found.isEmpty()) {
        const DWORD error = GetLastError();
        const QString folder = directories.isNull() ? qeltAppPath() : directories.section(';', 0, 0);
        const QString tried = QDir::cleanPath(QDir(folder).absoluteFilePath(qeltHostPath(program)));
        qeltError(QString("Could not start %1: %2").arg(tried, systemErrorText(error)));
        return false;
    }
    QProcess process;
    process.setProgram(found);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDirectory);
    if (process.startDetached())
        return true;
    qeltError(QString("Could not start %1: %2").arg(found, process.errorString()));
    return false;
}

QStringList qeltCommandWords(const QString& command)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return command.split(blanks, Qt::SkipEmptyParts);
}
