#pragma once

// Windows Installer's rule for answering a text into a caller's buffer, and
// conversions between its wide strings and the toolkit's.

#include "msi.h"

#include <QString>

#include <algorithm>

namespace qeltmsi {

inline QString toQString(LPCWSTR text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// The text fits only when its length is below *length: it is copied with
// its null and *length becomes the length. Otherwise ERROR_MORE_DATA, the
// buffer untouched and *length the length it needs without the null. A null buffer asks for the
// length; a null length with a buffer is refused.
inline UINT answerString(const QString& text, LPWSTR buffer, LPDWORD length)
{
    if (!length)
        return buffer ? UINT(ERROR_INVALID_PARAMETER) : UINT(ERROR_SUCCESS);
    const DWORD needed = DWORD(text.size());
    if (!buffer) {
        *length = needed;
        return ERROR_SUCCESS;
    }
    if (needed >= *length) {
        *length = needed;
        return ERROR_MORE_DATA;
    }
    const auto* source = reinterpret_cast<const WCHAR*>(text.utf16());
    std::copy(source, source + needed, buffer);
    buffer[needed] = 0;
    *length = needed;
    return ERROR_SUCCESS;
}

} // namespace qeltmsi
