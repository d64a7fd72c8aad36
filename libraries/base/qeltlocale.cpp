#include "qeltlocale.h"

#include "qeltglobals.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

QString& cachedLocale()
{
    static QString code;
    return code;
}

// The code a source gives, in the form that may become part of a catalogue
// file name; a null string when the source gives nothing usable.
QString usableCode(const QString& source)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_-]+$"));
    QString code = source;
    const qsizetype suffix = code.indexOf(QRegularExpression(QStringLiteral("[.@]")));
    if (suffix >= 0)
        code.truncate(suffix);
    if (code == QLatin1String("C") || code == QLatin1String("POSIX") || !allowed.match(code).hasMatch())
        return QString();
    return code;
}

} // namespace

QString qeltLocale()
{
    QString& cached = cachedLocale();
    if (!cached.isEmpty())
        return cached;
    QString code = usableCode(qeltLookupString(QStringLiteral("LANG")));
    if (code.isEmpty())
        code = usableCode(qEnvironmentVariable("LANG"));
    if (code.isEmpty())
        code = usableCode(QLocale::system().name());
    if (code.isEmpty())
        code = QStringLiteral("C");
    cached = code;
    return cached;
}

void qeltSetLocale(const QString& code)
{
    cachedLocale() = usableCode(code);
}
