#pragma once

// The system's message texts for Windows error codes. Only the English texts
// of the codes the programs report are installed: 2, 5, 6, 87, 110, 126, 127,
// 234, 259, 1602, 1603, 1605, 1608, 1609, 1612, 1615, 1618, 1619, 1620, 1626,
// 1627, 1633, 1638, 1639, 1641, 1642 and 3010, each ending in "\r\n" as on
// Windows. Every language is answered with them, as on a system that has no
// other language installed.

#include "wintypes.h"

#include <cstdarg>

#define FORMAT_MESSAGE_ALLOCATE_BUFFER 0x00000100u
#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200u
#define FORMAT_MESSAGE_FROM_STRING 0x00000400u
#define FORMAT_MESSAGE_FROM_HMODULE 0x00000800u
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000u
#define FORMAT_MESSAGE_ARGUMENT_ARRAY 0x00002000u
#define FORMAT_MESSAGE_MAX_WIDTH_MASK 0x000000FFu

// The system text of messageId. With FORMAT_MESSAGE_ALLOCATE_BUFFER, buffer
// is really an LPWSTR* that receives a block of at least size characters
// (release it with LocalFree); otherwise the text and its null must fit into
// size characters (else ERROR_INSUFFICIENT_BUFFER). A width of
// FORMAT_MESSAGE_MAX_WIDTH_MASK drops the text's line breaks; other widths
// are not applied. Answers the length of the text without its null, or 0:
// ERROR_MR_MID_NOT_FOUND for a code without a text, ERROR_INVALID_PARAMETER
// without FORMAT_MESSAGE_FROM_SYSTEM (message sources other than the system
// do not exist here). The texts hold no inserts, so arguments are not read.
DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer,
                     DWORD size, va_list* arguments);
