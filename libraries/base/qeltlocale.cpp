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
// file name; a null string when the source gives nothing usable. The
// ".codeset" and "@modifier" parts of a Linux locale name are dropped.
QString usableCode(const QString& source)
{
    static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9_-]+$"));
    static const QRegularExpression suffixes(QStringLiteral("[.@]"));
    QString code = source;
    const qsizetype suffix = code.indexOf(suffixes);
    if (suffix >= 0)
        code.truncate(suffix);
    if (!allowed.match(code).hasMatch())
        return QString();
    return code;
}

// The environment of many Linux systems says "C" or "POSIX" when nobody chose
// a language; that falls through to the toolkit's locale. A "C" that the
// program's own symbol or setting names is a choice and is kept.
QString environmentCode(const QString& source)
{
    const QString code = usableCode(source);
    if (code == QLatin1String("C") || code == QLatin1String("POSIX"))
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
        code = environmentCode(qEnvironmentVariable("LANG"));
    if (code.isEmpty())
        code = environmentCode(QLocale::system().name());
    if (code.isEmpty())
        code = QStringLiteral("C");
    cached = code;
    return cached;
}

void qeltSetLocale(const QString& code)
{
    cachedLocale() = usableCode(code);
}
