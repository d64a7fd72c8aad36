#pragma once

#include <QString>

// The program's locale code, computed at the first call from the symbol or
// setting LANG, the environment variable LANG and the toolkit's locale, then
// kept. A ".codeset" or "@modifier" suffix is dropped; codes with characters
// other than letters, digits, "_" and "-" count as absent, and so do "C" and
// "POSIX" from the environment or the toolkit (but not from the symbol or
// setting); when no source gives a usable code the answer is "C", never empty.
QString qeltLocale();
// Replaces the kept code; an empty (or unusable) code makes the next
// qeltLocale() compute it again.
void qeltSetLocale(const QString& code);
