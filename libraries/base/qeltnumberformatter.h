#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// Turns byte counts into short texts such as "2 megabytes": the largest unit
// in steps of 1024, the scaled value cut to a whole number, optional
// thousands separators, singular or plural unit names.
class TQeltNumberFormatter : public QObject {
    Q_OBJECT
public:
    enum Flag { ShortNames = 1, LongNames = 2, ThousandsSeparator = 4 };

    // unit -1 chooses the unit from the value; 0 to 4 fix it (bytes ... terabytes).
    TQeltNumberFormatter(int flags, int unit);

    int flags() const { return fFlags; }
    // Bit 1 selects the short names (and no singular), else bit 2 the long
    // names; with neither the name lists stay as they are.
    void setFlags(int flags);
    int unit() const { return fUnit; }
    void setUnit(int unit) { fUnit = unit; }
    // Takes the caller's lists; the built-in lists also set the matching flag.
    void setUnitNames(const QStringList& plural, const QStringList& singular);

    QString format(double value) const;
    QString format(int value) const { return format(double(value)); }
    QString format(qint64 value) const { return format(double(value)); }
    // A null string (and a debug line) when the text is not a number.
    QString format(const QString& text) const;

private:
    QString separated(const QString& digits) const;

    int fFlags = 0;
    int fUnit = -1;
    QStringList fPlural;
    QStringList fSingular;
};
