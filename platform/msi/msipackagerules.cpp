/*
 * Tests strings and sizes from a package without touching the file system. isSound() covers File
 * keys, file sizes and cabinets; it does not look at FileName, so whoever joins such a name to a
 * folder must call isPlainFileName() first.
 */
#include "msipackagerules.h"

namespace qeltmsi {

namespace {

// QChar::isLetter() would also accept letters beyond ASCII.
bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

bool PackageRules::isSound(const Package& package)
{
    for (const SFileRow& file : package.files())
        if (!isIdentifier(file.key) || file.size < 0)
            return false;
    for (const SMediaRow& media : package.media())
        if (!isCabinetName(media.cabinet))
            return false;
    return true;
}

bool PackageRules::isIdentifier(const QString& text)
{
    if (text.isEmpty() || !(isAsciiLetter(text.at(0)) || text.at(0) == QLatin1Char('_')))
        return false;
    // "_a.1" passes, while "a-b" fails here.
    for (const QChar c : text)
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != QLatin1Char('_') && c != QLatin1Char('.'))
            return false;
    return true;
}

bool PackageRules::isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

bool PackageRules::isCabinetName(const QString& cabinet)
{
    if (cabinet.isEmpty())
        return true;
    // What follows "#" names a stream inside the database, not a path, so it only has to be there.
    if (cabinet.startsWith(QLatin1Char('#')))
        return cabinet.size() > 1;
    return isPlainFileName(cabinet);
}

} // namespace qeltmsi
