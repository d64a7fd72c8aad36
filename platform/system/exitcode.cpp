#include "exitcode.h"

namespace {

// What is left of 3010 after the host cuts an exit status to eight bits.
constexpr int kRebootRequiredStatus = ERROR_SUCCESS_REBOOT_REQUIRED & 0xFF;

} // namespace

DWORD qeltWindowsExitCode(int exitStatus)
{
    if (exitStatus == kRebootRequiredStatus)
        return ERROR_SUCCESS_REBOOT_REQUIRED;
    return DWORD(exitStatus);
}
