#pragma once

#include <QString>

// The start-up of the launcher `Brisca`.

// What the program's entry does before the program proper: when an instance
// of the same executable already runs, it is brought to the front and the
// answer is 0 at once; otherwise the answer is qeltBriscaMain's.
int qeltBriscaEntry(int argc, char** argv);

// The program proper: the command line's symbols, the log, the language and
// its catalogues, then the menu dialog in the event loop. Answers the loop's
// result.
int qeltBriscaMain(int argc, char** argv);

// The instance's name: the full path of the program's executable (at most
// 255 characters) in lower case without any "\", so that paths differing
// only in case or slash direction name the same instance.
QString qeltBriscaInstanceName();
QString qeltBriscaInstanceName(const QString& executablePath);

// The locale that the launcher settles on for a locale code: the full code
// of a language it has catalogues for ("fr_CA" gives "fr_FR"), else the code.
QString qeltBriscaLocale(const QString& code);
