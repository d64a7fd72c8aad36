#include "environment.h"

#include "lasterror.h"
#include "winstring_p.h"

#include <QDir>

#include <cstdlib>

extern char** environ;

namespace {

QString caseInsensitiveVariable(const QString& name)
{
    for (char** entry = environ; entry && *entry; ++entry) {
        const QString variable = QString::fromLocal8Bit(*entry);
        const qsizetype equals = variable.indexOf('=');
        if (equals > 0 && variable.left(equals).compare(name, Qt::CaseInsensitive) == 0 && equals + 1 < variable.size())
            return variable.mid(equals + 1);
    }
    return QString();
}

// The value of a variable, or a null string when it counts as not set.
QString variable(const QString& name)
{
    const QString exact = qEnvironmentVariable(name.toLocal8Bit().constData());
    if (!exact.isEmpty())
        return exact;
    const QString other = caseInsensitiveVariable(name);
    if (!other.isEmpty())
        return other;
    if (name.compare("TEMP", Qt::CaseInsensitive) == 0 || name.compare("TMP", Qt::CaseInsensitive) == 0)
        return QDir::toNativeSeparators(QDir::tempPath());
    // Windows names the system drive "C:", so that "%SYSTEMDRIVE%\dir" is a
    // directory at the top of the system volume. Here the file system has one
    // top, "/": the drive is the empty text and "%SYSTEMDRIVE%\dir" names "/dir".
    if (name.compare("SYSTEMDRIVE", Qt::CaseInsensitive) == 0)
        return QString(QLatin1String(""));
    return QString();
}

QString expand(const QString& text)
{
    QString result;
    qsizetype position = 0;
    while (position < text.size()) {
        const qsizetype open = text.indexOf('%', position);
        const qsizetype close = open < 0 ? -1 : text.indexOf('%', open + 1);
        if (close < 0) {
            result += text.mid(position);
            break;
        }
        result += text.mid(position, open - position);
        const QString name = text.mid(open + 1, close - open - 1);
        const QString value = name.isEmpty() ? QString() : variable(name);
        result += value.isNull() ? text.mid(open, close - open + 1) : value;
        position = close + 1;
    }
    return result;
}

} // namespace

DWORD ExpandEnvironmentStringsW(LPCWSTR source, LPWSTR destination, DWORD size)
{
    if (!source) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const QString expanded = expand(QString::fromUtf16(source));
    const DWORD needed = static_cast<DWORD>(expanded.size()) + 1;
    if (destination && size >= needed) {
        std::copy(qeltwin::wide(expanded), qeltwin::wide(expanded) + expanded.size(), destination);
        destination[expanded.size()] = 0;
    }
    return needed;
}
