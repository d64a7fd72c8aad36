#pragma once

#include <QString>

// The catalogue language for a configured locale: "ja_JP", "zh_CN" and
// "zh_TW" only as the whole code; otherwise the first two characters "de",
// "es", "fr", "it" or "ko" choose that language's table ("de_AT" gives
// "de_DE"). Null when the installer has no table for it. Case-sensitive.
QString qeltCatalogueLanguageOfLocale(const QString& locale);

// The part of a program path that may carry a language tag: the file name
// without its folder, up to but not including its first ".".
QString qeltProgramBaseName(const QString& programPath);

// The locale code named by the first language tag found in a program's base
// name (case-insensitive; "_German" gives "de_DE", "_English" gives "en_US"),
// or a null string when it holds none.
QString qeltLanguageTagOf(const QString& baseName);

// Chooses the installer's language: from qeltLocale() (rewritten to the
// table's code where only the language matched), then overridden by a tag in
// the name the program was started under, which also becomes the locale and
// the environment variable LANG that child processes inherit. Answers the
// language whose catalogue table to install, null for none.
QString qeltChooseInstallLanguage(const QString& programPath);
