#pragma once

// Conversions between the toolkit's strings and the wide strings of the
// Windows interfaces that platform/ supplies. A WCHAR is a UTF-16 unit, as a
// QChar is, so neither direction changes a character. Every caller of those
// interfaces converts through here.

#include "wintypes.h"

#include <QString>

namespace qeltwin {

// The text of a null-terminated wide string; null for a null pointer, so
// that an absent argument stays apart from an empty one.
inline QString toQString(LPCWSTR text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// The text as a null-terminated wide string, valid while text lives
// unchanged: hand it to a call, never keep it beyond the text.
inline LPCWSTR wide(const QString& text)
{
    return reinterpret_cast<LPCWSTR>(text.utf16());
}

// The text's UTF-16 units as the data of a REG_SZ value, under the same
// lifetime rule as wide(); the value's size is (length + 1) * sizeof(WCHAR).
inline const BYTE* wideBytes(const QString& text)
{
    return reinterpret_cast<const BYTE*>(text.utf16());
}

} // namespace qeltwin
