#pragma once

// The user's locale identifier (LCID) and language identifier (LANGID),
// taken from the system locale through a table of the common locales. A
// locale without an identifier answers LOCALE_CUSTOM_UNSPECIFIED (4096).
// QELT_LCID (a decimal number) overrides the answer for tests.

#include "wintypes.h"

#define LANG_NEUTRAL 0x00u
#define SUBLANG_NEUTRAL 0x00u
#define SUBLANG_DEFAULT 0x01u
#define SUBLANG_SYS_DEFAULT 0x02u
#define MAKELANGID(primary, sub) ((LANGID)((((WORD)(sub)) << 10) | (WORD)(primary)))
#define LANGIDFROMLCID(lcid) ((LANGID)(lcid))
#define LANG_USER_DEFAULT MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT)
#define LOCALE_CUSTOM_UNSPECIFIED 0x1000u

// The identifier of a locale name in the Windows form ("de-DE", any case);
// 0 with ERROR_INVALID_PARAMETER for a name the table does not hold.
LCID LocaleNameToLCID(LPCWSTR name, DWORD flags);

// The identifier of the user's locale.
LCID GetUserDefaultLCID();

// The language of the user's locale: the low 16 bits of its identifier.
LANGID GetUserDefaultLangID();
