#include "wow64.h"

#include <cstdlib>
#include <cstring>
#include <sys/utsname.h>

namespace {

bool hostIs64Bit()
{
    struct utsname host;
    if (::uname(&host) != 0)
        return sizeof(void*) == 8;
    static const char* const machines64[] = {"x86_64", "aarch64", "ppc64", "ppc64le", "s390x", "riscv64", "mips64", "loongarch64"};
    for (const char* machine : machines64)
        if (std::strcmp(host.machine, machine) == 0)
            return true;
    return false;
}

} // namespace

HANDLE GetCurrentProcess()
{
    return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1));
}

BOOL IsWow64Process(HANDLE, BOOL* wow64)
{
    if (!wow64)
        return FALSE;
    const char* knob = std::getenv("QELT_WOW64");
    if (knob && (std::strcmp(knob, "0") == 0 || std::strcmp(knob, "1") == 0))
        *wow64 = knob[0] == '1' ? TRUE : FALSE;
    else
        *wow64 = hostIs64Bit() ? TRUE : FALSE;
    return TRUE;
}
