#include "qeltprogramstart.h"

#include "searchpath.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <vector>

namespace {

LPCWSTR wide(const QString& text)
{
    return reinterpret_cast<LPCWSTR>(text.utf16());
}

} // namespace

QString qeltFindProgram(const QString& program, const QString& directories)
{
    if (program.isEmpty())
        return QString();
    std::vector<WCHAR> buffer(1024);
    for (;;) {
        const DWORD length = SearchPathW(directories.isNull() ? nullptr : wide(directories), wide(program),
                                         u".exe", DWORD(buffer.size()), buffer.data(), nullptr);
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

QStringList qeltCommandWords(const QString& command)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return command.split(blanks, Qt::SkipEmptyParts);
}
