#pragma once

// Windows Installer's rule for answering a text into a caller's buffer; the
// conversions between its wide strings and the toolkit's are winstring.h's.

#include "msi.h"
#include "winstring.h"

#include <QString>

#include <algorithm>

namespace qeltmsi {

using qeltwin::toQString;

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
    const LPCWSTR source = qeltwin::wide(text);
    std::copy(source, source + needed, buffer);
    buffer[needed] = 0;
    *length = needed;
    return ERROR_SUCCESS;
}

} // namespace qeltmsi
