#pragma once

// Conversions between the stand-ins' wide strings and the toolkit's strings,
// and the Windows rules for answering a string into a caller's buffer.

#include "wintypes.h"

#include <QString>

#include <algorithm>

namespace qeltwin {

inline QString toQString(LPCWSTR text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// The text as a null-terminated wide string, valid while text lives unchanged.
inline LPCWSTR wide(const QString& text)
{
    return reinterpret_cast<LPCWSTR>(text.utf16());
}

// The Windows "length copied, or size needed" rule: when the buffer holds the
// text and its terminating null, copies it and answers the length without the
// null; otherwise leaves the buffer alone and answers the size it needs,
// null included.
inline DWORD answerLengthOrNeededSize(const QString& text, LPWSTR buffer, DWORD size)
{
    const DWORD length = static_cast<DWORD>(text.size());
    if (!buffer || size <= length)
        return length + 1;
    std::copy(wide(text), wide(text) + length, buffer);
    buffer[length] = 0;
    return length;
}

} // namespace qeltwin
