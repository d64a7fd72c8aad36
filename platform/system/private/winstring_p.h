#pragma once

// The Windows rule for answering a string into a caller's buffer.

#include "winstring.h"

#include <algorithm>

namespace qeltwin {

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
