#include "msireinstallmode.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace qeltmsi {

namespace {

// A file version "a.b.c.d" (fewer fields count as 0); none for anything else.
std::optional<QList<quint32>> parseVersion(const QString& text)
{
    const QStringList fields = text.split(QLatin1Char('.'));
    if (text.isEmpty() || fields.size() > 4)
        return std::nullopt;
    QList<quint32> version;
    for (const QString& field : fields) {
        bool number = false;
        version << field.toUInt(&number);
        if (!number)
            return std::nullopt;
    }
    while (version.size() < 4)
        version << 0;
    return version;
}

} // namespace

ReinstallMode::ReinstallMode(const QString& letters)
{
    const QString mode = letters.isEmpty() ? QStringLiteral("omus") : letters.toLower();
    for (const QChar letter : mode) {
        switch (letter.toLatin1()) {
        case 'a':
            fAll = true;
            break;
        case 'o':
            fOlder = true;
            break;
        case 'e':
            fOlder = fEqual = true;
            break;
        case 'd':
            fDifferent = true;
            break;
        case 'v':
            fRecache = true;
            break;
        case 'p':
        case 'c':
        case 'u':
        case 'm':
        case 's':
            break;
        default:
            fValid = false;
        }
    }
}

bool ReinstallMode::replaces(const QString& installedVersion, const QString& newVersion) const
{
    if (fAll)
        return true;
    const std::optional<QList<quint32>> installed = parseVersion(installedVersion);
    const std::optional<QList<quint32>> offered = parseVersion(newVersion);
    if (!installed && !offered)
        return fOlder;
    if (!installed || !offered)
        return offered && (fOlder || fDifferent);
    return (fOlder && *installed < *offered) || (fEqual && *installed == *offered)
        || (fDifferent && *installed != *offered);
}

} // namespace qeltmsi
