#include "sleep.h"

#include <cerrno>
#include <ctime>

DWORD SleepEx(DWORD milliseconds, BOOL)
{
    do {
        const DWORD slice = milliseconds == INFINITE ? 1000u : milliseconds;
        timespec remaining = {static_cast<time_t>(slice / 1000), static_cast<long>(slice % 1000) * 1000000L};
        while (::nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
        }
    } while (milliseconds == INFINITE);
    return 0;
}
