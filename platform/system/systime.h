#pragma once

#include "wintypes.h"

// The current time (UTC) as a file time: 100-nanosecond intervals since
// 1 January 1601.
void GetSystemTimeAsFileTime(LPFILETIME systemTime);

typedef struct _SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
} SYSTEMTIME, *LPSYSTEMTIME;

// The calendar date and time of a file time, without any time-zone
// conversion. FALSE with ERROR_INVALID_PARAMETER for a null argument or a
// time of 2^63 ticks or more, which Windows does not convert.
BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);
