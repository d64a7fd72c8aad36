#include "systime.h"

#include "lasterror.h"

#include <ctime>

namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr ULONGLONG secondsBefore1970 = 11644473600ull;
constexpr ULONGLONG ticksPerSecond = 10000000ull;
constexpr ULONGLONG secondsPerDay = 86400ull;

struct SDate {
    WORD year;
    WORD month;
    WORD day;
};

// The proleptic Gregorian date of a day counted from 1601-01-01, the first
// day of a 400-year cycle, so the cycle arithmetic needs no offset.
SDate dateOfDay(ULONGLONG day)
{
    const ULONGLONG cycle = day / 146097, dayOfCycle = day % 146097;
    ULONGLONG century = dayOfCycle / 36524;
    if (century == 4)
        century = 3; // the last day of a cycle belongs to its fourth century
    const ULONGLONG dayOfCentury = dayOfCycle - century * 36524;
    const ULONGLONG quad = dayOfCentury / 1461, dayOfQuad = dayOfCentury % 1461;
    ULONGLONG yearOfQuad = dayOfQuad / 365;
    if (yearOfQuad == 4)
        yearOfQuad = 3; // the leap day ends the fourth year
    ULONGLONG dayOfYear = dayOfQuad - yearOfQuad * 365;
    const ULONGLONG year = 1601 + cycle * 400 + century * 100 + quad * 4 + yearOfQuad;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int monthDays[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    WORD month = 0;
    while (dayOfYear >= ULONGLONG(monthDays[month]))
        dayOfYear -= monthDays[month++];
    return {WORD(year), WORD(month + 1), WORD(dayOfYear + 1)};
}

} // namespace

void GetSystemTimeAsFileTime(LPFILETIME systemTime)
{
    if (!systemTime)
        return;
    timespec now;
    ::clock_gettime(CLOCK_REALTIME, &now);
    const ULONGLONG ticks = (static_cast<ULONGLONG>(now.tv_sec) + secondsBefore1970) * 10000000ull
                            + static_cast<ULONGLONG>(now.tv_nsec) / 100u;
    systemTime->dwLowDateTime = static_cast<DWORD>(ticks);
    systemTime->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime)
{
    if (!fileTime || !systemTime || (fileTime->dwHighDateTime & 0x80000000u)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const ULONGLONG ticks = (ULONGLONG(fileTime->dwHighDateTime) << 32) | fileTime->dwLowDateTime;
    const ULONGLONG seconds = ticks / ticksPerSecond;
    const ULONGLONG day = seconds / secondsPerDay, secondOfDay = seconds % secondsPerDay;
    const SDate date = dateOfDay(day);
    systemTime->wYear = date.year;
    systemTime->wMonth = date.month;
    systemTime->wDay = date.day;
    // 1601-01-01 was a Monday.
    systemTime->wDayOfWeek = WORD((day + 1) % 7);
    systemTime->wHour = WORD(secondOfDay / 3600);
    systemTime->wMinute = WORD(secondOfDay / 60 % 60);
    systemTime->wSecond = WORD(secondOfDay % 60);
    systemTime->wMilliseconds = WORD(ticks / 10000 % 1000);
    return TRUE;
}
