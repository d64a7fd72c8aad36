#pragma once

// Exit codes of child programs. A Windows program ends with a 32-bit exit
// code; a process on this host keeps only the low eight bits of its exit
// status, so the codes that matter to installers cannot all travel as they
// are. One rule stands in for them: the status 194, the low byte of 3010,
// is read as ERROR_SUCCESS_REBOOT_REQUIRED ("done, a restart completes it").
// Every other status is its own code.

#include "wintypes.h"

// The Windows exit code that a child's exit status stands for.
DWORD qeltWindowsExitCode(int exitStatus);
