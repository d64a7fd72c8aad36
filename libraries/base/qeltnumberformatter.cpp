#include "qeltnumberformatter.h"

#include "qeltlog.h"

#include <cmath>
#include <limits>

namespace {

const QStringList& longPluralNames()
{
    static const QStringList names{"%1 bytes", "%1 kilobytes", "%1 megabytes", "%1 gigabytes", "%1 terabytes"};
    return names;
}

const QStringList& longSingularNames()
{
    static const QStringList names{"%1 byte", "%1 kilobyte", "%1 megabyte", "%1 gigabyte", "%1 terabyte"};
    return names;
}

const QStringList& shortNames()
{
    static const QStringList names{"%1B", "%1KB", "%1MB", "%1GB", "%1TB"};
    return names;
}

constexpr int kLargestUnit = 4;

// The value cut toward zero; NaN counts as 0 and anything beyond the 64-bit
// range as its nearest end, so the cast is always defined.
qint64 truncated(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value < -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

} // namespace

TQeltNumberFormatter::TQeltNumberFormatter(int flags, int unit)
    : fUnit(unit)
{
    setFlags(flags);
}

void TQeltNumberFormatter::setFlags(int flags)
{
    fFlags = flags;
    if (flags & ShortNames) {
        fPlural = shortNames();
        fSingular.clear();
    } else if (flags & LongNames) {
        fPlural = longPluralNames();
        fSingular = longSingularNames();
    }
}

void TQeltNumberFormatter::setUnitNames(const QStringList& plural, const QStringList& singular)
{
    fPlural = plural;
    fSingular = singular;
    if (plural == longPluralNames())
        fFlags = (fFlags & ThousandsSeparator) | LongNames;
    else if (plural == shortNames())
        fFlags = (fFlags & ThousandsSeparator) | ShortNames;
}

QString TQeltNumberFormatter::format(double value) const
{
    int unit = 0;
    if (fUnit < 0) {
        for (int candidate = kLargestUnit; candidate >= 1; --candidate) {
            if (std::pow(1024.0, candidate) < value) {
                unit = candidate;
                break;
            }
        }
    } else {
        unit = qMin(fUnit, kLargestUnit);
    }
    const double scaled = value / std::pow(1024.0, unit);
    const qint64 whole = truncated(scaled);

    QString digits = QString::number(whole);
    if ((fFlags & ThousandsSeparator) && digits.length() > 3)
        digits = separated(digits);

    const QStringList& names = (whole <= 1 && !fSingular.isEmpty()) ? fSingular : fPlural;
    if (unit >= names.size())
        return digits;
    return QString(names.at(unit)).replace(QLatin1String("%1"), digits);
}

QString TQeltNumberFormatter::format(const QString& text) const
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok) {
        qeltDebug(QString("Cannot format %1 as a number").arg(text));
        return QString();
    }
    return format(value);
}

QString TQeltNumberFormatter::separated(const QString& digits) const
{
    const QString separator = tr(",", "Thousands Separator");
    QString result = digits;
    int position = result.length() % 3;
    if (position == 0)
        position = 3;
    while (position < result.length()) {
        result.insert(position, separator);
        position += 4;
    }
    return result;
}
