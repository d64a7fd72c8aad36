#include "systime.h"

#include <ctime>

namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr ULONGLONG secondsBefore1970 = 11644473600ull;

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
