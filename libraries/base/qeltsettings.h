#pragma once

#include <QString>

// Settings are strings in the registry below Software\Korvale of the current
// user, read with a fallback to the machine's. A key "/a/b/c" is the value c
// of the subkey a\b; a key that does not start with "/" is a global name and
// lives below "/zkfw/global".

// Writes the value when persist is true; a failed write is not reported.
void qeltWriteSetting(const QString& key, const QString& value, bool persist);
// The stored value, or a null string when it is absent (an empty value reads as empty).
QString qeltReadSetting(const QString& key);
