#pragma once

// Product and component codes: GUIDs in braces, and the packed form under
// which Windows Installer files them in the registry.

#include <QRegularExpression>
#include <QString>

namespace qeltmsi {

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in hexadecimal digits of any case.
inline bool isGuid(const QString& text)
{
    static const QRegularExpression guid(QStringLiteral(
        "\\A\\{[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\}\\z"));
    return guid.match(text).hasMatch();
}

// The 32 digits of a GUID, upper-cased, with the first three groups reversed
// and every byte of the last two groups with its two digits swapped; null
// for a text that is no GUID.
inline QString packedGuid(const QString& code)
{
    if (!isGuid(code))
        return QString();
    const QString digits = code.mid(1, 36).remove(QLatin1Char('-')).toUpper();
    auto reversed = [&digits](int from, int count) {
        QString part = digits.mid(from, count);
        std::reverse(part.begin(), part.end());
        return part;
    };
    QString packed = reversed(0, 8) + reversed(8, 4) + reversed(12, 4);
    for (int at = 16; at < 32; at += 2)
        packed += digits.mid(at + 1, 1) + digits.mid(at, 1);
    return packed;
}

} // namespace qeltmsi
